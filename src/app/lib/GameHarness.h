// A whole game on the headless platform, for the game tests and the level verifier: one clock, the frame loop, the
// shell on the stage and a level file given as text. The finger is moved in cells of the board
// on screen, one jump per frame, the way the scenario runner's `cells` command moves it.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app/lib/StageFinger.h"
#include "board/GridMC.h"
#include "board/RunState.h"
#include "runtime/GameSession.h"
#include "platform/headless/HeadlessPlatform.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameTicker.h"
#include "runtime/time/MainQueue.h"
#include "runtime/time/Timers.h"
#include "runtime/tween/Tweens.h"
#include "runtime/GameContext.h"
#include "shell/QVR_Stage.h"

namespace zembra {

class GameHarness {
public:
    using Cells = std::initializer_list<std::pair<int, int>>;

    // Runs the shell's start-up with this level file and, when level > 0, boots into that level
    // (the level is up when the constructor returns). With level 0 the start-up shows the splash,
    // which hands over to the intro screen 300 frames later.
    explicit GameHarness(const std::string& levelFile, int level = 1);
    ~GameHarness();

    void frames(int n);
    void advance(double ms);

    // The finger on a cell centre of the current board (stage coordinates underneath).
    void press(int col, int row);
    void moveTo(int col, int row);
    void release();
    // Press on the first cell, one frame per following cell, release on the last.
    void drag(Cells cells);
    // The same without the release.
    void touch(Cells cells);

    GridMC& board() const;
    bool hasBoard() const { return shell->gridGame() != nullptr; }
    nlohmann::json car(const std::string& color) const;
    // Lines of the call record that start with the prefix.
    std::size_t calls(const std::string& prefix) const { return platform.recorder().count(prefix); }

    // The run's catalogue, flags and sound: first, so it outlives the shell, which the stage
    // may still hold when a failed start-up leaves the harness unfinished.
    RunState run;
    // The runtime of the run, with the frame loop the app itself uses.
    GameSession session;
    Clock& clock;
    MainQueue& queue;
    HeadlessPlatform platform;
    Stage& stage;
    Timers& timers;
    Tweens& tweens;
    FrameTicker& ticker;
    GameContext context;
    std::shared_ptr<QVR_Stage> shell;
    StageFinger finger{stage, clock};

private:
    Point at(int col, int row) const;
};

// A level file with one level per record text, named so that they play in the given order.
std::string levelFile(std::initializer_list<std::string> levels, const std::string& speeds = "{}");

}  // namespace zembra
