// The "Zembra" store: first run, reading as stored, the upgrade from 1.0, the writes and their
// moments, writes asked for before the read, a restart, and stores that were damaged by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/testing/TestGame.h"
#include "shell/OneCarLevels.h"
#include "board/ColourAid.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "shell/SavedState.h"

namespace zembra {
namespace {

using nlohmann::json;

// Puts a JSON store into a test game, starts it, and compares three places: the values in memory,
// the store as last flushed, and the log. The read waits for the level file, because the progress
// list is matched to the levels in it; a start-up write follows the read. Tests that hold the
// level file back can therefore act in the gap before the read. Values live partly in the level
// data, partly in the run's flags and partly in the shell itself, so the helpers below gather them
// into one JSON object for comparison.
json record(bool locked, int moves = 1, int bestMoves = 1, int stars = 0) {
    return {{"locked", locked}, {"moves", moves}, {"best_moves", bestMoves}, {"stars", stars}};
}

// Every key of a store written by this version: a player at level 2 of three.
json fullStore() {
    // Values such as 9 valets, level 2 and 6 valets used differ from the first-run 15, 1 and 0, so
    // a read that quietly fell back to the defaults would be noticed.
    return {{"previouslyViewed", true},
            {"levelsCompleted", {{"starting", {record(false, 2, 3, 3), record(false), record(true)}}}},
            {"askValetCount", 9},
            {"carNumberStatus", true},
            {"colourAidStatus", true},
            {"userRated", true},
            {"showHelp", false},
            {"firstTimeUser", false},
            {"currentLevelNum", 2},
            {"specialValet1PopUpShown", true},
            {"specialValet2PopUpShown", false},
            {"valetUsedCount", 6},
            {"versionNum", "1.4"}};
}

// What a write from memory holds for each of the twelve keys.
json memoryAsStored(const QVR_Stage& shell) {
    // The marker previouslyViewed is left out because it has no counterpart in memory here; the
    // version is a constant for the same reason. A key added to the saved state has to be added
    // here as well, or the comparison with the flushed keys fails.
    return {{"levelsCompleted", shell.levelData.levelsCompletedToJson()},
            {"askValetCount", shell.levelData.askValetCount},
            {"carNumberStatus", shell.levelData.carNumberStatus},
            {"colourAidStatus", shell.flags.colourAidStatus},
            {"userRated", shell.levelData.userRated},
            {"showHelp", shell.showHelp},
            {"firstTimeUser", shell.firstTimeUser},
            {"currentLevelNum", shell.levelData.currentLevelNum},
            {"specialValet1PopUpShown", shell.flags.specialValet1PopUpShown},
            {"specialValet2PopUpShown", shell.flags.specialValet2PopUpShown},
            {"valetUsedCount", shell.flags.valetUsedCount},
            {"versionNum", "1.4"}};
}

// Narrows the flushed store to the keys a write covers, which leaves out others such as
// previouslyViewed. A key that the store lacks stays absent instead of turning up as null, so a
// forgotten write shows as a difference.
json flushedKeys(const TestGame& h) {
    json out = json::object();
    for (const std::string& key : SavedState::writtenKeys()) {
        if (h.store().flushed().contains(key)) out[key] = h.store().flushed()[key];
    }
    return out;
}

// A level of `oneCarLevels` with its stored solution: the red car straight into its spot.
std::string valetLevels(int count) {
    // The path has five points with y fixed at 210 and x going from 90 to 330 in steps of 60, one
    // straight horizontal drive.
    nlohmann::json file = nlohmann::json::parse(oneCarLevels(count));
    const nlohmann::json solution = nlohmann::json::parse(
        R"([{"colorData": "RED", "timeData": "1", "pathData": [{"x": 90, "y": 210}, {"x": 150, "y": 210},
            {"x": 210, "y": 210}, {"x": 270, "y": 210}, {"x": 330, "y": 210}]}])");
    // Every level gets the same solution, so a test can boot any of them and still ask for a
    // valet.
    for (auto& [name, level] : file["levels"].items()) level["solutions"] = solution;
    return file.dump();
}

