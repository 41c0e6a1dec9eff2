// The stage: which object a touch goes to, press/release/click, swipes, and the frame tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/SwipeEvent.h"
#include "runtime/display/TextField.h"

namespace zembra {
namespace {

std::shared_ptr<Shape> filledBox(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->name = name;
    s->graphics.beginFill(0x808080);
    s->graphics.drawRect(0, 0, w, h);
    s->x = x;
    s->y = y;
    return s;
}

std::string nameOf(const DisplayObject* o) { return o ? o->name : "(null)"; }

TEST(DisplayStage, TouchGoesToTheTopmostObjectThatDrawsThereAndTakesIt) {
    auto stage = std::make_shared<Stage>();
    auto back = stage->addChild(filledBox("back", 0, 0, 640, 960));
    auto board = stage->addChild(std::make_shared<Container>());
    board->name = "board";
    board->x = 100;
    board->y = 100;
    // A car: its parts take no touches of their own, the car takes them as a whole.
    auto car = board->addChild(std::make_shared<Container>());
    car->name = "car";
    car->mouseChildren = false;
    car->addChild(filledBox("body", 0, 0, 120, 60));
    car->addChild(filledBox("roof", 30, 10, 60, 40));
    auto diamond = board->addChild(filledBox("diamond", 300, 0, 100, 100));
    diamond->rotation = 45;   // a square turned on its corner
    auto glass = stage->addChild(filledBox("glass", 0, 0, 640, 50));
    glass->mouseEnabled = false;   // a decoration over everything that lets touches through
    auto hidden = stage->addChild(filledBox("hidden", 0, 800, 640, 160));
    hidden->visible = false;
    auto label = stage->addChild(std::make_shared<TextField>());
    label->name = "label";
    label->text = "Level 5";
    label->x = 320;
    label->y = 600;
    label->align = TextAlign::CENTER;

    struct Case {
        double x, y;
        const char* want;
    };
    const Case cases[] = {
        {150, 120, "car"},          // on the body
        {160, 130, "car"},          // on the roof, which lies above the body
        {219, 159, "car"},          // the body's last unit
        {219, 160, "back"},         // just below the car
        {400, 171, "diamond"},      // in the turned square
        {330, 110, "back"},         // in the square's box but outside the square
        {10, 10, "back"},           // under the decoration
        {10, 900, "back"},          // under the hidden panel
        {320, 610, "label"},        // on the centred text
        {280, 610, "back"},         // left of "Level 5" (77 units wide at size 20)
    };
    for (const Case& c : cases) EXPECT_EQ(nameOf(stage->hitTarget(c.x, c.y)), c.want) << "at " << c.x << ", " << c.y;

    back->mouseEnabled = false;
    EXPECT_EQ(stage->hitTarget(10, 10), stage.get()) << "nothing takes it: the stage";
    car->mouseEnabled = false;
    EXPECT_EQ(stage->hitTarget(150, 120), stage.get()) << "a car that takes no touches hides none for its parts";
}

// Two buttons side by side; every pointer event they and the stage hear, in order.
struct Pad {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Shape> left = stage->addChild(filledBox("left", 0, 0, 300, 300));
    std::shared_ptr<Shape> right = stage->addChild(filledBox("right", 340, 0, 300, 300));
    std::vector<std::string> heard;

