// The navigation bar under the board on a small fake of the level flow and a fake board: no
// shell, no game. The bar sees the board only through what screens may do to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../game/Levels.h"
#include "board/BoardControls.h"
#include "board/RunState.h"
#include "platform/headless/HeadlessPlatform.h"
#include "runtime/GameContext.h"
#include "runtime/GameSession.h"
#include "runtime/display/EventType.h"
#include "screens/LevelHost.h"
#include "screens/Navigation.h"

namespace zembra {
namespace {

// Records what the bar asks of it.
struct FakeBoard : BoardControls {
    int level = 1;
    bool shown = true;
    std::vector<std::string> calls;
    Signal<bool> paused;

    int boardLevelNum() const override { return level; }
    void setBoardShown(bool on) override { shown = on; }
    Signal<bool>& pauseSignal() override { return paused; }
    void unPauseGame() override { calls.push_back("unpause"); }
    void resetGame(Event*) override { calls.push_back("replay"); }
    void onAskValet(Event*) override { calls.push_back("valet"); }
    void onPrevLevel(Event*) override { calls.push_back("prev"); }
    void onNextLevel(Event*) override { calls.push_back("next"); }
    void onMainMenu(Event*) override { calls.push_back("menu"); }
    void onLevelSelection(Event*) override { calls.push_back("map"); }
    void showStore() override { calls.push_back("store"); }
    void resumeFromStore() override { calls.push_back("resume"); }
    void handleSpecialValet() override { calls.push_back("tip"); }
};

// The level flow with the fake board on screen, or none.
struct FakeLevels : LevelHost {
    // Null stands for no board on screen; tests swap or clear it while the bar is up.
    std::shared_ptr<FakeBoard> onScreen = std::make_shared<FakeBoard>();
    std::vector<std::string> calls;
    std::string problem;

    void startLevel() override { calls.push_back("start"); }
    void showNextLevel() override { calls.push_back("next level"); }
    void showPrevLevel() override { calls.push_back("previous level"); }
    void startLevelTransition() override { calls.push_back("transition"); }
    LevelFile levelFileState() const override { return LevelFile::LOADED; }
    const std::string& levelFileProblem() const override { return problem; }
    std::shared_ptr<BoardControls> board() const override { return onScreen; }
};

// Builds a level file with the keys lot_starting_1 to lot_starting_3, all holding the same one-car
// level. A comma goes before each entry but the first, and the final braces close "levels" and the
// whole object.
std::string threeLevels() {
    std::string text = R"({"speeds": {"RED": 2}, "levels": {)";
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) text += ", ";
        text += "\"lot_starting_" + std::to_string(i) + "\": " + fixtures::oneCar(3);
    }
    return text + "}}";
}

// Sends the click straight to the button instead of pressing at a place on the stage, so a test
// needs no layout.
void touch(DisplayObject& button) {
    Event click(EventType::CLICK);
    button.dispatchEvent(click);
}

struct NavigationBar : ::testing::Test {
    GameSession session;
    // Runs on the session's own clock and queue, so the platform and the frame loop share one
    // time.
    HeadlessPlatform platform{session.clock(), session.queue()};
    GameContext context{*session.stage(), session.clock(), session.timers(), session.tweens(), platform.services(),
                        session.queue()};
    RunState run;
    FakeLevels levels;
    std::shared_ptr<Navigation> bar;

    void SetUp() override {
        ASSERT_TRUE(run.levelData.loadDataFromString(threeLevels()));
        // Must match the middle part of the level keys, "lot_starting_N", and the name
        // unlockUpTo() looks progress up by.
        run.levelData.currentLotMode = "starting";
        // Comes after the level file is loaded, and before any test changes a lock through
        // findProgress().
        run.levelData.createLevelCompletedArray();
    }
    // Levels 1..n open (record n - 1 is level n's).
    void unlockUpTo(int n) {
        // n must stay within the three loaded levels, because the record found is dereferenced
        // directly.
        for (int i = 0; i < n; ++i) run.levelData.findProgress("starting", i)->locked = false;
    }
    // On stage, past its first frame, when it wires its buttons.
    void showBar() {
        bar = std::make_shared<Navigation>(context, run, levels);
        session.stage()->addChild(bar);
        session.runFrames(2);
        ASSERT_TRUE(bar->isWired());
    }
};