// Drags the red car of the board on screen into its spot and waits for the win.
void win(TestGame& h) {
    // Looks the board up anew at each call and needs one on screen: without a board the pointer is
    // null.
    const auto centre = [&h](std::pair<int, int> c) { return h.shell->gridGame()->cellToStage(c.first, c.second); };
    Point p = centre(ONE_CAR_WIN[0]);
    // The stage gets the harness time before the press and before each move, so that pointer input
    // and frames share one clock.
    h.stage.setNow(h.clock.now());
    h.stage.pointerDown(p.x, p.y);
    h.frames(1);
    // Moves cell by cell with a frame after each, so the drag passes through every cell of the
    // path instead of jumping from the first to the last.
    for (std::size_t i = 1; i < std::size(ONE_CAR_WIN); ++i) {
        p = centre(ONE_CAR_WIN[i]);
        h.stage.setNow(h.clock.now());
        h.stage.pointerMove(p.x, p.y);
        h.frames(1);
    }
    h.stage.pointerUp(p.x, p.y);
    h.advance(4000);
}

// Nothing can be created before the level file arrives, as the store needs one progress record for
// each level: three levels give three records, the first open and the others locked.
TEST(ShellSavedState, AFirstRunCreatesTheStoreOnceTheLevelFileHasLoaded) {
    TestGame h{{.levelFile = oneCarLevels(3), .holdLevelFile = true}};
    h.start();
    EXPECT_TRUE(h.store().keys().empty()) << "nothing before the level file";
    h.answerLevelFile();
    // A record made with the helper's defaults has moves 1, best_moves 1 and 0 stars; this is what
    // an unplayed level looks like in the store.
    const json want = {{"previouslyViewed", true},
                       {"levelsCompleted", {{"starting", {record(false), record(true), record(true)}}}},
                       {"askValetCount", 15},
                       {"carNumberStatus", false},
                       {"colourAidStatus", false},
                       {"userRated", false},
                       {"showHelp", true},
                       {"firstTimeUser", true},
                       {"currentLevelNum", 1},
                       {"specialValet1PopUpShown", false},
                       {"specialValet2PopUpShown", false},
                       {"valetUsedCount", 0},
                       {"versionNum", "1.4"}};
    EXPECT_EQ(h.store().flushed(), want);
    EXPECT_EQ(h.store().flushCount(), 2u);   // the creation, then the start-up write
}

// The start-up write is the single flush here, against two on a first run. As the store already
// carries version 1.4 and every key, that write must put back exactly what was read.
TEST(ShellSavedState, AStoreIsReadAsStoredAndStampedOnce) {
    TestGame h{{.levelFile = oneCarLevels(3), .savedStore = fullStore()}};
    h.start();
    EXPECT_EQ(h.run.levelData.levelsCompletedToJson(), fullStore()["levelsCompleted"]);
    EXPECT_EQ(h.run.levelData.askValetCount, 9);
    EXPECT_TRUE(h.run.levelData.carNumberStatus);
    EXPECT_TRUE(h.run.flags.colourAidStatus);
    EXPECT_TRUE(h.run.levelData.userRated);
    EXPECT_FALSE(h.shell->showHelp);
    EXPECT_FALSE(h.shell->firstTimeUser);
    EXPECT_EQ(h.run.levelData.currentLevelNum, 2);
    EXPECT_TRUE(h.run.flags.specialValet1PopUpShown);
    EXPECT_FALSE(h.run.flags.specialValet2PopUpShown);
    EXPECT_EQ(h.run.flags.valetUsedCount, 6);
    EXPECT_EQ(h.store().flushed(), fullStore());
    EXPECT_EQ(h.store().flushCount(), 1u);
    EXPECT_FALSE(h.logged("saved state:")) << "a sound store reads without a word";
}

// A 1.0 store is flushed twice, once for the upgrade and once for the start-up write; a 1.2 store
// gets by with the second alone. Either way the keys it lacked end up in the store with their
// first-run values, and its progress and valets stay as they were.
TEST(ShellSavedState, OnlyAVersionOneStoreIsUpgradedAndEveryOlderOneIsStamped) {
    struct Case { const char* version; json extra; int flushes; int valetUsed; };
    for (const Case& c : {Case{"1.0", json::object(), 2, 0}, Case{"1.0", {{"valetUsedCount", 4}}, 2, 4},
                          Case{"1.2", json::object(), 1, 0}}) {
        json stored = {{"previouslyViewed", true},
                       {"versionNum", c.version},
                       {"levelsCompleted", {{"starting", {record(false, 2, 3, 3), record(false), record(true)}}}},
                       {"askValetCount", 7},
                       {"carNumberStatus", false},
                       {"userRated", false},
                       {"showHelp", true},
                       {"firstTimeUser", false},
                       {"currentLevelNum", 2}};
        // Lays the extra keys over the common ones. The second case brings a used count of 4,
        // which the upgrade must keep instead of resetting to 0.
        stored.update(c.extra);
        TestGame h{{.levelFile = oneCarLevels(3), .savedStore = stored}};
        h.start();
        const json& saved = h.store().flushed();
        const std::string name = std::string(c.version) + " " + c.extra.dump();
        EXPECT_EQ(saved["specialValet1PopUpShown"], false) << name;
        EXPECT_EQ(saved["specialValet2PopUpShown"], false) << name;
        EXPECT_EQ(saved["valetUsedCount"], c.valetUsed) << name;
        EXPECT_EQ(saved["versionNum"], "1.4") << name;
        EXPECT_EQ(saved["askValetCount"], 7) << name;
        EXPECT_EQ(saved["levelsCompleted"], stored["levelsCompleted"]) << name;
        EXPECT_EQ(h.store().flushCount(), static_cast<std::size_t>(c.flushes)) << name;
        EXPECT_EQ(h.run.flags.valetUsedCount, c.valetUsed) << name;
    }
}