    Pad() {
        for (const std::shared_ptr<Shape>& b : {left, right}) {
            for (const auto type : {EventType::POINTER_DOWN, EventType::POINTER_UP, EventType::CLICK, EventType::SWIPE}) {
                b->addEventListener(type, [this, name = b->name](Event& e) { heard.push_back(name + " " + e.type()); });
            }
        }
        stage->addEventListener(EventType::POINTER_UP, [this](Event& e) {
            heard.push_back("stage " + e.type() + " from " + nameOf(e.target()));
        });
        stage->addEventListener(EventType::SWIPE, [this](Event& e) {
            heard.push_back("stage swipe " + std::to_string(static_cast<SwipeEvent&>(e).offsetX()) + " from " +
                            nameOf(e.target()));
        });
    }
    std::string log() const {
        std::string s;
        for (const auto& h : heard) s += (s.empty() ? "" : "; ") + h;
        return s;
    }
};

TEST(DisplayStage, ClickNeedsPressAndReleaseOnTheSameObjectStillOnTheStage) {
    {
        Pad p;
        p.stage->pointerDown(100, 100);
        p.stage->pointerMove(200, 280);
        p.stage->pointerUp(150, 150);
        EXPECT_EQ(p.log(), "left pointerDown; left pointerUp; stage pointerUp from left; left click") << "a tap";
    }
    {
        Pad p;
        p.stage->pointerDown(100, 100);
        p.stage->setNow(1000);   // slowly, so it is no swipe
        p.stage->pointerUp(400, 100);
        EXPECT_EQ(p.log(), "left pointerDown; right pointerUp; stage pointerUp from right") << "slid off";
    }
    {
        Pad p;
        p.stage->pointerDown(100, 100);
        p.stage->setNow(1000);   // slowly, so it is no swipe
        p.stage->pointerUp(320, 100);
        EXPECT_EQ(p.log(), "left pointerDown; stage pointerUp from stage") << "released between the buttons";
    }
    {
        Pad p;
        p.stage->pointerDown(100, 100);
        std::weak_ptr<Shape> watch = p.left;
        p.stage->removeChild(p.left);
        p.stage->addChild(filledBox("newcomer", 0, 0, 300, 300));
        p.left.reset();
        EXPECT_TRUE(watch.expired()) << "the stage does not keep a press target alive";
        p.stage->pointerUp(100, 100);
        EXPECT_EQ(p.log(), "left pointerDown; stage pointerUp from newcomer") << "the pressed button was removed";
    }
    {
        Pad p;
        p.stage->pointerDown(100, 100);
        p.stage->removeChild(p.left);
        p.stage->addChild(p.left);
        p.stage->pointerUp(100, 100);
        EXPECT_EQ(p.log(), "left pointerDown; left pointerUp; stage pointerUp from left; left click")
            << "removed and back before the release";
    }
    {
        // A release handler that removes its own button: no click follows.
        Pad p;
        p.left->addEventListener(EventType::POINTER_UP, [&p](Event&) { p.stage->removeChild(p.left); });
        p.stage->pointerDown(100, 100);
        p.stage->pointerUp(100, 100);
        EXPECT_EQ(p.log(), "left pointerDown; left pointerUp; stage pointerUp from left") << "removed on release";
    }
    {
        // Two fingers are tracked apart.
        Pad p;
        p.stage->pointerDown(100, 100, 0);
        p.stage->pointerDown(400, 100, 1);
        EXPECT_TRUE(p.stage->isPointerDown(1));
        p.stage->pointerUp(400, 100, 1);
        p.stage->pointerUp(100, 250, 0);
        EXPECT_FALSE(p.stage->isPointerDown(0));
        EXPECT_EQ(p.log(),
                  "left pointerDown; right pointerDown; right pointerUp; stage pointerUp from right; right click; "
                  "left pointerUp; stage pointerUp from left; left click")
            << "two pointers";
    }
}

TEST(DisplayStage, QuickMostlyHorizontalStrokeIsASwipeToThePressTarget) {
    struct Case {
        const char* what;
        double x0, y0, x1, y1, ms;
        const char* want;   // what follows press and release
    };
    const Case cases[] = {
        {"to the right", 50, 100, 250, 120, 300, "left click; left swipe; stage swipe 1 from left"},
        {"to the left", 600, 100, 380, 100, 200, "right click; right swipe; stage swipe -1 from right"},
        {"exactly the limits", 100, 100, 200, 150, 500, "left click; left swipe; stage swipe 1 from left"},
        {"too slow", 50, 100, 250, 100, 501, "left click"},
        {"too short", 50, 100, 149, 100, 100, "left click"},
        {"too steep", 50, 100, 250, 201, 100, "left click"},
        {"ending off the button", 250, 100, 450, 100, 100, "left swipe; stage swipe 1 from left"},
    };
    for (const Case& c : cases) {
        Pad p;
        p.stage->setNow(1000);
        p.stage->pointerDown(c.x0, c.y0);
        p.stage->setNow(1000 + c.ms / 2);
        p.stage->pointerMove((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
        p.stage->setNow(1000 + c.ms);
        p.stage->pointerUp(c.x1, c.y1);
        // Strip the press and release lines; keep what the stroke produced.
        std::string got;
        for (const auto& h : p.heard) {
            if (h.find("pointerDown") != std::string::npos || h.find("pointerUp") != std::string::npos) continue;
            got += (got.empty() ? "" : "; ") + h;
        }
        EXPECT_EQ(got, c.want) << c.what;
    }
    // A swipe whose press target has gone is told to the stage.
    Pad p;
    p.stage->pointerDown(50, 100);
    p.stage->removeChild(p.left);
    p.stage->pointerUp(250, 100);
    EXPECT_EQ(p.heard.back(), "stage swipe 1 from stage");
}

TEST(DisplayStage, TickSendsEnterFrameParentFirstToWhatIsOnTheStageNow) {
    auto stage = std::make_shared<Stage>();
    auto screen = stage->addChild(std::make_shared<Container>());
    screen->name = "screen";
    auto first = screen->addChild(std::make_shared<Shape>());
    first->name = "first";
    auto second = screen->addChild(std::make_shared<Shape>());
    second->name = "second";
    std::vector<std::string> heard;
    const auto record = [&heard](DisplayObject* o) {
        return [&heard, o](Event& e) {
            EXPECT_EQ(e.phase(), EventPhase::TARGET);
            heard.push_back(o->name);
        };
    };
    stage->addEventListener(EventType::ENTER_FRAME, record(stage.get()));
    second->addEventListener(EventType::ENTER_FRAME, record(second.get()));
    first->addEventListener(EventType::ENTER_FRAME, record(first.get()));
    screen->addEventListener(EventType::ENTER_FRAME, [&](Event& e) {
        record(screen.get())(e);
        // Removes a later listener and adds a new one: neither hears this tick.
        screen->removeChild(second);
        second.reset();
        auto late = screen->addChild(std::make_shared<Shape>());
        late->name = "late";
        late->addEventListener(EventType::ENTER_FRAME, record(late.get()));
    });
    stage->tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"stage", "screen", "first"}));

