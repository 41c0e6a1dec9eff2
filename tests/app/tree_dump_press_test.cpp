// The `dump` fields a script finds and presses things by: "bounds" is the stage box and
// "interactive" says whether a press there reaches a listener. A small stage holds one kind of
// button side by side per case; the flag is checked against a table and against real presses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/display/EventType.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TreeDump.h"

namespace zembra {
namespace {

std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->name = name;
    s->graphics.beginFill(0xFFFFFF);
    s->graphics.drawRect(x, y, w, h);
    s->graphics.endFill();
    return s;
}

class TreeDumpPress : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::string> heard;   // whose listener a press reached

    void listen(const std::shared_ptr<DisplayObject>& object) {
        object->addEventListener(EventType::CLICK, [this, who = object->name](Event&) { heard.push_back(who); });
    }
    // A container with one 40 x 40 face, in its own column of the stage.
    std::shared_ptr<Container> button(const std::string& name, int column) {
        auto c = stage->addChild(std::make_shared<Container>());
        c->name = name;
        c->x = 10 + 60 * column;
        c->y = 100;
        c->addChild(box("face", 0, 0, 40, 40));
        return c;
    }
    static void index(const nlohmann::json& node, const std::string& path, std::map<std::string, nlohmann::json>& out) {
        out[path] = node;
        for (const auto& child : node.value("children", nlohmann::json::array())) {
            index(child, path.empty() ? child["name"].get<std::string>() : path + "/" + child["name"].get<std::string>(), out);
        }
    }
};

TEST_F(TreeDumpPress, InteractiveIsTrueExactlyWhereAPressReachesAListener) {
    stage->addEventListener(EventType::CLICK, [](Event&) {});   // the stage hears everything; it does not count
    listen(button("plain", 0));
    auto whole = button("whole", 1);
    whole->mouseChildren = false;
    whole->addChild(box("label", 10, 10, 20, 20))->mouseEnabled = false;
    listen(whole);
    auto locked = button("locked", 2);
    locked->mouseChildren = false;
    locked->mouseEnabled = false;
    listen(locked);
    auto hidden = button("hidden", 3);
    hidden->visible = false;
    listen(hidden);
    auto passThrough = button("passThrough", 4);
    passThrough->mouseEnabled = false;   // its children still take the press
    listen(passThrough);
    auto deaf = button("deaf", 5);
    listen(deaf->getChildByName("face"));
    auto swallowed = button("swallowed", 6);   // the container takes the press; its child never hears it
    swallowed->mouseChildren = false;
    listen(swallowed->getChildByName("face"));
    auto ghost = button("ghost", 7);           // nothing in it takes a press: it falls through to the stage
    ghost->getChildByName("face")->mouseEnabled = false;
    listen(ghost);
    auto turned = button("turned", 9);
    turned->rotation = 90;
    turned->scaleX = 0.5;
    turned->alpha = 0;   // alpha does not stop a press
    listen(turned);

    std::map<std::string, nlohmann::json> dump;
    index(dumpTree(*stage), "", dump);
    const std::map<std::string, bool> want = {
        {"plain", true},        {"plain/face", true},        {"whole", true},      {"whole/face", true},
        {"whole/label", true},  {"locked", false},           {"locked/face", false}, {"hidden", false},
        {"hidden/face", false}, {"passThrough", true},       {"passThrough/face", true}, {"deaf", false},
        {"deaf/face", true},    {"swallowed", false},        {"swallowed/face", false}, {"ghost", false},
        {"ghost/face", false},  {"turned", true},            {"turned/face", true},  {"", false}};
    for (const auto& [path, interactive] : want) EXPECT_EQ(dump.at(path)["interactive"], interactive) << path;

    EXPECT_EQ(dump.at("whole/label")["bounds"], nlohmann::json({80.0, 110.0, 20.0, 20.0}));
    EXPECT_EQ(dump.at("turned")["bounds"], nlohmann::json({510.0, 100.0, 40.0, 20.0}));
    for (const auto& [path, node] : dump) {
        const DisplayObject& object = path.empty() ? *stage : *stage->child(path);
        const Rect b = object.getBounds(nullptr);
        EXPECT_EQ(node["bounds"], nlohmann::json({b.x, b.y, b.width, b.height})) << path;
        if (path.empty()) continue;
        // A press at the middle of the box reaches a listener of the object or an ancestor
        // exactly when the dump says so (no two columns overlap).
        heard.clear();
        stage->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        stage->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
        bool reached = false;
        for (const std::string& who : heard) {
            const std::string top = path.substr(0, path.find('/'));
            reached = reached || who == top || (who == "face" && path == top + "/face");
        }
        EXPECT_EQ(reached, node["interactive"].get<bool>()) << path;
    }
}

TEST_F(TreeDumpPress, AnObjectThatDrawsNothingHasNullBoundsAndOffStageNothingIsInteractive) {
    auto empty = stage->addChild(std::make_shared<Container>());
    empty->name = "empty";
    listen(empty);
    auto flat = button("flat", 0);
    flat->scaleY = 0;
    listen(flat);
    const nlohmann::json tree = dumpTree(*stage);
    EXPECT_TRUE(tree["children"][0]["bounds"].is_null());
    EXPECT_FALSE(tree["children"][0]["interactive"].get<bool>());
    EXPECT_FALSE(tree["children"][1]["interactive"].get<bool>()) << "a collapsed button cannot be pressed";

    auto offStage = std::make_shared<Container>();
    offStage->addChild(box("face", 0, 0, 10, 10));
    listen(offStage);
    EXPECT_FALSE(dumpTree(*offStage)["interactive"].get<bool>());
    // A subtree dumped on its own still reads its ancestors: the face of a listening button is interactive.
    auto plain = button("plain", 2);
    listen(plain);
    EXPECT_TRUE(dumpTree(*plain->getChildByName("face"))["interactive"].get<bool>());
    plain->visible = false;
    EXPECT_FALSE(dumpTree(*plain->getChildByName("face"))["interactive"].get<bool>());
}

}  // namespace
}  // namespace zembra
