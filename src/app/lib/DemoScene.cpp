/*
 * Builds a fixed 640 by 960 scene in the constructor and keeps it alive through its root
 * container. Later children are added on top of earlier ones, so the background goes in first.
 * Afterwards only clicks on the button change the scene: each one raises the counter, rewrites the
 * label and starts a tween, and the state reports the count and whether any tween is running.
 */
#include "app/lib/DemoScene.h"

#include "runtime/display/EventType.h"
#include "runtime/display/Shape.h"

namespace zembra {

DemoScene::DemoScene(Tweens& tweens) : tweens_(tweens), root_(std::make_shared<Container>()) {
    root_->name = "demo";
    auto bg = std::make_shared<Shape>();
    bg->name = "background";
    bg->graphics.beginFill(0x2B2F3A);
    bg->graphics.drawRect(0, 0, 640, 960);
    bg->graphics.endFill();
    root_->addChild(bg);

    const std::uint32_t colours[] = {0xBB2422, 0x0099FF, 0x6ACA47, 0xFFCC00, 0xFF6600, 0x6666CC};
    for (int i = 0; i < 6; ++i) {
        auto car = std::make_shared<Shape>();
        car->name = "car_" + std::to_string(i + 1);
        car->graphics.beginFill(colours[i]);
        // Drawn around the origin, so x and y place the middle of the shape and the rotation turns
        // it on the spot.
        car->graphics.drawRoundRect(-50, -25, 100, 50, 14);
        car->graphics.endFill();
        // Three columns and two rows: i = 4 lands at x 320, y 460, turned by 60 degrees.
        car->x = 120 + (i % 3) * 200;
        car->y = 300 + (i / 3) * 160;
        car->rotation = i * 15;
        root_->addChild(car);
    }
    auto path = std::make_shared<Shape>();
    path->name = "path";
    path->graphics.lineStyle(12, 0xFFCC00);
    path->graphics.moveTo(120, 620);
    path->graphics.lineTo(320, 620);
    path->graphics.lineTo(320, 720);
    path->graphics.lineTo(520, 720);
    root_->addChild(path);

    auto button = std::make_shared<Container>();
    button->name = "button";
    button->x = 320;
    button->y = 840;
    // The face and the label are no mouse targets of their own, so a click on either goes to the
    // button.
    button->mouseChildren = false;
    auto face = std::make_shared<Shape>();
    face->graphics.beginFill(0xFFFFFF);
    face->graphics.drawRoundRect(-120, -40, 240, 80, 20);
    face->graphics.endFill();
    button->addChild(face);
    counter_ = std::make_shared<TextField>();
    counter_->name = "label";
    counter_->text = "Clicks: 0";
    counter_->fontSize = 32;
    counter_->colour = 0x202020;
    counter_->align = TextAlign::CENTER;
    counter_->width = 240;
    // Half the width to the left, which centres the label on the button's origin; scaling then
    // grows both evenly.
    counter_->x = -120;
    counter_->y = -20;
    button->addChild(counter_);
    root_->addChild(button);

    auto title = std::make_shared<TextField>();
    title->name = "title";
    title->text = "Zembra";
    title->fontSize = 64;
    title->colour = 0xFFFFFF;
    title->bold = true;
    title->align = TextAlign::CENTER;
    title->width = 640;
    title->y = 80;
    root_->addChild(title);

    // The button stores this listener, so a strong pointer to itself would keep it alive for ever.
    std::weak_ptr<Container> weakButton = button;
    button->addEventListener(EventType::CLICK, [this, weakButton](Event&) {
        ++clicks_;
        counter_->text = "Clicks: " + std::to_string(clicks_);
        if (auto b = weakButton.lock()) {
            // Jumps to the same size on each click, so quick clicks don't add up.
            b->scaleX = b->scaleY = 1.2;
            tweens_.to(b, 0.5, TweenProps{.scaleX = 1.0, .scaleY = 1.0}, Ease::BounceOut);
        }
    });
}

nlohmann::json DemoScene::state() {
    return {{"demo", {{"clicks", clicks_}, {"tweening", tweens_.anyRunning()}}}};
}

}  // namespace zembra
