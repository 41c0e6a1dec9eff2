// The controls the keyboard's focus may go to: only what a press could reach now, surfaces left
// out, in reading order; and where the arrow keys and Tab lead from one of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/EventType.h"
#include "runtime/display/Pressables.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace zembra {
namespace {

std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h, bool listens = true) {
    auto s = std::make_shared<Shape>();
    s->name = name;
    s->x = x;
    s->y = y;
    s->graphics.beginFill(0x336699);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    if (listens) s->addEventListener(EventType::CLICK, [](Event&) {});
    return s;
}

std::vector<std::string> names(const Pressables::List& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->name);
    return out;
}

struct Screen {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    Screen() {
        // A row drawn out of order and slightly uneven, a wide button under it, a column at the
        // left below that.
        stage->addChild(box("right", 440, 104, 120, 60));
        stage->addChild(box("left", 40, 100, 120, 60));
        stage->addChild(box("middle", 240, 96, 120, 60));
        stage->addChild(box("wide", 100, 300, 440, 80));
        stage->addChild(box("column1", 40, 500, 120, 60));
        stage->addChild(box("column2", 40, 600, 120, 60));
    }
    std::shared_ptr<DisplayObject> at(const std::string& name) { return stage->child(name); }
};

TEST(Pressables, ReadRowByRowFromTheTopLeft) {
    Screen s;
    EXPECT_EQ(names(Pressables::onStage(*s.stage)),
              (std::vector<std::string>{"left", "middle", "right", "wide", "column1", "column2"}));
}

TEST(Pressables, OnlyWhatAPressCouldReachCountsAndSurfacesAreNoButtons) {
    Screen s;
    s.at("left")->visible = false;
    s.at("column2")->mouseEnabled = false;
    s.stage->addChild(box("offStage", 700, 100, 60, 60));
    // Drawn over "right" and taking its presses: "right" is out; the cover is not a control.
    s.stage->addChild(box("cover", 420, 80, 200, 120, false))->addEventListener(EventType::POINTER_UP, [](Event&) {});
    // A drag area holding its own buttons is a surface; the buttons in it count.
    auto area = s.stage->addChild(std::make_shared<Container>());
    area->name = "area";
    area->addEventListener(EventType::POINTER_DOWN, [](Event&) {});
    area->addChild(box("inArea", 300, 700, 100, 60));
    // A backdrop that hears presses over most of the stage is no button either.
    s.stage->addChild(box("blocker", 0, 0, 640, 900));
    s.stage->setChildIndex(s.stage->getChildByName("blocker").get(), 0);
    EXPECT_EQ(names(Pressables::onStage(*s.stage)), (std::vector<std::string>{"middle", "wide", "column1", "inArea"}));
}

TEST(Pressables, APartlyCoveredControlIsPressedWhereItShows) {
    Screen s;
    // The centre of "wide" is covered; its left end is not.
    s.stage->addChild(box("lid", 200, 280, 340, 120, false))->addEventListener(EventType::CLICK, [](Event&) {});
    const auto at = Pressables::pressPoint(*s.stage, *s.at("wide"));
    ASSERT_TRUE(at.has_value());
    EXPECT_LT(at->x, 200);
    EXPECT_EQ(s.stage->hitTarget(at->x, at->y), s.at("wide").get());
}

TEST(Pressables, ArrowsLeadToTheNearestControlThatWayAndTabWraps) {
    Screen s;
    const auto list = Pressables::onStage(*s.stage);
    struct Case { const char* from; NavKey key; const char* to; };
    for (const Case& c : {Case{"middle", NavKey::Left, "left"}, Case{"middle", NavKey::Right, "right"},
                          Case{"middle", NavKey::Down, "wide"}, Case{"wide", NavKey::Up, "middle"},
                          Case{"column1", NavKey::Down, "column2"}, Case{"column2", NavKey::Up, "column1"},
                          Case{"left", NavKey::Left, ""}, Case{"column2", NavKey::Down, ""},
                          Case{"middle", NavKey::Enter, ""}}) {
        const auto to = Pressables::toward(list, *s.at(c.from), c.key);
        EXPECT_EQ(to ? to->name : "", c.to) << c.from << " " << static_cast<int>(c.key);
    }
    EXPECT_EQ(Pressables::stepFrom(list, s.at("column2").get(), 1)->name, "left");
    EXPECT_EQ(Pressables::stepFrom(list, s.at("left").get(), -1)->name, "column2");
    EXPECT_EQ(Pressables::stepFrom(list, nullptr, 1)->name, "left");
    EXPECT_EQ(Pressables::stepFrom(list, nullptr, -1)->name, "column2");
    EXPECT_EQ(Pressables::stepFrom({}, nullptr, 1), nullptr);
}

}  // namespace
}  // namespace zembra
