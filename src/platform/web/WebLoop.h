// The browser's frame loop: the browser calls back once per display frame (requestAnimationFrame);
// each call hands the real time that passed to the SDL loop's iterate (events, the game's frames,
// drawing only what changed). While the game has nothing to do (idleMs) the calls return at once
// until input arrives, the game's next timer is due or a second has passed, and the time slept
// goes to skipIdle, as the desktop's idle sleep does. A hidden tab gets no calls at all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/sdl/SdlApp.h"

namespace zembra {

class WebLoop {
public:
    struct Hooks {
        // How long the game can go without a frame (see SdlApp::Hooks::idleMs).
        std::function<double()> idleMs;
        std::function<void(double ms)> skipIdle;
        // Once per iteration that ran, before it (the page's own per-frame work).
        std::function<void()> beforeFrame;
    };

    WebLoop(SdlApp& app, Hooks hooks);

    // Hands the loop to the browser; returns at once (the page keeps running).
    void start();
    // The next browser frame runs an iteration even when idle.
    void wake() { sleeping_ = false; }

    // One browser frame at time nowMs (tests and the page's callback).
    void tick(double nowMs);

    // Browser frames that ran an iteration, and the milliseconds spent in them, since the start.
    std::uint64_t iterations() const { return iterations_; }
    double workMs() const { return workMs_; }
    // The longest of the last RECENT iterations (what a tool watching a stretch of play samples).
    double longestRecentMs() const;
    static constexpr std::size_t RECENT = 30;

private:
    SdlApp& app_;
    Hooks hooks_;
    double last_ = -1;
    bool sleeping_ = false;
    double wakeAt_ = 0;
    std::uint64_t iterations_ = 0;
    double workMs_ = 0;
    std::array<double, RECENT> recent_{};
};

}  // namespace zembra
