// The level map: its road table against its art, where the car stands for each frontier, the
// tap and drag rules, the first and the second visit, and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Levels.h"
#include "app/testing/TestGame.h"
#include "art/ArtLibrary.h"
#include "art/screens/LevelMapRoad.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Shape.h"
#include "screens/LevelIcons.h"
#include "screens/LevelMapScreen.h"
#include "shell/ShellFocus.h"

namespace zembra {
namespace {

// A full catalogue of 140 copies of the one-car level, so every button of the map has its level.
std::string fullLot() {
    nlohmann::json file = nlohmann::json::parse(levelFile({fixtures::oneCar(3)}));
    // Taken as a copy, because the next line throws away the object the record came from.
    const nlohmann::json record = file["levels"].begin().value();
    file["levels"] = nlohmann::json::object();
    for (int n = 1; n <= 140; ++n) file["levels"]["grid_starting_" + std::to_string(n)] = record;
    return file.dump();
}

// Levels 1..progress open, out of the full 140.
void openLevels(LevelData& levelData, int progress) {
    auto& records = levelData.levelsCompleted[LevelData::LOTS_STARTING];
    // Filling the whole list anew drops what an earlier open() in the same test left. Level n sits
    // at index n - 1, so a progress of 3 opens indices 0 to 2 and the others keep their default,
    // which is locked.
    records.assign(140, ProgressRecord{});
    for (int i = 0; i < progress; ++i) records[static_cast<std::size_t>(i)].locked = false;
}

struct MapTest : ::testing::Test {
    TestGame game{fullLot()};

