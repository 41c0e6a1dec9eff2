// A board on a fake host, for board tests: a headless session and platform, the host, and a
// fresh board started on level 1 of the level text a test loads.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "board/FakeBoardHost.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "runtime/GameContext.h"
#include "runtime/GameSession.h"

namespace zembra {

class BoardTestBed : public ::testing::Test {
protected:
    GameSession session;
    HeadlessPlatform platform{session.clock(), session.queue()};
    GameContext context{*session.stage(), session.clock(), session.timers(), session.tweens(), platform.services(),
                        session.queue()};
    FakeBoardHost host;
    std::shared_ptr<GridMC> board;

    // Loads the level text and starts its level 1.
    void start(const char* levelText) {
        ASSERT_TRUE(host.run.levelData.loadDataFromString(levelText));
        freshBoard();
    }
    // A level start: a new board, as the shell makes for each.
    void freshBoard() {
        if (board) board->destroy();
        session.stage()->removeChildren();
        board = GridMC::create(context, host);
        session.stage()->addChild(board);
        board->initLevel("starting", 1);
    }
    void TearDown() override {
        if (board) board->destroy();
        session.stage()->removeChildren();
    }
};

}  // namespace zembra