// Levels count from 1, so a stored 0 names no level. It must be put right during the read, before
// anything uses it to choose a board.
TEST(ShellSavedState, AStoredCurrentLevelOfZeroStartsTheRunAtLevelOne) {
    json stored = fullStore();
    stored["currentLevelNum"] = 0;
    TestGame h{{.levelFile = oneCarLevels(3), .savedStore = stored}};
    h.start();
    EXPECT_EQ(h.run.levelData.currentLevelNum, 1);
    // From there the map takes the player on to the level after the last one won.
    h.frames(300);
    h.playFromTheIntro();
    ASSERT_NE(h.shell->gridGame(), nullptr);
    // The level number itself is left open; what matters is that the board, the memory and the
    // store agree on it and that it is at least 1.
    EXPECT_EQ(h.shell->gridGame()->currentLevelNum, h.run.levelData.currentLevelNum);
    EXPECT_GE(h.shell->gridGame()->currentLevelNum, 1);
    EXPECT_EQ(h.store().flushed()["currentLevelNum"], h.shell->gridGame()->currentLevelNum);
}

// Each case moves memory away from the store, triggers one moment that saves, and compares all the
// written keys at once. A save that wrote just the key it was concerned with would leave the old
// carNumberStatus and firstTimeUser behind and fail.
TEST(ShellSavedState, EveryMomentThatSavesWritesAllTwelveKeysFromMemoryAndFlushes) {
    struct Case {
        const char* name;
        int bootLevel;
        std::function<void(TestGame&)> act;
        // An empty name means that memory and store must agree on all keys after the step.
        const char* movedOnAfterTheWrite = "";   // a key the same step changes after saving
    };
    const std::vector<Case> cases = {
        {"a level starts", 1, [](TestGame& h) {
             h.run.levelData.currentLevelNum = 3;
             h.shell->showNextLevel();
         }},
        {"the first special-valet offer is shown", 5, [](TestGame& h) {
             // Level 6 is where the first offer opens, provided its flag is still false; the loop
             // below sees to that in the store.
             h.run.levelData.currentLevelNum = 6;
             h.shell->showNextLevel();
             EXPECT_TRUE(h.run.flags.specialValet1PopUpShown);
         }},
        {"a valet is spent", 1, [](TestGame& h) {
             h.frames(1);
             h.shell->gridGame()->onAskValet();
             // The full store holds 9 valets, so one spent leaves 8.
             EXPECT_EQ(h.run.levelData.askValetCount, 8);
         }},
        // The level-complete popup moves the current level on after the save; the next write
        // takes it along.
        {"a level is won", 1, [](TestGame& h) { win(h); }, "currentLevelNum"},
    };
    for (const Case& c : cases) {
        json stored = fullStore();
        // The full store has this offer as already shown, which would keep it from opening at
        // level 6.
        stored["specialValet1PopUpShown"] = false;
        TestGame h{{.levelFile = valetLevels(8), .savedStore = stored, .bootLevel = c.bootLevel}};
        h.start();
        // Memory moves away from the store, as a part changing a value would.
        h.run.levelData.carNumberStatus = false;
        h.shell->firstTimeUser = true;
        // Taken after start-up, so that the flushes of the read and the start-up write cannot pass
        // for the one under test.
        const std::size_t before = h.store().flushCount();
        c.act(h);
        EXPECT_GT(h.store().flushCount(), before) << c.name;
        // Built after the step, so it includes what the step itself changed, such as the 8 valets
        // left.
        json want = memoryAsStored(*h.shell);
        json got = flushedKeys(h);
        if (*c.movedOnAfterTheWrite) {
            // For the win the store must still name the level that was played, 1, though memory
            // has gone on. The key is then taken out of both sides, as it is the one allowed
            // difference.
            EXPECT_EQ(got[c.movedOnAfterTheWrite], c.bootLevel) << c.name;
            want.erase(c.movedOnAfterTheWrite);
            got.erase(c.movedOnAfterTheWrite);
        }
        EXPECT_EQ(got, want) << c.name;
    }
}

