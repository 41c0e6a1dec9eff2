// The shape of the tree: adding, moving and removing children, the stage events that go with
// it, named lookups and their errors, and the JSON dump.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TreeDump.h"

namespace zembra {
namespace {

// Builds a T without constructor arguments and names it before returning it, so the call can sit
// inside addChild. A type that needs an argument, like the Clip(3) in the dump test, has to be
// made and named by hand.
template <typename T>
std::shared_ptr<T> named(const std::string& name) {
    auto o = std::make_shared<T>();
    o->name = name;
    return o;
}

// An empty list gives "", which is how the tests below say that no event was heard; {"-screen",
// "-panel"} gives "-screen -panel".
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += (s.empty() ? "" : " ") + e;
    return s;
}

// Collects the lines the display tree logs, and puts the default back afterwards.
class DisplayTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so it must not stay installed once the test is
        // over; TearDown replaces it while the fixture still exists.
        DisplayObject::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { DisplayObject::setLogSink(nullptr); }
    std::vector<std::string> logged;
};

// screen > panel > button, each recording its stage events and whether it could see the stage.
struct Subtree {
    // The three objects are initialised in the order they are declared and each one is added to
    // the one above it, so these lines can't be reordered.
    std::shared_ptr<Container> screen = named<Container>("screen");
    std::shared_ptr<Container> panel = screen->addChild(named<Container>("panel"));
    std::shared_ptr<Shape> button = panel->addChild(named<Shape>("button"));
    std::vector<std::string> heard;

    Subtree() {
        // The handlers write through this Subtree's address, so it must not be copied or moved: a
        // copy would share the objects, but their events would still go to the first one's list.
        // Each object is captured as a raw pointer because a shared_ptr in its own listener would
        // keep it alive for good.
        for (DisplayObject* o : std::initializer_list<DisplayObject*>{screen.get(), panel.get(), button.get()}) {
            o->addEventListener(EventType::ADDED_TO_STAGE, [this, o](Event&) {
                // An entry is "+panel", or "+panel(no stage)" when stage() is null inside the
                // handler. The expected strings without that suffix therefore also check that the
                // stage could be seen.
                heard.push_back("+" + o->name + (o->stage() ? "" : "(no stage)"));
            });
            o->addEventListener(EventType::REMOVED_FROM_STAGE, [this, o](Event&) {
                heard.push_back("-" + o->name + (o->stage() ? "" : "(no stage)"));
            });
        }
    }
};

