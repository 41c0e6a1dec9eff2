#include "art/pieces/CarArt.h"

#include <memory>
#include <string>

#include "art/pieces/PieceDrawing.h"
#include "art/pieces/PiecePalette.h"

namespace zembra {

void CarArt::buildGridCar(Clip& car) {
    // Frame n is car n's colour; the board picks the frame by its colour's number.
    car.setTotalFrames(PiecePalette::CAR_COUNT);
    // A car keeps its shape while it drives: drawn once, then copied.
    car.cacheAsBitmap = true;

    car.addChild(PieceDrawing::footprint(-90, -30, 120, 60));
    auto under = std::make_shared<Shape>();
    under->name = "chassis";
    PieceDrawing::drawShadow(under->graphics, -86, 26);
    PieceDrawing::drawWheels(under->graphics, 2, -72);
    car.addChild(under);
    auto body = std::make_shared<Shape>();
    body->name = "body";
    car.addChild(body);
    auto details = std::make_shared<Shape>();
    details->name = "details";
    PieceDrawing::drawCarDetails(details->graphics);
    car.addChild(details);

    // The number sits on the roof.
    auto clip = std::make_shared<Clip>(2);
    clip->name = "clip";
    clip->x = -29;
    auto badge = PieceDrawing::numberBadge();
    clip->addChild(badge);
    clip->setFrameHandler([badge](Clip&, int frame) { badge->visible = frame == 2; });
    car.addChild(clip);

    // The colour aid's shape sits on the bonnet, clear of the number and of the spot's own shape
    // (on the far cell), so a car standing on a spot shows both; frame 2 shows it.
    auto aidClip = std::make_shared<Clip>(2);
    aidClip->name = "aidClip";
    aidClip->x = 8;
    aidClip->scaleX = aidClip->scaleY = 0.75;
    auto aid = PieceDrawing::aidBadge();
    aidClip->addChild(aid);
    aidClip->setFrameHandler([aid](Clip&, int frame) { aid->visible = frame == 2; });
    car.addChild(aidClip);

    car.setFrameHandler([body, badge, aid](Clip&, int frame) {
        body->graphics.clear();
        PieceDrawing::drawCarBody(body->graphics, PiecePalette::CARS[frame - 1]);
        PieceDrawing::setBadgeNumber(*badge, frame);
        PieceDrawing::setAidSymbol(*aid, frame - 1);
    });
}

}  // namespace zembra