// Goes through the button on screen rather than calling the board. From the first-run 15 the tap
// leaves 14 held and 1 used, and both numbers have to reach the store in the same save, or their
// sum would no longer be 15.
TEST(ShellSavedState, ValetsSpentAreInTheStoreAtOnce) {
    TestGame h{{.levelFile = valetLevels(2), .bootLevel = 1}};
    h.start();
    h.frames(1);
    h.tap("gameClip/navigation/mc_valet");
    EXPECT_EQ(h.store().flushed()["askValetCount"], 14);
    EXPECT_EQ(h.store().flushed()["valetUsedCount"], 1);
}

// Until the read, memory holds defaults; writing them would replace real progress with an empty
// start. The write is therefore refused as a whole, with no flush and no changed value, and a line
// in the log tells of it.
TEST(ShellSavedState, AWriteBeforeTheReadKeepsStoredProgressAndOnlyTheCarNumberSettingSurvives) {
    TestGame h{{.levelFile = oneCarLevels(3), .holdLevelFile = true, .savedStore = fullStore()}};
    h.start();
    h.run.levelData.carNumberStatus = false;   // the settings switch, flipped from the stored on
    h.run.levelData.askValetCount = 15;        // an unread default, never stored
    h.shell->updateSavedState();
    EXPECT_EQ(h.store().flushCount(), 0u);
    EXPECT_EQ(h.store().values(), fullStore());
    EXPECT_TRUE(h.logged("a write before the store was read is refused"));

    // The read now overwrites the default 15 with the stored 9, but leaves the switch the player
    // has already flipped. The start-up write then carries that one change into the store.
    h.answerLevelFile();
    EXPECT_FALSE(h.run.levelData.carNumberStatus);
    EXPECT_EQ(h.run.levelData.askValetCount, 9);
    json want = fullStore();
    want["carNumberStatus"] = false;
    EXPECT_EQ(h.store().flushed(), want);
}

// The colour aid: off in a store made before it existed (read without a word), switched and
// saved at once with the board on screen following, and a switch before the read (the command
// line) winning over the store.
TEST(ShellSavedState, TheColourAidIsASavedSettingThatTheBoardFollowsAtOnce) {
    // Stands for a store whose writer did not know this setting: the key is absent, not false.
    json older = fullStore();
    older.erase("colourAidStatus");
    {
        TestGame h{{.levelFile = oneCarLevels(3), .savedStore = older, .bootLevel = 1}};
        h.start();
        h.frames(1);
        EXPECT_FALSE(h.run.flags.colourAidStatus);
        EXPECT_FALSE(h.logged("colourAidStatus")) << "an older store reads without a word";
        // The start-up write adds the missing key, so the next read finds it.
        EXPECT_EQ(h.store().flushed()["colourAidStatus"], false);
        const auto board = h.shell->gridGame();
        ASSERT_NE(board, nullptr);
        // No separate save is asked for here: the switch itself has to write the store, log its
        // event and update the board that is already on screen.
        h.shell->setColourAid(true);
        EXPECT_EQ(h.store().flushed()["colourAidStatus"], true);
        EXPECT_EQ(h.platform.analytics().count("Colour Aid - ON"), 1u);
        // Frame 2 of an aid clip shows the shape and frame 1 does not, for cars and spots alike.
        for (const auto& [colour, car] : board->gameCars) EXPECT_EQ(car->aidClip->currentFrame(), 2) << colour;
        for (const auto& [colour, spot] : board->gameTargets) EXPECT_EQ(spot->aidClip->currentFrame(), 2) << colour;
        // The spots' shapes are drawn once more above the cars (a car on a spot never hides it),
        // and they take no touches away from the cars.
        const auto marks = board->as<Container>(ColourAid::SPOT_MARKS);
        EXPECT_FALSE(marks->mouseChildren);
        // A higher child index is drawn later and so lies on top; the marks must stay above each
        // car.
        for (const auto& [colour, car] : board->gameCars) EXPECT_GT(board->getChildIndex(marks), board->getChildIndex(car)) << colour;
        ASSERT_EQ(marks->numChildren(), board->gameTargets.size());
        for (const auto& mark : marks->children()) EXPECT_TRUE(mark->visible) << mark->name;
        // Switching off goes two ways: the clips on the cars return to frame 1, while the extra
        // marks stay on the board and are made invisible.
        h.shell->setColourAid(false);
        EXPECT_EQ(h.store().flushed()["colourAidStatus"], false);
        for (const auto& [colour, car] : board->gameCars) EXPECT_EQ(car->aidClip->currentFrame(), 1) << colour;
        for (const auto& mark : marks->children()) EXPECT_FALSE(mark->visible) << mark->name;
    }
    for (const bool switchedTo : {false, true}) {
        json stored = fullStore();
        // The store holds the opposite of the switch, so the value found after the read can come
        // from nowhere but the switch.
        stored["colourAidStatus"] = !switchedTo;
        TestGame h{{.levelFile = oneCarLevels(3), .holdLevelFile = true, .savedStore = stored}};
        h.start();
        h.shell->setColourAid(switchedTo);
        EXPECT_EQ(h.store().flushCount(), 0u) << "nothing is written before the read";
        h.answerLevelFile();
        EXPECT_EQ(h.run.flags.colourAidStatus, switchedTo);
        EXPECT_EQ(h.store().flushed()["colourAidStatus"], switchedTo);
        // A setting chosen early must not cost the player the stored progress.
        EXPECT_EQ(h.store().flushed()["levelsCompleted"], stored["levelsCompleted"]);
    }
}

