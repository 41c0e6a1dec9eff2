// The desktop loop: each iteration hands the real time that passed to the game (which runs it as
// fixed 60 fps frames through its FrameTicker), then draws the stage and presents. Input becomes
// Stage pointer events in stage coordinates (letterbox and HiDPI scale removed): the mouse's
// left button, and touches, each finger its own pointer; the mouse wheel goes to Stage::wheel. Escape and the device back key call
// onBack (Escape first to onNavKey, for the board's cursor); Tab, Shift+Tab, the arrows, Enter
// and Space go to onNavKey (the arrows and Tab repeat while held); losing focus or being minimised calls onDeactivate, getting it back onActivate;
// F11 and Alt+Enter toggle full screen.
//
// Pacing: a vsync'd present already waits for the display; otherwise (or on a faster display)
// the loop sleeps until the next 1/60 s, and while the window is hidden it wakes ten times a
// second, so it never spins.
//
// Idle: a frame is drawn and presented only when the stage would look different from the last
// one presented (or the window needs repainting), and then, on the software renderer, only the
// part of it that changed is redrawn. When the game says it has nothing to do for a
// while (Hooks::idleMs), the loop sleeps in SDL_WaitEventTimeout until an event, a worker's
// wake-up (wakeUp()) or the game's next timer, and hands the time slept to Hooks::skipIdle
// instead of running empty frames; vsync alone would still redraw 60 times a second.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/display/NavKey.h"
#include "runtime/services/Clipboard.h"
#include "runtime/services/TextInput.h"
#include "runtime/display/Stage.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class SdlApp {
public:
    struct Hooks {
        // Real milliseconds since the previous iteration, at most MAX_STEP_MS. Usually
        // [&](double ms) { ticker.advanceRealTime(ms); }.
        std::function<void(double elapsedMs)> advance;
        std::function<void()> onBack;
        // The game's desktop keys, without Ctrl or Alt: "mute" (M), "pause" (P, Space),
        // "colourAid" (C).
        std::function<void(const std::string& key)> onKey;
        // The keys of the focus: Tab, Shift+Tab, the arrows, Enter, Space, Escape. True when the
        // game used it; Escape unused goes on to onBack, Space unused to onKey("pause").
        std::function<bool(NavKey key)> onNavKey;
        std::function<void()> onActivate;
        std::function<void()> onDeactivate;
        // The window was closed; the loop ends after this returns.
        std::function<void()> onQuit;
        // After the frame is drawn and before it is presented (screenshots).
        std::function<void()> afterRender;
        // How long the game can go without a frame: 0 while it has work every frame, else the
        // milliseconds to its next timer (infinity: only input). Unset: every frame runs.
        std::function<double()> idleMs;
        // Time slept while the game was idle: move its clock on without running frames.
        std::function<void(double ms)> skipIdle;
        // While a field listens, typed text, Backspace, Enter and Ctrl+V (from the clipboard)
        // go to it, and the game's letter keys stay quiet.
        TextInput* textInput = nullptr;
        Clipboard* clipboard = nullptr;
    };

    static constexpr double FRAME_MS = 1000.0 / 60;
    // The focus key an unmodified key press is (Shift turns Tab back); none for other keys.
    static std::optional<NavKey> navKeyOf(SDL_Keycode key, bool shift);
    // A longer pause (a debugger, a dragged window) is handed on as this much.
    static constexpr double MAX_STEP_MS = 250;
    static constexpr Uint32 HIDDEN_WAIT_MS = 100;
    // The longest idle sleep: wall-clock work of the platform (a due notification) still gets a
    // frame now and then.
    static constexpr double MAX_IDLE_WAIT_MS = 1000;

    SdlApp(SdlWindow& window, SdlRenderer& renderer, std::shared_ptr<Stage> stage, Hooks hooks, LogSink log = {});

    // Runs until quit() is called or the window closes.
    void run();
    void quit() { running_ = false; }
    bool running() const { return running_; }

    // One iteration with a given elapsed time: pending events, advance, draw, present.
    void iterate(double elapsedMs);
    // Handles one event as the loop would (tests feed synthetic ones).
    void handleEvent(const SDL_Event& event);

    bool active() const { return active_; }
    // The next iteration draws and presents whatever the stage shows.
    void requestRedraw() { redraw_ = true; }
    // Frames presented so far, and iterations that ran but presented nothing.
    std::uint64_t presentedFrames() const { return presented_; }
    std::uint64_t skippedPresents() const { return skipped_; }
    // Wall time of the loop's iterations (events, game frames, drawing and present), for the
    // diagnostic line at the end of a run: the slowest one, and how many went over a frame.
    struct FrameTimes {
        double worstMs = 0;
        std::uint64_t worstIteration = 0;   // counted from 1
        std::uint64_t iterations = 0;
        std::uint64_t overFrame = 0;
        double totalMs = 0;
        double drawingMs = 0;   // drawing and presenting, over the frames presented
        // The first iterations over SLOW_MS, split into the game's part (events and its frame)
        // and the drawing, to tell which of them a spike came from.
        struct Slow {
            std::uint64_t iteration = 0;
            double atMs = 0;   // since the loop started
            double gameMs = 0, drawMs = 0;
        };
        static constexpr double SLOW_MS = 8;
        static constexpr std::size_t MAX_SLOW = 12;
        std::vector<Slow> slow;
    };
    const FrameTimes& frameTimes() const { return times_; }
    // Safe from any thread: wakes the loop from an idle sleep (a worker posted a completion).
    static void wakeUp();
    // Window coordinates to stage coordinates.
    Point windowToStage(double x, double y) const;
    // The game comes to the front or goes behind (the window's own events call it too; a
    // browser's hidden tab gets no events until it is shown again).
    void setActive(bool on);

private:
    void render();
    // How long the loop may sleep before the next iteration: 0 when a frame is due now.
    double idleWaitMs() const;
    // A small pointer id for a finger: the lowest one not held by another finger.
    int pointerFor(SDL_FingerID finger);

    SdlWindow& window_;
    SdlRenderer& renderer_;
    std::shared_ptr<Stage> stage_;
    Hooks hooks_;
    LogSink log_;
    FrameTimes times_;
    double iterationDrawMs_ = 0;   // drawing and presenting in the iteration running
    // The window's pixels are not those of the last frame: the next one is drawn whole.
    bool repaintAll_ = true;
    bool running_ = true;
    bool active_ = true;
    bool shown_ = true;
    bool redraw_ = true;
    std::uint64_t presentedSignature_ = 0;
    std::uint64_t presented_ = 0;
    std::uint64_t skipped_ = 0;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace zembra
