#include "art/pieces/CarArt.h"

#include <memory>
#include <string>

#include "art/pieces/PieceDrawing.h"
#include "board/CarColors.h"

namespace zembra {

void CarArt::buildGridCar(Clip& car) {
    car.setTotalFrames(static_cast<int>(CarColors::ALL.size()));
    for (std::size_t i = 0; i < CarColors::ALL.size(); ++i) {
        car.addLabel(std::string(CarColors::ALL[i]), static_cast<int>(i) + 1);
    }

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

    // The colour aid's shape sits on the boot, clear of the number; frame 2 shows it.
    auto aidClip = std::make_shared<Clip>(2);
    aidClip->name = "aidClip";
    aidClip->x = -67;
    auto aid = PieceDrawing::aidBadge();
    aidClip->addChild(aid);
    aidClip->setFrameHandler([aid](Clip&, int frame) { aid->visible = frame == 2; });
    car.addChild(aidClip);

    auto hitCar = std::make_shared<Clip>();
    hitCar->name = "hitCar";
    hitCar->visible = false;
    auto box = std::make_shared<Shape>();
    box->graphics.beginFill(0xFF00FF, 0.5);
    box->graphics.drawRect(HIT_LEFT, HIT_TOP, HIT_WIDTH, HIT_HEIGHT);
    box->graphics.endFill();
    hitCar->addChild(box);
    car.addChild(hitCar);

    car.setFrameHandler([body, badge, aid](Clip&, int frame) {
        const std::string_view colour = CarColors::ALL[static_cast<std::size_t>(frame - 1)];
        body->graphics.clear();
        PieceDrawing::drawCarBody(body->graphics, CarColors::lineColor(colour));
        PieceDrawing::setBadgeNumber(*badge, CarColors::carNumber(colour));
        PieceDrawing::setAidSymbol(*aid, frame - 1);
    });
}

}  // namespace zembra
