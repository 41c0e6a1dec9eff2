// The scenario runner's host fitted for a program that plays in-process (the tests' TestGame):
// the level file from memory, the stores kept in memory with no data folder made, and a script
// played on it as on the headless game, seeing the same game the test sees.
#include <gtest/gtest.h>

#include <sstream>

#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"
#include "app/testing/TestGame.h"
#include "shell/OneCarLevels.h"

namespace zembra {
namespace {

TEST(FittedHost, AScriptPlaysOnTheTestGameAndItsStateShowsTheStoresKeptInMemory) {
    TestGame game{{.levelFile = oneCarLevels(2), .bootLevel = 1}};
    game.start();
    EXPECT_TRUE(game.host.dataDir().empty()) << "stores kept in memory need no data folder";

    const ScriptParseResult script = parseScript(
        "advance 100\n"
        "expect /board/gameMoveCounter 3\n"
        "expect /stores/Zembra/levelsCompleted/starting/1/locked true\n"
        "cells 1 3 2 3 3 3 4 3\n"
        "wait /board/cars/RED/targetReached true 5000\n"
        "wait /shell/screens/levelWin true 3000\n"
        "expect /stores/Zembra/levelsCompleted/starting/0/stars 3\n"
        "expect /stores/Zembra/levelsCompleted/starting/1/locked false\n");
    ASSERT_TRUE(script.ok()) << script.error;
    std::ostringstream out, err;
    EXPECT_EQ(ScenarioRunner(game.host, out, err).run(script.commands, "fitted"), ScenarioRunner::EXIT_OK) << err.str();

    // The script's game is the test's: the win is in the store the test holds and in its run.
    EXPECT_EQ(game.store().get("levelsCompleted")["starting"][0]["stars"], 3);
    EXPECT_GT(game.run.levelData.getLevelStars(game.run.levelData.currentLotMode, 0), 0);
    EXPECT_GT(game.calls("stores.open"), 0u) << "the stores the script read record their opening";
}

}  // namespace
}  // namespace zembra
