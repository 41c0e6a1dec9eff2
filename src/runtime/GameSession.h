// One run of the game's runtime: the clock, the frame ticker, timers, tweens, the main-thread
// queue and the stage, wired in the order a frame needs them. The window and the scenario
// runner each own one session and differ only in how they push time in and what platform
// fills the services.
#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Stage.h"
#include "runtime/services/Services.h"
#include "runtime/time/Clock.h"
#include "runtime/time/FrameTicker.h"
#include "runtime/time/MainQueue.h"
#include "runtime/time/Timers.h"
#include "runtime/tween/Tweens.h"

namespace zembra {

class GameSession {
public:
    GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    // Sends the runtime's refusals (bad delays, unknown labels) to the diagnostic log.
    void setLog(std::shared_ptr<Log> log);
    // Extra per-frame work of the platform, run after the queue is drained and before timers.
    void setPlatformFrame(std::function<void()> fn) { platformFrame_ = std::move(fn); }

    Clock& clock() { return clock_; }
    MainQueue& queue() { return queue_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    FrameTicker& ticker() { return ticker_; }
    const std::shared_ptr<Stage>& stage() const { return stage_; }

    // Virtual time: runs every frame that falls in the next ms.
    void advance(double ms) { ticker_.advance(ms); }
    void runFrames(int n) { ticker_.runFrames(n); }

private:
    void frame();

    Clock clock_;
    MainQueue queue_;
    Timers timers_;
    Tweens tweens_;
    std::shared_ptr<Stage> stage_;
    FrameTicker ticker_;
    std::function<void()> platformFrame_;
};

}  // namespace zembra