    // The run's data and the help flag must be set before the screen is shown, because opening
    // acts on them. Opening can also change currentLevelNum: with progress 3 and current 1 it ends
    // up as 3.
    std::shared_ptr<LevelMapScreen> open(int progress, int current, bool firstVisit = false) {
        openLevels(game.run.levelData, progress);
        game.run.levelData.currentLevelNum = current;
        game.shell->showHelp = firstVisit;
        game.shell->showLevelMapScreen();
        return game.shell->levelMapScreen();
    }
    // Bounds against nullptr are in stage coordinates, the ones the pointer calls take, so the
    // result can be pressed directly wherever the map has scrolled.
    Point centreOf(const DisplayObject& object) const {
        const Rect box = object.getBounds(nullptr);
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
};

// The table's rules, checked against the map the player sees.
TEST(LevelMapRoadTable, AgreesWithTheArtAndKeepsEveryRule) {
    const auto& nodes = LevelMapRoad::progressRoad();
    ASSERT_EQ(nodes.size(), 140u);
    // Fixed entries from both ends of the road and around the breaks at 41, 75 and 91. They pin
    // the exact numbers; the rules further down would also accept a road that had moved together
    // with its art.
    const std::vector<std::pair<int, std::vector<Point>>> telling = {
        {2, {{-70, -143}, {106, -143}}},
        {3, {{106, -143}, {106, -243}, {-20, -243}, {-20, -353}}},
        {4, {{-20, -353}, {-156, -353}, {-156, -236}}},
        {40, {{285, -1139}, {395, -1139}, {395, -1292}}},
        {42, {{154, -1285}, {34, -1285}, {34, -1156}}},
        {74, {{297, -1979}, {423, -1979}, {423, -2128}}},
        {76, {{423, -2444}, {423, -2571}, {296, -2571}}},
        {90, {{202, -2828}, {1, -2828}}},
        {92, {{-342, -2828}, {-518, -2828}, {-518, -2941}}},
        {139, {{-157, -4192}, {-21, -4192}, {-21, -4302}}},
        {140, {{-21, -4302}, {107, -4302}, {107, -4404}}},
    };
    for (const auto& [n, points] : telling) EXPECT_EQ(nodes[n - 1].points, points) << "entry " << n;

    auto art = ArtLibrary::create("LevelMapScreen");
    auto container = art->as<Clip>("container");
    const Rect content = container->getBounds(container.get());
    EXPECT_DOUBLE_EQ(content.left(), -content.right()) << "the map is centred on x = 0";
    EXPECT_DOUBLE_EQ(content.top(), -5580);
    EXPECT_DOUBLE_EQ(content.bottom(), 100);
    const double halfWidth = content.width / 2;

    // Every stretch of the table must lie on the road the art draws.
    std::vector<std::pair<Point, Point>> artRoad;
    for (const auto& run : LevelMapRoad::runs())
        for (std::size_t i = 1; i < run.size(); ++i) artRoad.push_back({run[i - 1], run[i]});
    const auto onArtRoad = [&artRoad](Point a, Point b) {
        return std::any_of(artRoad.begin(), artRoad.end(), [a, b](const auto& s) {
            // The box of a straight stretch has no width or no height: from (106, -143) to (106,
            // -243) it is 0 by 100. The comparisons therefore include the edges, and having both
            // ends inside means lying on that stretch. A segment that needs two art stretches to
            // cover it is refused.
            const Rect r{std::min(s.first.x, s.second.x), std::min(s.first.y, s.second.y),
                         std::abs(s.second.x - s.first.x), std::abs(s.second.y - s.first.y)};
            const auto within = [&r](Point p) { return p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom(); };
            return within(a) && within(b);
        });
    };

    std::size_t total = 0;
    const std::vector<Point>* previous = nullptr;
    for (int n = 1; n <= 140; ++n) {
        const DrawNode& node = nodes[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(node.levelNum, n);
        const auto button = container->as<Clip>("level_" + std::to_string(n));
        const Rect box = button->getBounds(container.get());
        EXPECT_GE(box.left(), -halfWidth) << "level " << n;
        EXPECT_LE(box.right(), halfWidth) << "level " << n;
        EXPECT_GE(box.top(), -5580) << "level " << n;
        EXPECT_LE(box.bottom(), 100) << "level " << n;
        // These four entries carry no road. Clearing previous breaks the chain, so entry 42 may
        // start at (154, -1285), away from (395, -1292) where entry 40 ended.
        const bool empty = n == 1 || n == 41 || n == 75 || n == 91;
        if (empty) {
            EXPECT_TRUE(node.points.empty()) << "entry " << n;
            previous = nullptr;
            continue;
        }
        // Has to end the test on failure, since front() and back() below need points.
        ASSERT_GE(node.points.size(), 2u) << "entry " << n;
        EXPECT_LE(node.points.size(), 4u) << "entry " << n;
        total += node.points.size();
        // Entry 2 ends at (106, -143) and entry 3 starts there. A shared point is stored in both
        // entries, so the total counts it twice.
        if (previous) {
            EXPECT_EQ(node.points.front(), previous->back()) << "entry " << n << " starts where " << n - 1 << " ended";
        }
        const Point end = node.points.back();
        EXPECT_TRUE(box.contains(end.x, end.y)) << "entry " << n << " ends off its button";
        EXPECT_EQ(end, LevelMapRoad::button(n)) << "entry " << n << " ends off the centre of its button";
        for (std::size_t i = 0; i < node.points.size(); ++i) {
            const Point p = node.points[i];
            EXPECT_TRUE(p.x >= -585 && p.x <= 430 && p.y >= -4404 && p.y <= -143) << "entry " << n << " point " << i;
            if (i == 0) continue;
            const Point q = node.points[i - 1];
            // Exactly one coordinate may change: with both equal the segment would have no length,
            // with neither equal it would be slanted.
            EXPECT_TRUE((p.x == q.x) != (p.y == q.y)) << "entry " << n << " segment " << i << " is not straight";
            EXPECT_TRUE(onArtRoad(q, p)) << "entry " << n << " segment " << i << " is off the art's road";
        }
        previous = &node.points;
    }
    // The sum over the 136 entries with a road catches a point added or dropped in the middle of a
    // straight stretch, which the checks above could let pass.
    EXPECT_EQ(total, 329u);
}

TEST_F(MapTest, TheCarStandsAtTheFrontierForEachProgress) {
    struct Case {
        int progress;
        bool carVisible;
        std::string frame;
        Point car;
        double rotation;
        bool yellow, blue;
        int current;
        int lastDrawn;   // 0: nothing drawn
    };
    const Point start = LevelMapRoad::START;
    // The car stands 70 units along the first stretch of the frontier's entry: entry 2 starts at x
    // -70, giving 0; entry 3 goes up from y -143, giving -213; entry 42 runs left from x 154,
    // giving 84. At 40, 41, 90 and 91 it is hidden and the yellow or blue car waits instead. At
    // 140 the whole road is drawn and the car stands left of the last point, at 107 - 70 = 37.
    const std::vector<Case> cases = {
        {1, true, "RED", start, 0, false, false, 1, 0},
        {2, true, "RED", {0, -143}, 0, false, false, 2, 1},
        {3, true, "RED", {106, -213}, -90, false, false, 3, 2},
        {40, false, "RED", {}, 0, true, false, 40, 40},
        {41, false, "RED", {}, 0, true, false, 40, 40},
        {42, true, "YELLOW", {84, -1285}, 180, false, false, 42, 41},
        {90, false, "YELLOW", {}, 0, false, true, 90, 90},
        {91, false, "YELLOW", {}, 0, false, true, 90, 90},
        {140, true, "BLUE", {37, -4403}, 180, false, false, 140, 140},
    };
    for (const Case& c : cases) {
        // Level 1 is passed as current in all rows, so the expected current level can only come
        // from opening the map. For 41 and 91 it is one behind the progress, at the pit stop.
        const auto map = open(c.progress, 1);
        ASSERT_TRUE(map) << "P = " << c.progress;
        const nlohmann::json st = map->toStateJson();
        EXPECT_EQ(st["P"], c.progress);
        EXPECT_EQ(map->carMc().visible, c.carVisible) << "P = " << c.progress;
        if (c.carVisible) {
            EXPECT_EQ(map->carMc().currentLabel(), c.frame) << "P = " << c.progress;
            EXPECT_DOUBLE_EQ(map->carMc().x, c.car.x) << "P = " << c.progress;
            EXPECT_DOUBLE_EQ(map->carMc().y, c.car.y) << "P = " << c.progress;
            EXPECT_DOUBLE_EQ(map->carMc().rotation, c.rotation) << "P = " << c.progress;
        }
        EXPECT_EQ(map->yellowMc().visible, c.yellow) << "P = " << c.progress;
        EXPECT_EQ(map->blueMc().visible, c.blue) << "P = " << c.progress;
        if (c.yellow) {
            EXPECT_EQ(map->yellowMc().currentFrame(), 4);
            EXPECT_DOUBLE_EQ(map->yellowMc().rotation, 180);
        }
        if (c.blue) {
            EXPECT_EQ(map->blueMc().currentFrame(), 2);
            EXPECT_DOUBLE_EQ(map->blueMc().rotation, 180);
        }
        EXPECT_EQ(game.run.levelData.currentLevelNum, c.current) << "P = " << c.progress;
        const auto drawn = st["drawn"].get<std::vector<int>>();
        EXPECT_EQ(drawn.empty() ? 0 : drawn.back(), c.lastDrawn) << "P = " << c.progress;
        // The road's colours follow its sections: red to 40, yellow to 90, blue beyond.
        std::vector<std::uint32_t> colours;
        // get_if() gives null for the other kinds of command, so only line styles add a colour, in
        // the order they were drawn.
        for (const auto& command : map->canvas->graphics.commands())
            if (const auto* style = std::get_if<gfx::LineStyle>(&command)) colours.push_back(style->colour.rgb);
        if (c.progress == 140) {
            EXPECT_EQ(colours.front(), 0xFF3300u);
            EXPECT_NE(std::find(colours.begin(), colours.end(), 0xFFCC00u), colours.end());
            EXPECT_EQ(colours.back(), 0x0099FFu);
        }
        // At progress 2 entry 1 counts as drawn, but it has no points, so there is nothing to
        // stroke.
        if (c.progress <= 2) {
            EXPECT_TRUE(colours.empty()) << "P = " << c.progress;
        }
    }
}

// A press on level 2, moved one unit and then on to `distance` units, released there.
bool pressAndTravel(MapTest& t, LevelMapScreen& map, double distance) {
    t.game.advance(1100);   // the pan is over
    const Point at = t.centreOf(*map.levelButton(2));
    t.game.stage.pointerDown(at.x, at.y);
    t.game.stage.pointerMove(at.x, at.y + 1);
    // The distance counts from the press, with the first unit included, so 60 means 60 in all.
    t.game.stage.pointerMove(at.x, at.y + distance);
    t.game.stage.pointerUp(at.x, at.y + distance);
    t.game.frames(1);
    // The map having left the screen is the sign that the press opened the level.
    return !t.game.shell->isScreenShown(QVR_Stage::LEVEL_MAP_SLOT);
}

TEST_F(MapTest, APressThatTravelsSixtyUnitsOpensTheLevelAndSixtyOneDoesNot) {
    auto map = open(3, 1);
    EXPECT_FALSE(pressAndTravel(*this, *map, 61));
    // The long travel sets this mark so that the release is not taken as a tap. The current level
    // stays at the 3 that opening the map gave it.
    EXPECT_TRUE(map->ignoreClick);
    EXPECT_EQ(game.run.levelData.currentLevelNum, 3);

    map = open(3, 1);
    EXPECT_TRUE(pressAndTravel(*this, *map, 60));
    EXPECT_EQ(game.run.levelData.currentLevelNum, 2);
    EXPECT_EQ(game.board().currentLevelNum, 2);
}

TEST_F(MapTest, ATapOnALockedLevelDoesNothing) {
    const auto map = open(3, 1);
    game.advance(1100);
    // Confirms the setup first: level 5 lies past the progress of 3. A locked button shows no
    // number, so its text is empty while the open level 3 shows its own.
    ASSERT_EQ(map->levelButton(5)->currentFrame(), LevelIcons::LOCKED);
    EXPECT_EQ(map->levelButton(5)->as<TextField>("levelNumText")->text, "");
    EXPECT_EQ(map->levelButton(3)->as<TextField>("levelNumText")->text, "3");
    const Point at = centreOf(*map->levelButton(5));
    game.stage.pointerDown(at.x, at.y);
    game.stage.pointerUp(at.x, at.y);
    game.frames(1);
    EXPECT_TRUE(game.shell->isScreenShown(QVR_Stage::LEVEL_MAP_SLOT));
    EXPECT_EQ(game.run.levelData.currentLevelNum, 3);
}

TEST_F(MapTest, TheFirstVisitShowsTheHintAndStaysAtLevelOneTheSecondPans) {
    auto map = open(60, 60, true);
    EXPECT_EQ(map->tapPopUp().currentFrame(), 2);
    EXPECT_FALSE(game.shell->showHelp);
    EXPECT_EQ(game.shell->savedState()->get("showHelp"), false);
    game.advance(1500);
    // With y at -100 the map's bottom edge, 100 below its origin, meets the bottom of the screen,
    // where the road begins. The wait outlasts a pan, so one that wrongly ran would have moved the
    // map by now.
    EXPECT_DOUBLE_EQ(map->container().x, 0);
    EXPECT_DOUBLE_EQ(map->container().y, -100);

    game.shell->showLevelMapScreen();
    map = game.shell->levelMapScreen();
    EXPECT_EQ(map->tapPopUp().currentFrame(), 1);
    EXPECT_EQ(map->levelButton(60)->currentFrame(), LevelIcons::CURRENT);
    game.advance(1100);
    // The current level's point comes to the top edge of the screen; its button hangs below it.
    const auto button = map->levelButton(60);
    // The container's y counts from the bottom of the screen, 960 units down, so a sum of -960
    // puts the button's point at 0.
    EXPECT_DOUBLE_EQ(map->container().y + button->y, -960);
    const Rect box = button->getBounds(nullptr);
    EXPECT_GT(box.top(), 0);
    EXPECT_LT(box.bottom(), 960);
    EXPECT_GT(box.left(), 0);
    EXPECT_LT(box.right(), 640);
}

// Wherever the player stands, the pan leaves the current level's button and the car it is
// about (the player's, or the one waiting at a pit stop) on the screen, clear of its sides.
TEST_F(MapTest, ThePanBringsTheCurrentLevelAndItsCarOnScreen) {
    struct Case { int progress; bool blueWaits; };
    for (const Case& c : {Case{2, false}, Case{60, false}, Case{90, true}, Case{120, false}, Case{140, false}}) {
        auto map = open(c.progress, c.progress);
        ASSERT_TRUE(map) << "P = " << c.progress;
        game.advance(1100);
        const int current = game.run.levelData.currentLevelNum;
        // At a pit stop the player's own car is hidden and its bounds say nothing about what is
        // seen, so the waiting car is checked in its place. Of these rows only 90 is such a stop.
        const DisplayObject* car = c.blueWaits ? &map->blueMc() : &map->carMc();
        for (const DisplayObject* piece : {static_cast<const DisplayObject*>(map->levelButton(current).get()), car}) {
            const Rect box = piece->getBounds(nullptr);
            EXPECT_GT(box.left(), 0) << "P = " << c.progress << ": " << piece->name;
            EXPECT_LT(box.right(), 640) << "P = " << c.progress << ": " << piece->name;
        }
    }
}

TEST_F(MapTest, DraggingAndTheWheelKeepTheMapWithinItsLimits) {
    const auto map = open(3, 1);
    game.advance(1100);
    // The map is centred on x = 0, so the part wider than the screen is split evenly: a width of
    // 1200 would allow 280 to either side.
    const double slack = (map->mapWidth() - 640) / 2;
    game.stage.pointerDown(320, 500);
    game.stage.pointerMove(320, 500);
    // Far past the limits on both axes, so the position must be clamped. At y 5580 - 960 = 4620
    // the map's top edge meets the top of the screen; the move back ends at -100, where the bottom
    // edges meet.
    game.stage.pointerMove(5000, 9000);
    EXPECT_DOUBLE_EQ(map->container().x, slack);
    EXPECT_DOUBLE_EQ(map->container().y, 5580 - 960);
    game.stage.pointerMove(-5000, -9000);
    EXPECT_DOUBLE_EQ(map->container().x, -slack);
    EXPECT_DOUBLE_EQ(map->container().y, -100);
    game.stage.pointerUp(-5000, -9000);
    // Released, the map stays where it was left; a wheel turn up shows the levels above.
    game.stage.wheel(320, 500, 0, 2);
    // The turn is added to where the drag left the map. The two large turns after it must stop at
    // the same limits as the drag.
    EXPECT_DOUBLE_EQ(map->container().y, -100 + 2 * LevelMapScreen::WHEEL_STEP);
    game.stage.wheel(320, 500, 0, -1000);
    EXPECT_DOUBLE_EQ(map->container().y, -100);
    game.stage.wheel(320, 500, 0, 1000);
    EXPECT_DOUBLE_EQ(map->container().y, 5580 - 960);
}

// By keys the focus starts on the level the player is at and walks the road one open level a
// step, the map scrolling so each focused level stands in view; the ends stop it; Enter opens it.
TEST_F(MapTest, TheKeyboardsFocusWalksTheRoadAndScrollsEachLevelIntoView) {
    const auto map = open(60, 60);
    game.advance(1100);
    // Enter reaches the map as a tap by the test's finger, so it opens a level by the same route
    // as a press on its button.
    ShellFocus focus(*game.shell, [this](Point at) { game.finger.tap(at); });
    ASSERT_EQ(focus.focused(), map->levelButton(60));
    const auto inView = [](const DisplayObject& button) {
        const Rect box = button.getBounds(nullptr);
        return box.top() >= 0 && box.bottom() <= 960 && box.left() >= 0 && box.right() <= 640;
    };
    focus.key(NavKey::Up);
    EXPECT_EQ(focus.focused(), map->levelButton(60)) << "61 is locked: the road stops at 60";
    // One key moves one level, so 59 steps lead from 60 back to 1. The first miss ends the test,
    // as later steps would be off as well.
    for (int n = 59; n >= 1; --n) {
        focus.key(NavKey::Down);
        ASSERT_EQ(focus.focused(), map->levelButton(n));
        EXPECT_TRUE(inView(*map->levelButton(n))) << "level " << n;
    }
    // Level 1 is the other end of the road, so this key changes nothing. Up and Right then both
    // lead onward, to 2 and to 3, and Enter opens level 3.
    focus.key(NavKey::Down);
    EXPECT_EQ(focus.focused(), map->levelButton(1));
    focus.key(NavKey::Up);
    focus.key(NavKey::Right);
    focus.key(NavKey::Enter);
    game.advance(100);
    EXPECT_EQ(game.run.levelData.currentLevelNum, 3);
    EXPECT_TRUE(game.hasBoard());
}

TEST_F(MapTest, BackLeavesOnThePressAndTheMapLetsGoOfTheStage) {
    const auto map = open(3, 1);
    const Point at = centreOf(map->backBtn());
    // Only the press is sent at first, as the map must be gone before the release. The test's own
    // pointer keeps the map object alive, so its canvas can still be checked after it has left the
    // screen.
    game.stage.pointerDown(at.x, at.y);
    EXPECT_FALSE(game.shell->isScreenShown(QVR_Stage::LEVEL_MAP_SLOT));
    EXPECT_EQ(map->canvas, nullptr);
    // The map heard the press too; its stage-wide handlers go with it.
    EXPECT_FALSE(game.stage.hasEventListener(EventType::POINTER_MOVE));
    game.stage.pointerUp(at.x, at.y);
}

}  // namespace
}  // namespace zembra