TEST_F(DisplayTree, JoiningAndLeavingTheStageReachEveryDescendantParentFirst) {
    auto stage = std::make_shared<Stage>();
    auto offStage = named<Container>("offStage");
    Subtree t;
    offStage->addChild(t.screen);
    EXPECT_EQ(join(t.heard), "") << "added to a tree that is not on the stage";

    stage->addChild(offStage);
    EXPECT_EQ(join(t.heard), "+screen +panel +button") << "its ancestor joins the stage";
    t.heard.clear();

    stage->removeChild(offStage);
    EXPECT_EQ(join(t.heard), "-screen -panel -button") << "leaving: handlers still see the stage";
    // The button still sits in its panel, but with the ancestor gone from the stage it has none
    // either.
    EXPECT_EQ(t.button->stage(), nullptr);
    t.heard.clear();

    // Moving between two containers on the stage is a removal and an addition.
    auto left = stage->addChild(named<Container>("left"));
    auto right = stage->addChild(named<Container>("right"));
    left->addChild(t.screen);
    // Joining the left container has just recorded three arrivals, which are not part of the move
    // under test.
    t.heard.clear();
    right->addChild(t.screen);
    EXPECT_EQ(join(t.heard), "-screen -panel -button +screen +panel +button");
    EXPECT_EQ(t.screen->parent(), right.get());
    EXPECT_EQ(left->numChildren(), 0);
    t.heard.clear();

    // Re-adding to the same parent only reorders.
    auto other = right->addChild(named<Shape>("other"));
    // The screen is at index 0 and the other shape at 1. Adding the screen again puts it last, at
    // index 1, without a removal or an arrival being sent.
    right->addChild(t.screen);
    EXPECT_EQ(join(t.heard), "");
    EXPECT_EQ(right->getChildIndex(t.screen), 1);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(DisplayTree, HandlersThatRemoveObjectsDuringAStageRoundAreTakenInStride) {
    auto stage = std::make_shared<Stage>();
    Subtree t;
    stage->addChild(t.screen);
    t.heard.clear();
    // The panel, leaving, removes itself (its own clean-up) and the screen drops the button.
    std::weak_ptr<Shape> button = t.button;
    // This runs while removeChild on the stage is still telling the subtree that it leaves. The
    // panel detaches itself, then drops the button, whose own turn in that round may still be due,
    // and yet no object may hear its removal twice or miss it.
    t.panel->addEventListener(EventType::REMOVED_FROM_STAGE, [&t](Event&) {
        t.panel->removeFromParent();
        t.panel->removeChild(t.button);
        t.button.reset();
    });
    stage->removeChild(t.screen);
    EXPECT_EQ(join(t.heard), "-screen -panel -button")
        << "each heard its removal once, while still on the stage";
    // The panel has let go of the button and t.button is reset, so a reference kept by the tree
    // after the round would show up here.
    EXPECT_TRUE(button.expired());
    EXPECT_EQ(t.screen->numChildren(), 0);
    EXPECT_EQ(t.panel->parent(), nullptr);
    EXPECT_TRUE(logged.empty()) << logged.front();

    // A screen that sets up on arrival by adding children: they hear their own arrival once.
    auto screen = named<Container>("lazy");
    std::vector<std::string> heard;
    screen->addEventListener(EventType::ADDED_TO_STAGE, [&screen, &heard](Event&) {
        auto part = screen->addChild(named<Shape>("part"));
        // Attached after addChild has returned, when the part's arrival has already been sent. If
        // the round then reached the new child and told it again, "+part" would appear in the
        // list.
        part->addEventListener(EventType::ADDED_TO_STAGE, [&heard](Event&) { heard.push_back("+part"); });
        heard.push_back("+lazy");
    });
    stage->addChild(screen);
    EXPECT_EQ(join(heard), "+lazy") << "the part was added before it listened";
}

TEST_F(DisplayTree, ChildOrderOperationsAndRefusals) {
    auto root = named<Container>("root");
    auto a = root->addChild(named<Shape>("a"));
    auto b = root->addChild(named<Shape>("b"));
    // Index 0 puts c in front of the two already there, giving c, a, b.
    auto c = root->addChildAt(named<Shape>("c"), 0);
    const auto names = [&root] {
        std::string s;
        for (const auto& ch : root->children()) s += ch->name;
        return s;
    };
    EXPECT_EQ(names(), "cab");
    // The index is the place where the child ends up: c goes from 0 to 2 and the order becomes
    // abc, not acb.
    root->setChildIndex(c, 2);
    EXPECT_EQ(names(), "abc");
    root->setChildIndex(c.get(), 0);
    EXPECT_EQ(names(), "cab");
    EXPECT_EQ(root->getChildAt(1), a);
    EXPECT_EQ(root->getChildIndex(b), 2);
    EXPECT_TRUE(root->contains(b.get()));
    // An object counts as contained in itself, not just its descendants.
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_TRUE(logged.empty());

    // Bad requests are logged and leave the tree as it was, or clamp.
    auto inner = root->addChild(named<Container>("inner"));
    // Root already holds inner, so accepting this would make each the parent of the other.
    EXPECT_EQ(inner->addChild(root), nullptr) << "an ancestor";
    EXPECT_EQ(inner->addChild(inner), nullptr) << "itself";
    EXPECT_EQ(root->addChild(std::shared_ptr<Shape>()), nullptr) << "null";
    EXPECT_EQ(root->addChild(std::make_shared<Stage>()), nullptr) << "a stage";
    EXPECT_EQ(root->getChildAt(9), nullptr);
    EXPECT_EQ(root->removeChildAt(-1), nullptr);
    EXPECT_EQ(inner->removeChild(a), nullptr) << "not its child";
    // The seven refused calls above return null and log one line each.
    EXPECT_EQ(logged.size(), 7u);
    // With four children the index 99 is clamped to 4. Unlike the refusals this one is carried
    // out, but it is logged too, which makes eight lines.
    root->addChildAt(named<Shape>("d"), 99);
    EXPECT_EQ(names(), "cabinnerd") << "an index past the end adds at the end";
    EXPECT_EQ(logged.size(), 8u);

    root->removeChildren();
    EXPECT_EQ(root->numChildren(), 0);
    // The test still owns a, so its parent pointer has to be cleared when the container lets it
    // go.
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(DisplayTree, PathLookupFailsLoudlyWithTheNamesThatExist) {
    auto stage = std::make_shared<Stage>();
    auto map = stage->addChild(named<Container>("levelMapScreen"));
    auto container = map->addChild(named<Container>("container"));
    auto level5 = container->addChild(named<Clip>("level_5"));
    container->addChild(named<Clip>("level_6"));
    // Left without a name so that the error text has to list it by type, as "(unnamed Shape)".
    container->addChild(std::make_shared<Shape>());
    map->addChild(named<Shape>("road"));

    EXPECT_EQ(stage->child("levelMapScreen/container/level_5"), level5);
    EXPECT_EQ(stage->as<Clip>("levelMapScreen/container/level_5"), level5);
    // Looking up a single name answers null for a miss, where child() throws.
    EXPECT_EQ(stage->getChildByName("nope"), nullptr);

    struct Case {
        const char* path;
        std::vector<std::string> mentions;
    };
    // Each path is followed up to the name that fails, and the error must give that name with the
    // place reached or the children there. An empty part is not skipped:
    // "levelMapScreen//container" fails at '', and "" does not stand for the stage itself.
    const Case cases[] = {
        {"levelMapScreen/container/level_7", {"'level_7'", "'levelMapScreen/container'", "level_5, level_6, (unnamed Shape)"}},
        {"levelMap", {"'levelMap'", "levelMapScreen"}},
        {"levelMapScreen/road/x", {"'levelMapScreen/road' is a Shape", "'x'"}},
        {"levelMapScreen//container", {"no child ''", "container, road"}},
        {"", {"no child ''", "levelMapScreen"}},
    };
    for (const Case& c : cases) {
        try {
            stage->child(c.path);
            ADD_FAILURE() << "no error for '" << c.path << "'";
        } catch (const std::out_of_range& e) {
            // Only fragments are compared, so the wording around them may change.
            for (const std::string& m : c.mentions) {
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << "'" << c.path << "': " << e.what();
            }
        }
    }
    // The object exists but is a Shape, so the error is invalid_argument and not the out_of_range
    // of a missing name.
    EXPECT_THROW(stage->as<TextField>("levelMapScreen/road"), std::invalid_argument);
}

TEST_F(DisplayTree, DumpGivesNamesTypesPositionsFramesAndTexts) {
    auto root = named<Container>("hud");
    root->x = 10;
    auto clip = root->addChild(std::make_shared<Clip>(3));
    clip->name = "pauseBtn";
    clip->addLabel("on", 2);
    // Frame 2 carries the label "on", so the dump shows both the frame and its label.
    clip->gotoAndStop(2);
    auto text = root->addChild(named<TextField>("levelNumTxt"));
    text->text = "12";
    text->visible = false;
    // Nothing is drawn in this shape, so its bounds are null although it has a position.
    root->addChild(named<Shape>("bg"))->y = 4.5;

    // Off the stage nothing is interactive; the boxes are in the space above the root.
    const nlohmann::json want = {
        {"name", "hud"}, {"type", "Container"}, {"visible", true}, {"x", 10.0}, {"y", 0.0},
        {"bounds", {10.0, 0.0, 22.0, 24.0}}, {"interactive", false},
        {"children",
         {{{"name", "pauseBtn"}, {"type", "Clip"}, {"visible", true}, {"x", 0.0}, {"y", 0.0}, {"frame", 2},
           {"label", "on"}, {"children", nlohmann::json::array()}, {"bounds", nullptr}, {"interactive", false}},
          {{"name", "levelNumTxt"}, {"type", "TextField"}, {"visible", false}, {"x", 0.0}, {"y", 0.0}, {"text", "12"},
           {"bounds", {10.0, 0.0, 22.0, 24.0}}, {"interactive", false}},
          {{"name", "bg"}, {"type", "Shape"}, {"visible", true}, {"x", 0.0}, {"y", 4.5}, {"bounds", nullptr},
           {"interactive", false}}}}};
    // The text's own x stays 0 while its box starts at 10, the root's x. It is the one child with
    // a box, so the root's bounds equal it even though the text is invisible.
    EXPECT_EQ(dumpTree(*root), want) << dumpTree(*root).dump(2);
}

}  // namespace
}  // namespace zembra