// The settings' car-and-spot picture shows the shapes while the aid is on, so its switch shows
// what it does.
TEST(ShellSavedState, TheSettingsPictureFollowsTheColourAidSwitch) {
    // With no saved store the aid begins off, so the first tap must lead to frame 2 and the second
    // back to frame 1.
    TestGame h{{.levelFile = oneCarLevels(1)}};
    h.start();
    // Lets the start-up run on until the intro is there to be tapped.
    h.frames(300);
    h.tap("gameClip/introScreen/introBtn");
    h.tap("gameClip/gameModeScreen/setting");
    const auto setting = h.shell->screenAs<Container>(QVR_Stage::SETTING_SLOT);
    ASSERT_NE(setting, nullptr);
    for (const int want : {2, 1}) {
        h.tap("gameClip/setting/colourAidClip");
        EXPECT_EQ(setting->as<Clip>("clip/car/aidClip")->currentFrame(), want);
        EXPECT_EQ(setting->as<Clip>("clip/spot/aidClip")->currentFrame(), want);
    }
}

// The first game is destroyed before the second is built, so the flushed JSON in `left` is all
// that passes between them, as with a process that was ended.
TEST(ShellSavedState, ARestartFindsWhatTheLastRunFlushedAndNothingElse) {
    json left;
    {
        TestGame first{{.levelFile = oneCarLevels(3), .bootLevel = 1}};
        first.start();
        win(first);
        first.run.levelData.carNumberStatus = true;   // changed, but the run is killed before any write
        // Copied out, since the store goes away with the first game at the end of this block.
        left = first.store().flushed();
    }
    TestGame second{{.levelFile = oneCarLevels(3), .savedStore = left}};
    second.start();
    // Levels are indexed from 0 here: the win at index 0 opens index 1 and leaves index 2 locked.
    EXPECT_FALSE(second.run.levelData.getLockedState("starting", 1));
    EXPECT_EQ(second.run.levelData.getLevelStars("starting", 0), 3);
    EXPECT_EQ(second.run.levelData.getMoves("starting", 0), 2);
    EXPECT_TRUE(second.run.levelData.getLockedState("starting", 2));
    // The change made after the last flush is gone, and the first-run value is back.
    EXPECT_FALSE(second.run.levelData.carNumberStatus);
    EXPECT_EQ(second.run.levelData.askValetCount, 15);
}

