/*
 * Keeps one cell on the current grid and mirrors it into a clip. The moving methods change only
 * the cell; the clip follows when draw copies position, scale and frame to it, so draw has to come
 * after a change of cell or grid.
 */
#include "board/BoardCursor.h"

#include <algorithm>

#include "art/ArtLibrary.h"
#include "board/CarColors.h"

namespace zembra {

BoardCursor::BoardCursor() : clip_(ArtLibrary::create("GridCursor")) {
    clip_->name = NAME;
    // It never takes a touch from the car or cell under it.
    clip_->mouseEnabled = false;
    clip_->mouseChildren = false;
    clip_->visible = false;
}

Cell BoardCursor::step(Cell from, BoardKey key) {
    switch (key) {
        case BoardKey::Up: return {from.x, from.y - 1};
        case BoardKey::Down: return {from.x, from.y + 1};
        case BoardKey::Left: return {from.x - 1, from.y};
        case BoardKey::Right: return {from.x + 1, from.y};
        case BoardKey::Enter:
        case BoardKey::Escape: break;
    }
    return from;
}

void BoardCursor::call(std::optional<Cell> first) {
    // Later calls ignore first, even when the first call had none or one off the grid: placed_ is
    // set either way.
    if (!placed_ && first && geometry_.contains(*first)) cell_ = *first;
    placed_ = true;
    called_ = true;
}

bool BoardCursor::move(BoardKey key) {
    const Cell next = step(cell_, key);
    if (next == cell_ || !geometry_.contains(next)) return false;
    cell_ = next;
    return true;
}

void BoardCursor::moveTo(Cell at) {
    if (geometry_.contains(at)) cell_ = at;
}

void BoardCursor::setGrid(const BoardGeometry& geometry) {
    geometry_ = geometry;
    const int last = geometry_.cells() - 1;
    // On a 5 x 5 grid, cell (6, 2) becomes (4, 2).
    cell_ = {std::clamp(cell_.x, 0, last), std::clamp(cell_.y, 0, last)};
}

void BoardCursor::draw(bool shown, const std::string& heldColor, bool colourAid) {
    clip_->visible = shown;
    if (!shown) return;
    const Point centre = geometry_.centre(cell_);
    clip_->x = centre.x;
    clip_->y = centre.y;
    clip_->scaleX = clip_->scaleY = geometry_.artScale();
    // Frame 1 is roaming; car number 3 gives frame 4, and a number below 1 gives frame 2.
    const int number = heldColor.empty() ? 0 : CarColors::carNumber(heldColor);
    // A held colour outside the six still shows as held, in the first colour.
    const int frame = heldColor.empty() ? 1 : 1 + std::max(number, 1);
    if (clip_->currentFrame() != frame) clip_->gotoAndStop(frame);
    // The aid clip is optional: art without it is drawn with no aid.
    if (auto aid = clip_->as<Clip>("aidClip")) {
        const int aidFrame = colourAid ? 2 : 1;
        if (aid->currentFrame() != aidFrame) aid->gotoAndStop(aidFrame);
    }
}

}  // namespace zembra
