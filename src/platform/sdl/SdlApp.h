// The desktop loop: each iteration hands the real time that passed to the game (which runs it as
// fixed 60 fps frames through its FrameTicker), then draws the stage and presents. Input becomes
// Stage pointer events in stage coordinates (letterbox and HiDPI scale removed): the mouse's
// left button, and touches, each finger its own pointer; the mouse wheel goes to Stage::wheel. Escape and the device back key call
// onBack; losing focus or being minimised calls onDeactivate, getting it back onActivate;
// F11 and Alt+Enter toggle full screen.
//
// Pacing: a vsync'd present already waits for the display; otherwise (or on a faster display)
// the loop sleeps until the next 1/60 s, and while the window is hidden it wakes ten times a
// second, so it never spins.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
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
        std::function<void()> onActivate;
        std::function<void()> onDeactivate;
        // The window was closed; the loop ends after this returns.
        std::function<void()> onQuit;
        // After the frame is drawn and before it is presented (screenshots).
        std::function<void()> afterRender;
    };

    static constexpr double FRAME_MS = 1000.0 / 60;
    // A longer pause (a debugger, a dragged window) is handed on as this much.
    static constexpr double MAX_STEP_MS = 250;
    static constexpr Uint32 HIDDEN_WAIT_MS = 100;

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
    // Window coordinates to stage coordinates.
    Point windowToStage(double x, double y) const;

private:
    void setActive(bool on);
    void render();
    // A small pointer id for a finger: the lowest one not held by another finger.
    int pointerFor(SDL_FingerID finger);

    SdlWindow& window_;
    SdlRenderer& renderer_;
    std::shared_ptr<Stage> stage_;
    Hooks hooks_;
    LogSink log_;
    bool running_ = true;
    bool active_ = true;
    bool shown_ = true;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace zembra
