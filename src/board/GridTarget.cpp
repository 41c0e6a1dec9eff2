/*
 * Creates parking spots, keeps the shown frame in step with the colour and places them. The colour
 * name itself serves as the frame label, so create() labels the frames before its first
 * gotoAndStop, and setColor relies on those labels later.
 */
#include "board/GridTarget.h"

#include "art/ArtLibrary.h"
#include "board/CarColors.h"

namespace zembra {

std::shared_ptr<GridTarget> GridTarget::create() {
    auto target = std::make_shared<GridTarget>();
    target->name = "GridTarget";
    ArtLibrary::dress("GridTarget", *target);
    target->labelColourFrames();
    target->numClip = target->as<Clip>("numClip");
    target->glowClip = target->as<Clip>("glowClip");
    target->aidClip = target->as<Clip>("aidClip");
    target->gotoAndStop(target->color);
    return target;
}

void GridTarget::setColor(const std::string& colorName) {
    if (!CarColors::isColorName(colorName)) {
        logTo(logSink, "GridTarget: unknown colour \"" + colorName + "\"; stays " + color);
        return;
    }
    color = colorName;
    gotoAndStop(color);
}

void GridTarget::init(int pX, int pY, int length, int angleIn) {
    _initObject(pX, pY, length, angleIn, OBJECT_TARGET);
}

// Cancels the piece's own rotation: at ANGLE_90 the spot is turned by 90, so -90 brings the number
// back to 0; at ANGLE_270, 270 + 90 makes a full turn.
double GridTarget::numberRotation(int angle) {
    switch (normalizeAngle(angle)) {
        case ANGLE_90: return -90;
        case ANGLE_180: return 180;
        case ANGLE_270: return 90;
        default: return 0;
    }
}

}  // namespace zembra
