#include "art/pieces/TargetArt.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "art/pieces/PieceDrawing.h"
#include "art/pieces/PiecePalette.h"

namespace zembra {

namespace {

void drawBay(Graphics& g, std::uint32_t colour) {
    g.noLine();
    g.beginFill(colour, 0.22);
    g.drawRect(-88, -28, 116, 56);
    g.endFill();
    // A 4-unit line inset by half its width keeps the box exactly 120 x 60.
    g.lineStyle(4, colour);
    g.drawRoundRect(-88, -28, 116, 56, 8);
    // The arrow points the way the parked car faces.
    g.lineStyle(5, colour, 0.85);
    g.moveTo(-2, -12);
    g.lineTo(12, 0);
    g.lineTo(-2, 12);
}

}  // namespace

void TargetArt::buildGridTarget(Clip& target) {
    target.setTotalFrames(PiecePalette::CAR_COUNT);
    // Drawn once and copied: its translucent bay would cost a blend per triangle every frame.
    target.cacheAsBitmap = true;

    target.addChild(PieceDrawing::footprint(-90, -30, 120, 60));
    auto bay = std::make_shared<Shape>();
    bay->name = "bay";
    target.addChild(bay);

    auto numClip = std::make_shared<Clip>();
    numClip->name = "numClip";
    numClip->x = -30;
    auto badge = PieceDrawing::numberBadge();
    numClip->addChild(badge);
    target.addChild(numClip);

    // The colour aid's shape on the spot's far cell, the same shape as its car's.
    auto aidClip = std::make_shared<Clip>(2);
    aidClip->name = "aidClip";
    aidClip->x = -60;
    auto aid = PieceDrawing::aidBadge();
    aidClip->addChild(aid);
    aidClip->setFrameHandler([aid](Clip&, int frame) { aid->visible = frame == 2; });
    target.addChild(aidClip);

    auto glowClip = std::make_shared<Clip>(GLOW_FRAMES);
    glowClip->name = "glowClip";
    auto glow = std::make_shared<Shape>();
    glow->name = "glow";
    glow->graphics.noLine();
    glow->graphics.beginFill(PiecePalette::GLOW);
    glow->graphics.drawRoundRect(-88, -28, 116, 56, 8);
    glow->graphics.endFill();
    glowClip->addChild(glow);
    glowClip->setFrameHandler([glow](Clip&, int frame) {
        // One soft pulse: up and back down over frames 2..GLOW_FRAMES.
        const double t = static_cast<double>(frame - 1) / (GLOW_FRAMES - 1);
        glow->visible = frame > 1;
        glow->alpha = 0.65 * std::sin(std::numbers::pi * t);
    });
    Clip* self = glowClip.get();   // the script belongs to the clip, so the clip outlives it
    glowClip->addFrameScript(GLOW_FRAMES, [self] { self->gotoAndStop(1); });
    target.addChild(glowClip);

    target.setFrameHandler([bay, badge, aid](Clip&, int frame) {
        bay->graphics.clear();
        drawBay(bay->graphics, PiecePalette::CARS[frame - 1]);
        PieceDrawing::setBadgeNumber(*badge, frame);
        PieceDrawing::setAidSymbol(*aid, frame - 1);
    });
}

void TargetArt::buildGridSpotMark(Clip& mark) {
    mark.setTotalFrames(PiecePalette::CAR_COUNT);
    auto shape = std::make_shared<Clip>();
    shape->name = "shape";
    shape->x = -60;   // where the spot's own shape sits
    auto aid = PieceDrawing::aidBadge();
    shape->addChild(aid);
    // A ring in the spot's colour tells it from the shape of a car standing on the spot.
    auto ring = std::make_shared<Shape>();
    ring->name = "ring";
    shape->addChild(ring);
    mark.addChild(shape);
    mark.setFrameHandler([aid, ring](Clip&, int frame) {
        PieceDrawing::setAidSymbol(*aid, frame - 1);
        ring->graphics.clear();
        ring->graphics.lineStyle(4, PiecePalette::CARS[frame - 1]);
        ring->graphics.drawCircle(0, 0, PieceDrawing::AID_RADIUS + 1);
    });
}

}  // namespace zembra