// A damaged or hand-edited store never crashes the game and never loses what can still be read:
// each key that cannot be read falls back to its first-run value alone.
TEST(ShellSavedState, ADamagedStoreKeepsWhatCanBeReadKeyByKey) {
    // `logged` is a piece of the expected log line; an empty one asks for the opposite, a read
    // that logs nothing about the saved state.
    struct Case {
        const char* name;
        json patch;   // merged into the full store; a null removes the key
        const char* logged;
        std::function<void(const TestGame&)> check;
    };
    const json r0 = record(false, 2, 3, 3);
    const std::vector<Case> cases = {
        {"valets as a word", {{"askValetCount", "twelve"}}, "\"askValetCount\" is not a whole number",
         [](const TestGame& h) {
             // The unreadable count goes back to 15, while the level next to it keeps its stored
             // 2.
             EXPECT_EQ(h.run.levelData.askValetCount, 15);
             EXPECT_EQ(h.run.levelData.currentLevelNum, 2);
         }},
        {"valets as a number in text", {{"askValetCount", "12"}}, "holds its number as text",
         [](const TestGame& h) { EXPECT_EQ(h.run.levelData.askValetCount, 12); }},
        {"valets negative", {{"askValetCount", -3}, {"valetUsedCount", -1}}, "",
         [](const TestGame& h) {
             // Negative counts are whole numbers and pass through unchanged, into memory and back
             // to the store. The current level is treated differently: it is brought into the
             // range of the levels, as the cases further down show.
             EXPECT_EQ(h.run.levelData.askValetCount, -3);
             EXPECT_EQ(h.run.flags.valetUsedCount, -1);
             EXPECT_EQ(h.store().flushed()["askValetCount"], -3);
         }},
        {"a flag as a number", {{"carNumberStatus", 1}, {"specialValet1PopUpShown", "yes"}},
         "\"carNumberStatus\" is not true or false",
         [](const TestGame& h) {
             // Neither 1 nor "yes" is taken for true, although a number written as text is
             // accepted for a count. Both flags fall to false, and userRated beside them keeps its
             // stored true.
             EXPECT_FALSE(h.run.levelData.carNumberStatus);
             EXPECT_FALSE(h.run.flags.specialValet1PopUpShown);
             EXPECT_TRUE(h.run.levelData.userRated);
         }},
        {"the current level beyond the last", {{"currentLevelNum", 999}}, "beyond the last level",
         [](const TestGame& h) { EXPECT_EQ(h.run.levelData.currentLevelNum, 3); }},
        {"the current level negative", {{"currentLevelNum", -4}}, "below 1",
         [](const TestGame& h) { EXPECT_EQ(h.run.levelData.currentLevelNum, 1); }},
        {"the current level lost", {{"currentLevelNum", nullptr}}, "\"currentLevelNum\" is missing",
         [](const TestGame& h) { EXPECT_EQ(h.run.levelData.currentLevelNum, 1); }},
        {"progress as text", {{"levelsCompleted", "all done"}}, "\"levelsCompleted\" is not a table",
         [](const TestGame& h) {
             // Without readable progress the lot looks as on a first run, first level open and the
             // next locked, and the 9 valets are unaffected.
             EXPECT_FALSE(h.run.levelData.getLockedState("starting", 0));
             EXPECT_TRUE(h.run.levelData.getLockedState("starting", 1));
             EXPECT_EQ(h.run.levelData.askValetCount, 9);
         }},
        {"a lot that is not a list", {{"levelsCompleted", {{"starting", 5}}}}, "is not a list",
         [](const TestGame& h) { EXPECT_EQ(h.run.levelData.levelsCompleted.at("starting").size(), 3u); }},
        {"progress shorter than the catalogue", {{"levelsCompleted", {{"starting", {r0}}}}}, "the rest start locked",
         [r0](const TestGame& h) {
             // Records that are simply absent at the end are filled in as locked, even right after
             // a won level. This differs from a damaged record with an open one behind it, which
             // is opened.
             EXPECT_EQ(h.run.levelData.levelsCompletedToJson()["starting"], (json{r0, record(true), record(true)}));
             EXPECT_EQ(h.store().flushed()["levelsCompleted"]["starting"][0], r0);
         }},
        {"progress longer than the catalogue",
         {{"levelsCompleted", {{"starting", {r0, record(false), record(false), record(false), record(true)}}}}}, "",
         [](const TestGame& h) {
             // Three levels in the catalogue but five records: the surplus is kept in memory and
             // written back, so progress on levels this catalogue lacks is not lost.
             EXPECT_EQ(h.run.levelData.levelsCompleted.at("starting").size(), 5u);
             EXPECT_EQ(h.store().flushed()["levelsCompleted"]["starting"].size(), 5u);
         }},
        {"an unreadable record before open ones", {{"levelsCompleted", {{"starting", {r0, "?", record(false)}}}}},
         "progress \"starting\"[1]: progress record is not an object",
         [](const TestGame& h) {
             EXPECT_FALSE(h.run.levelData.getLockedState("starting", 1)) << "a later level is open, so this one was";
             EXPECT_EQ(h.run.levelData.getLevelStars("starting", 0), 3);
         }},
        {"an unreadable last record", {{"levelsCompleted", {{"starting", {r0, record(false), {{"locked", "no"}}}}}}},
         "\"locked\" is not a boolean",
         [](const TestGame& h) { EXPECT_TRUE(h.run.levelData.getLockedState("starting", 2)); }},
        {"fields of the wrong kind",
         {{"levelsCompleted", {{"starting", {{{"locked", false}, {"moves", "2"}, {"best_moves", 3}, {"stars", true}}}}}}},
         "\"stars\" is not a whole number",
         [](const TestGame& h) {
             // Fields are judged one by one: the text "2" is read as 2, the stars given as true
             // fall to 0, and the lock state of the same record still counts.
             EXPECT_EQ(h.run.levelData.getMoves("starting", 0), 2);
             EXPECT_EQ(h.run.levelData.getLevelStars("starting", 0), 0);
             EXPECT_FALSE(h.run.levelData.getLockedState("starting", 0));
         }},
        {"progress as a bare list", {{"levelsCompleted", {r0, record(false)}}}, "is a bare list",
         [r0](const TestGame& h) {
             // A bare list is taken as the lot "starting", then filled up with a locked record to
             // the three levels of the catalogue.
             EXPECT_EQ(h.run.levelData.levelsCompletedToJson()["starting"], (json{r0, record(false), record(true)}));
         }},
        {"a lot the catalogue does not know",
         {{"levelsCompleted", {{"starting", {r0, record(false), record(true)}}, {"bonus", {record(false)}}}}}, "",
         [](const TestGame& h) { EXPECT_EQ(h.store().flushed()["levelsCompleted"]["bonus"].size(), 1u); }},
        {"the first-run marker lost", {{"previouslyViewed", nullptr}}, "read as a store made before",
         [](const TestGame& h) {
             // A missing marker alone must not make this a first run, which would overwrite the
             // progress. The store is read as usual and the marker is put back.
             EXPECT_EQ(h.run.levelData.currentLevelNum, 2);
             EXPECT_EQ(h.run.levelData.getLevelStars("starting", 0), 3);
             EXPECT_EQ(h.store().flushed()["previouslyViewed"], true);
         }},
        {"the version as a number", {{"versionNum", 1.4}}, "\"versionNum\" is not text",
         [](const TestGame& h) { EXPECT_EQ(h.store().flushed()["versionNum"], "1.4"); }},
    };
    for (const Case& c : cases) {
        json stored = fullStore();
        for (const auto& [key, value] : c.patch.items()) {
            // Null serves as the sign for removal, so this table cannot describe a store that
            // really holds a null.
            if (value.is_null()) {
                stored.erase(key);
            } else {
                stored[key] = value;
            }
        }
        TestGame h{{.levelFile = oneCarLevels(3), .savedStore = stored}};
        h.start();
        SCOPED_TRACE(c.name);
        // Stops the case here if the read did not take place, since all checks below look at what
        // it produced.
        ASSERT_TRUE(h.shell->savedStateHelper()->isRead());
        if (*c.logged) {
            EXPECT_TRUE(h.logged(c.logged));
        } else {
            EXPECT_FALSE(h.logged("saved state:"));
        }
        c.check(h);
        // The game plays on from there, as the intro's play would start it.
        h.shell->startLevel();
        EXPECT_NE(h.shell->gridGame(), nullptr);
    }
}