    // An object off the stage hears no ticks.
    heard.clear();
    screen->removeAllEventListeners();
    stage->removeChild(screen);
    stage->tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"stage"}));
}

// A fingertip's reach: a tap just beside a small control is the control's, even where a layer
// above both hears every touch; a tap on something that takes presses itself, or beyond the
// reach, stays where it landed.
TEST(DisplayStage, TouchReachGivesATapBesideASmallControlToIt) {
    auto stage = std::make_shared<Stage>();
    stage->addChild(filledBox("back", 0, 0, 640, 960));
    // The button on a panel of its own, in a game layer that hears every touch on it.
    auto game = stage->addChild(std::make_shared<Container>());
    game->addEventListener(EventType::POINTER_DOWN, [](Event&) {}, true);
    game->addChild(filledBox("panel", 280, 80, 100, 80));
    auto pause = game->addChild(filledBox("pause", 300, 100, 40, 40));
    auto board = stage->addChild(filledBox("board", 300, 160, 200, 200));
    std::vector<std::string> clicks;
    for (const auto& c : {pause, board})
        c->addEventListener(EventType::CLICK, [&clicks, name = c->name](Event&) { clicks.push_back(name); });
    stage->setTouchReach(16);

    struct Case {
        double x, y;
        const char* clicked;   // "" for none
    } cases[] = {
        {320, 120, "pause"},   // on it
        {350, 120, "pause"},   // 10 units right of its edge
        {290, 92, "pause"},    // beside a corner
        {360, 120, ""},        // beyond the reach
        {320, 165, "board"},   // on the board, which takes presses itself, 25 below the button
        {320, 146, "pause"},   // 6 below the button, 14 above the board: the nearer
    };
    for (const Case& c : cases) {
        clicks.clear();
        stage->pointerDown(c.x, c.y);
        stage->pointerUp(c.x, c.y);
        const std::string got = clicks.empty() ? "" : clicks.front();
        EXPECT_EQ(got, c.clicked) << "tap at " << c.x << "," << c.y;
    }

    // A button that flattens while pressed still gets the release that is within reach of it.
    pause->addEventListener(EventType::POINTER_DOWN, [&pause](Event&) {
        pause->scaleY = 0.1;
        pause->y = 118;
    });
    clicks.clear();
    stage->pointerDown(346, 128);
    stage->pointerUp(346, 128);
    EXPECT_EQ(clicks, std::vector<std::string>{"pause"});
    pause->scaleY = 1;
    pause->y = 100;

    stage->setTouchReach(0);
    clicks.clear();
    stage->pointerDown(350, 120);
    stage->pointerUp(350, 120);
    EXPECT_TRUE(clicks.empty()) << "no reach: the tap beside the button is the backdrop's";
}

}  // namespace
}  // namespace zembra
