/*
 * Switches the colour aid on a board already built, by walking its direct children and setting the
 * aid clips of cars, spots and the cursor to one common frame.
 */
#include "board/ColourAid.h"

#include "board/BoardCursor.h"
#include "board/GridCar.h"
#include "board/GridTarget.h"

namespace zembra {

void ColourAid::applyTo(Container& board, bool colourAidStatus) {
    const int frame = colourAidStatus ? 2 : 1;
    for (const auto& child : board.children()) {
        if (auto* car = dynamic_cast<GridCar*>(child.get()); car && car->aidClip) car->aidClip->gotoAndStop(frame);
        if (auto* target = dynamic_cast<GridTarget*>(child.get()); target && target->aidClip)
            target->aidClip->gotoAndStop(frame);
    }
    // The keyboard cursor's shape of the car it holds.
    if (auto cursorAid = board.as<Clip>(std::string(BoardCursor::NAME) + "/aidClip")) cursorAid->gotoAndStop(frame);
    // These marks are shown or hidden whole instead of changing frame; a board without the layer
    // is left as it is.
    if (auto marks = std::dynamic_pointer_cast<Container>(board.getChildByName(SPOT_MARKS))) {
        for (const auto& mark : marks->children()) mark->visible = colourAidStatus;
    }
}

}  // namespace zembra