// The start-up write replaces the progress with whatever memory could make of it, so anything not
// understood would be gone after one launch. A full copy of the store has to be put aside before
// that write, and only in such cases.
TEST(ShellSavedState, ProgressInAShapeNotReadIsKeptBeforeTheFirstSave) {
    struct Case { const char* name; json progress; const char* logged; };
    const std::vector<Case> cases = {
        {"progress as a word", "all done", "\"levelsCompleted\" could not be read"},
        {"progress as a number", 30, "\"levelsCompleted\" could not be read"},
        {"a lot that is a number", {{"starting", 5}}, "the progress of lot \"starting\" could not be read"},
        {"a lot keyed by names", {{"starting", {{"first", record(false, 2, 3, 3)}}}}, "the progress of lot \"starting\""},
        {"records that are words", {{"starting", {record(false, 2, 3, 3), "won", "won"}}}, "2 entries of lot \"starting\" that are not records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json stored = fullStore();
        stored["levelsCompleted"] = c.progress;
        TestGame h{{.levelFile = oneCarLevels(3), .savedStore = stored}};
        h.start();
        ASSERT_TRUE(h.shell->savedStateHelper()->isRead());
        // Asserted, not just expected, because the next line takes the first element.
        ASSERT_EQ(h.store().kept().size(), 1u);
        EXPECT_EQ(h.store().kept()[0], stored) << "the copy is the store as read, before the start-up write";
        EXPECT_TRUE(h.logged(c.logged));
        EXPECT_TRUE(h.logged("kept as memory:Zembra.kept-1"));
        // The store itself goes on with the progress as it was understood; the original shape
        // survives in the copy.
        EXPECT_EQ(h.store().flushed()["levelsCompleted"], h.run.levelData.levelsCompletedToJson());
    }
    // Progress that reads whole needs no copy.
    TestGame h{{.levelFile = oneCarLevels(3), .savedStore = fullStore()}};
    // A copy made here as well would add one more at each ordinary start.
    h.start();
    EXPECT_TRUE(h.store().kept().empty());
}

// These shapes are unusual but complete, so they must be read in full, written back as a plain
// list, and leave no copy behind. The thirty records also outnumber the three levels of the
// catalogue and still have to survive.
TEST(ShellSavedState, ProgressKeyedByIndexOrSavedAsTextIsRead) {
    // Thirty won levels, as another build of the game may have kept them.
    json byIndex = json::object();
    json asList = json::array();
    for (int i = 0; i < 30; ++i) {
        // The JSON object sorts its keys as text, so "10" comes before "2"; a reader has to go by
        // the number in the key and not by the order it meets them in.
        byIndex[std::to_string(i)] = record(false, 2, 3, 3);
        asList.push_back(record(false, 2, 3, 3));
    }
    struct Case { const char* name; json progress; const char* logged; };
    const std::vector<Case> cases = {
        {"a lot keyed by index", {{"starting", byIndex}}, "an object keyed by level index"},
        {"the table as JSON text", json{{"starting", asList}}.dump(), "holds its table as JSON text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json stored = fullStore();
        stored["levelsCompleted"] = c.progress;
        TestGame h{{.levelFile = oneCarLevels(3), .savedStore = stored}};
        h.start();
        EXPECT_TRUE(h.logged(c.logged));
        ASSERT_EQ(h.run.levelData.levelsCompleted.at("starting").size(), 30u);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(h.run.levelData.getLevelStars("starting", i), 3) << i;
        EXPECT_EQ(h.store().flushed()["levelsCompleted"]["starting"], asList);
        EXPECT_TRUE(h.store().kept().empty());
    }
    // Keys out of order or with gaps still land at their index; a gap reads as a locked level.
    json stored = fullStore();
    // Index 1 has no key. It is filled in as locked and then opened, because index 2 behind it is
    // open.
    stored["levelsCompleted"] = {{"starting", {{"2", record(false, 1, 1, 1)}, {"0", record(false, 2, 3, 3)}}}};
    TestGame h{{.levelFile = oneCarLevels(3), .savedStore = stored}};
    h.start();
    EXPECT_EQ(h.run.levelData.getLevelStars("starting", 0), 3);
    EXPECT_FALSE(h.run.levelData.getLockedState("starting", 1)) << "a later level is open, so this one was";
    EXPECT_EQ(h.run.levelData.getLevelStars("starting", 2), 1);
}

// The lot has 320002 entries, two of them good. Reading has to keep those two, cut the lot to its
// upper limit and put the uncut store aside once, without a log line for each bad entry.
TEST(ShellSavedState, ThousandsOfUnreadableRecordsAreReadOnceEachAndLoggedInBrief) {
    json stored = fullStore();
    json lot = json::array({record(false, 2, 3, 3), record(false)});
    for (int i = 0; i < 320000; ++i) lot.push_back(nullptr);
    stored["levelsCompleted"] = {{"starting", lot}};
    TestGame h{{.levelFile = oneCarLevels(3), .savedStore = stored}};
    h.start();
    ASSERT_TRUE(h.shell->savedStateHelper()->isRead());
    // Only the records a lot can ever play are kept, and the file as read is kept aside first.
    EXPECT_EQ(h.run.levelData.levelsCompleted.at("starting").size(), LevelData::MAX_LEVELS);
    EXPECT_EQ(h.store().flushed()["levelsCompleted"]["starting"].size(), LevelData::MAX_LEVELS);
    EXPECT_EQ(h.store().kept().size(), 1u);
    EXPECT_EQ(h.run.levelData.getLevelStars("starting", 0), 3);
    EXPECT_FALSE(h.run.levelData.getLockedState("starting", 1));
    // A null record reads as locked, and with no open record behind it nothing opens it again.
    EXPECT_TRUE(h.run.levelData.getLockedState("starting", 2));
    EXPECT_TRUE(h.logged("more records with problems of the same kind"));
    // The opening bracket in the search text picks out lines about a single record, so the closing
    // line that sums up the rest is not counted. Ten such lines are the limit.
    std::size_t recordLines = 0;
    for (const std::string& line : h.platform.log().lines())
        if (line.find("saved state: progress \"starting\"[") != std::string::npos) ++recordLines;
    EXPECT_EQ(recordLines, 10u);
}

}  // namespace
}  // namespace zembra
