// The screen manager around the levels: what clearAllScreens removes and in which order, and
// which level starts log their start event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/TestGame.h"
#include "shell/OneCarLevels.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"

namespace zembra {
namespace {

TEST(ShellScreens, ClearAllScreensClearsInItsOrderAndLeavesTheBoardTheBackdropsAndTheOverlays) {
    const std::vector<std::string> order = {
        "introScreen", "gameModeScreen", "levelMapScreen", "setting", "splashScreen", "store", "helpScreen",
        "levelLosePopUp", "levelWin", "pauseMenu", "valetBar", "helpScreen2", "hud", "navigation",
        "askStorePopUp", "specialValet1BeginPopUp", "specialValet2BeginPopUp", "specialValetEndPopUp"};
    std::vector<std::string> removed;   // outlives the harness, whose end removes the rest
    TestGame h{{.levelFile = oneCarLevels(2), .bootLevel = 1}};
    // The factory runs later than this call, when the shell shows the slot, so it keeps its own
    // copy of the name and shares only the list.
    const auto standIn = [&removed](const std::string& slot, QVR_Stage::Layer layer, QVR_Stage& shell) {
        shell.registerScreen(slot, layer, [&removed, slot] {
            auto object = std::make_shared<Container>();
            object->addEventListener(EventType::REMOVED_FROM_STAGE, [&removed, slot](Event& e) {
                if (e.target() == e.currentTarget()) removed.push_back(slot);
            });
            return object;
        });
    };
    // Every screen of the list as a stand-in (the real ones of the shell among them), the
    // order they are shown in scrambled.
    for (const std::string& slot : order) standIn(slot, QVR_Stage::Layer::GAME, *h.shell);
    // The backdrop reports its removal too but is missing from `order`, so a clear that took it
    // away would break the comparison below.
    standIn(QVR_Stage::GAME_BG_SLOT, QVR_Stage::Layer::BACKDROP, *h.shell);
    h.start();
    ASSERT_NE(h.shell->gridGame(), nullptr);
    // Shown in exactly the reverse of the expected order: a clear that simply followed the order
    // of showing would give the list backwards and fail.
    for (auto it = order.rbegin(); it != order.rend(); ++it) h.shell->showScreen(*it);
    h.shell->showScreen(QVR_Stage::GAME_BG_SLOT);
    h.shell->registerScreen(QVR_Stage::LOADING_SLOT, QVR_Stage::Layer::OVERLAY, [] { return std::make_shared<Container>(); });
    h.shell->showLoadingScreen();
    h.shell->startFlashing();
    // Drops whatever left the stage during start-up or while the screens were shown, so that the
    // list holds the work of the next call alone.
    removed.clear();

    h.shell->clearAllScreens();
    EXPECT_EQ(removed, order);
    for (const std::string& slot : order) EXPECT_EQ(h.shell->screen(slot), nullptr) << slot;
    EXPECT_NE(h.shell->gridGame(), nullptr);
    EXPECT_EQ(h.shell->bg().parent(), &h.shell->gameClip());
    EXPECT_EQ(h.shell->shownScreens(), (std::vector<std::string>{QVR_Stage::FLASH_SLOT, QVR_Stage::GAME_BG_SLOT,
                                                                  QVR_Stage::LOADING_SLOT}));
}

// Level 6 goes with offer 1 and level 19 with offer 2. The crossed flags show that each level
// looks at its own one: level 6 with just offer 2 seen still holds the event back, with offer 1
// seen it logs it. Levels 7 and 20 log it with an offer still unseen.
TEST(ShellLevels, TheStartEventIsHeldBackOnlyWhileTheOfferOfThatLevelIsUp) {
    // shown1/shown2: the offer was already shown in an earlier run, so this start opens none.
    struct Case { int level; bool shown1; bool shown2; bool logged; };
    for (const Case& c : {Case{6, false, true, false}, Case{6, true, false, true}, Case{19, true, false, false},
                          Case{19, false, true, true}, Case{20, true, false, true}, Case{7, false, false, true}}) {
        TestGame h{{.levelFile = oneCarLevels(20)}};
        h.start();
        h.run.flags.specialValet1PopUpShown = c.shown1;
        h.run.flags.specialValet2PopUpShown = c.shown2;
        h.run.levelData.currentLevelNum = c.level;
        h.shell->showNextLevel();
        const std::string name = "level " + std::to_string(c.level) + (c.shown1 ? ", offer 1 seen" : "") +
                                 (c.shown2 ? ", offer 2 seen" : "");
        EXPECT_EQ(h.platform.analytics().count("Start Level " + std::to_string(c.level)), c.logged ? 1u : 0u) << name;
        // The play is counted even where the start event is held back.
        EXPECT_EQ(h.platform.analytics().count("PlayCount"), 1u) << name;
    }
}

// Both requests arrive while no level data exists. Level 3 replaces level 4, and the single
// PlayCount shows that the earlier request was dropped, not played first.
TEST(ShellLevels, AnyLevelStartBeforeTheLevelFileWaitsAndTheLastOneAskedForWins) {
    TestGame h{{.levelFile = oneCarLevels(5), .holdLevelFile = true}};
    h.start();
    h.run.levelData.currentLevelNum = 4;
    h.shell->showNextLevel();
    h.shell->bootLevel(3);
    EXPECT_EQ(h.shell->gridGame(), nullptr);
    EXPECT_TRUE(h.shell->isScreenShown(QVR_Stage::LOADING_SLOT));
    h.answerLevelFile();
    ASSERT_NE(h.shell->gridGame(), nullptr);
    EXPECT_EQ(h.shell->gridGame()->currentLevelNum, 3);
    EXPECT_EQ(h.platform.analytics().count("PlayCount"), 1u);
}

}  // namespace
}  // namespace zembra