// Both arrows are touched in every row, the previous one first, and the board's record shows which
// of them acted. On level 2 with three levels open that gives "prev", "next"; on level 3 only
// "prev", since no fourth level exists. Level 0 is not in the catalogue, so neither arrow acts
// even with every level open.
TEST_F(NavigationBar, TheArrowsOpenForTheBoardsLevelAndMoveTheBoardOnlyWhenOpen) {
    struct Case {
        const char* what;
        int boardLevel;
        int openUpTo;
        std::vector<std::string> afterBothArrows;
    };
    const std::vector<Case> cases = {
        {"first level, second locked", 1, 1, {}},
        {"first level, second open", 1, 2, {"next"}},
        {"middle level, last locked", 2, 2, {"prev"}},
        {"middle level, last open", 2, 3, {"prev", "next"}},
        {"last level: no next", 3, 3, {"prev"}},
        {"a lot from outside the catalogue has no neighbours", 0, 3, {}},
    };
    for (const Case& c : cases) {
        // Done before the bar is built, so the bar finds the row's locks in place when it first
        // sets its arrows.
        unlockUpTo(c.openUpTo);
        // A new board for each row starts with an empty record, so calls from earlier rows cannot
        // mix in.
        levels.onScreen = std::make_shared<FakeBoard>();
        levels.onScreen->level = c.boardLevel;
        showBar();
        EXPECT_EQ(bar->prevBtn().mouseEnabled, c.boardLevel > 1) << c.what;
        touch(bar->prevBtn());
        touch(bar->nextBtn());
        EXPECT_EQ(levels.onScreen->calls, c.afterBothArrows) << c.what;
        // Takes this row's bar off the shared stage before the next row puts up its own.
        bar->parent()->removeChild(bar);
        run.levelData.createLevelCompletedArray();
    }
}

TEST_F(NavigationBar, AnArrowOpensWhenTheBoardAsksAgainAfterAWin) {
    levels.onScreen->level = 1;
    showBar();
    touch(bar->nextBtn());
    EXPECT_TRUE(levels.onScreen->calls.empty()) << "level 2 is locked";
    unlockUpTo(2);
    // The test makes this call in the board's place, since the fake board does not know the bar.
    // The lock was lifted after the bar had set its arrows, so it has to look at the progress
    // again.
    bar->updateNavigation();
    touch(bar->nextBtn());
    EXPECT_EQ(levels.onScreen->calls, std::vector<std::string>{"next"});
}

TEST_F(NavigationBar, ReplayAndValetReachTheBoardOnScreenAndNothingOnceItIsGone) {
    // With level 2 on the board and all three levels open, both arrows are usable. Their silence
    // later on therefore comes from the missing board and not from a lock.
    unlockUpTo(3);
    levels.onScreen->level = 2;
    showBar();
    touch(bar->resetBtn());
    touch(bar->mcValet());
    // Holds the old board after onScreen is cleared, so its record can still be read.
    const auto first = levels.onScreen;
    EXPECT_EQ(first->calls, (std::vector<std::string>{"replay", "valet"}));

    // The board went (the player left for the map) while the bar is still up.
    levels.onScreen = nullptr;
    // The bar has to ask the level flow for the board at each click; a pointer kept from earlier
    // would still reach the old one.
    for (Clip* button : {&bar->resetBtn(), &bar->mcValet(), &bar->prevBtn(), &bar->nextBtn()}) touch(*button);
    EXPECT_EQ(first->calls.size(), 2u) << "a left-over bar acts on no board";

    // Removed, the bar lets its buttons go: a new board hears nothing from them.
    levels.onScreen = std::make_shared<FakeBoard>();
    bar->parent()->removeChild(bar);
    touch(bar->resetBtn());
    EXPECT_TRUE(levels.onScreen->calls.empty());
    EXPECT_TRUE(levels.calls.empty()) << "the bar starts no level itself";
}

}  // namespace
}  // namespace zembra
