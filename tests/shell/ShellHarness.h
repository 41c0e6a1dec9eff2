// The game's shell on the headless platform, for the shell's own tests: one clock and frame
// loop, the shell built but not yet on the stage, so a test can arrange the store, the level file
// and the screen before start() runs the start-up. The level file can be held back and handed
// over later, as a slow read would, and the stores record when they are opened.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/GameSession.h"
#include "platform/headless/HeadlessPlatform.h"
#include "runtime/display/Stage.h"
#include "runtime/services/FileReader.h"
#include "runtime/services/LocalStore.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameTicker.h"
#include "runtime/time/MainQueue.h"
#include "runtime/time/Timers.h"
#include "runtime/tween/Tweens.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "shell/QVR_Stage.h"

namespace zembra {

// A packaged-file reader that keeps the request until the test answers it.
class HeldFileReader : public FileReader {
public:
    explicit HeldFileReader(std::shared_ptr<CallRecorder> recorder) : recorder_(std::move(recorder)) {}
    void readPackagedFile(const std::string& name,
                          std::function<void(bool, const std::string&, const std::string&)> done) override {
        recorder_->record("files.read", name);
        done_ = std::move(done);
    }
    bool asked() const { return static_cast<bool>(done_); }
    // Answers the request (once).
    void answer(bool ok, const std::string& text, const std::string& error = "");

private:
    std::shared_ptr<CallRecorder> recorder_;
    std::function<void(bool, const std::string&, const std::string&)> done_;
};

// The platform's stores, with each open written to the call record.
class RecordingStores : public LocalStores {
public:
    RecordingStores(std::shared_ptr<HeadlessLocalStores> stores, std::shared_ptr<CallRecorder> recorder)
        : stores_(std::move(stores)), recorder_(std::move(recorder)) {}
    std::shared_ptr<LocalStore> open(const std::string& name) override {
        recorder_->record("stores.open", name);
        return stores_->open(name);
    }

private:
    std::shared_ptr<HeadlessLocalStores> stores_;
    std::shared_ptr<CallRecorder> recorder_;
};

class ShellHarness {
public:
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

    explicit ShellHarness(Setup setup);
    ~ShellHarness();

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

    HeadlessLocalStore& store() const { return *platform.stores().store(QVR_Stage::STORE_NAME); }
    const std::vector<std::string>& calls() const { return platform.recorder().lines(); }
    std::size_t calls(const std::string& prefix) const { return platform.recorder().count(prefix); }
    bool logged(const std::string& text) const { return platform.log().contains(text); }

    Setup setup;
    // The run's catalogue, flags and sound: before the session, so it outlives the shell the
    // stage holds.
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
    std::shared_ptr<HeldFileReader> heldFile;
    GameContext context;
    std::shared_ptr<QVR_Stage> shell;

private:
    static HeadlessPlatform::Options platformOptions(const Setup& setup);
    Services servicesFor(const Setup& setup);
};

// A level file of `count` copies of the one-car level: the red car on (1, 3) drives along row 3
// into its spot at (5, 3) with a budget of 3.
std::string oneCarLevels(int count);
// The cells of the winning drag of that level.
inline constexpr std::pair<int, int> ONE_CAR_WIN[] = {{1, 3}, {2, 3}, {3, 3}, {4, 3}};

}  // namespace zembra
