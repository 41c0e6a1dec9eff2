// A whole game on the headless platform for the tests and the level verifier: the scenario
// runner's own host (HeadlessHost), so a test plays the very game a script plays, and a script
// can run on it too (host). The game is built but not yet on the stage, so a test can arrange the
// store, the level file and the screen before start() runs the start-up; the level file comes
// from memory and can be held back and handed over later, as a slow read would, and the stores
// are kept in memory and record when they are opened. The finger moves in cells of the board on
// screen, one jump per frame, the way the runner's `cells` command moves it.
#pragma once

#include <concepts>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/HeadlessHost.h"
#include "app/lib/ShellRoot.h"
#include "app/lib/StageFinger.h"
#include "app/testing/HeldFileReader.h"
#include "board/GridMC.h"
#include "board/RunState.h"
#include "platform/headless/HeadlessPlatform.h"
#include "runtime/GameContext.h"
#include "runtime/GameSession.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameTicker.h"
#include "runtime/time/MainQueue.h"
#include "runtime/time/Timers.h"
#include "runtime/tween/Tweens.h"
#include "shell/QVR_Stage.h"

namespace zembra {

class TestGame {
public:
    using Cells = std::initializer_list<std::pair<int, int>>;

    struct Setup {
        // The level file's text; none means no such file.
        std::optional<std::string> levelFile;
        // Keep the read until answerLevelFile().
        bool holdLevelFile = false;
        // What an earlier run left in the "Zembra" store; null for a first run.
        nlohmann::json savedStore;
        // Boot into this level instead of the splash.
        std::optional<int> bootLevel;
        ScreenMetrics screen;
        // An edition without servers.
        bool serverless = false;
    };

    // Built, not started.
    explicit TestGame(Setup setup);
    // Built and started with this level file and, when level > 0, in that level (up when the
    // constructor returns); with level 0 the start-up shows the splash, which hands over to the
    // intro 300 frames later. Throws when the game refuses the level file.
    // (A template, so that a braced Setup never reads as a level file's text.)
    template <typename Text>
        requires std::convertible_to<const Text&, std::string>
    explicit TestGame(const Text& levelFile, int level = 1) : TestGame(std::string(levelFile), level, StartNow{}) {}
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    // Puts the shell on the stage: start-up runs. drain delivers what start-up asked for that
    // answers at once (the level file unless held).
    void start(bool drain = true);
    void answerLevelFile();

    void frames(int n);
    void advance(double ms);

    // Press and release at the centre of the object at the path under the shell's root.
    void tap(const std::string& path);
    // From the intro to the player's current level as a player goes: play, the main menu's play,
    // the first play's help pages closed, then the level as the map's tile starts it.
    void playFromTheIntro();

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

    HeadlessLocalStore& store() const { return *platform.stores().store(QVR_Stage::STORE_NAME); }
    const std::vector<std::string>& calls() const { return platform.recorder().lines(); }
    // Lines of the call record that start with the prefix.
    std::size_t calls(const std::string& prefix) const { return platform.recorder().count(prefix); }
    bool logged(const std::string& text) const { return platform.log().contains(text); }

    Setup setup;
    std::shared_ptr<HeldFileReader> heldFile;
    // The scenario runner's host, with the runtime of the run and the frame loop the app uses.
    HeadlessHost host;
    GameSession& session;
    Clock& clock;
    MainQueue& queue;
    HeadlessPlatform& platform;
    Stage& stage;
    Timers& timers;
    Tweens& tweens;
    FrameTicker& ticker;
    // The app's root: the shell with its context and the run's catalogue, flags and sound.
    ShellRoot& root;
    RunState& run;
    GameContext& context;
    std::shared_ptr<QVR_Stage> shell;
    StageFinger finger{stage, clock};

private:
    struct StartNow {};
    TestGame(const std::string& levelFile, int level, StartNow);
    HeadlessHost::Fitting fitting();
    ShellRoot& buildRoot();
    Point at(int col, int row) const;
};

// A level file with one level per record text, named so that they play in the given order.
std::string levelFile(std::initializer_list<std::string> levels, const std::string& speeds = "{}");

}  // namespace zembra
