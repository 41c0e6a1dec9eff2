// Turns the passing of time into frames at 60 fps. Frame k falls exactly at k * 1000 / 60 ms
// after the ticker was made, computed from k and never summed step by step, so a headless run of
// an hour lands on the same frame as 216 000 single frames. The frame work itself (draining the
// main queue, timers, tweens, frame events) is the callback given by whoever owns the loop.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/time/Clock.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class FrameTicker {
public:
    static constexpr double FRAMES_PER_SECOND = 60.0;
    // Real-time catch-up limit: after a stall the game runs this many frames and drops the
    // rest, instead of fast-forwarding through seconds of play in one burst.
    static constexpr int MAX_CATCH_UP_FRAMES = 4;

    FrameTicker(Clock& clock, std::function<void()> onFrame);
    FrameTicker(const FrameTicker&) = delete;
    FrameTicker& operator=(const FrameTicker&) = delete;

    void setOnFrame(std::function<void()> onFrame) { onFrame_ = std::move(onFrame); }
    void setLogSink(LogSink sink) { log_ = std::move(sink); }

    // Virtual time: moves the clock forward by ms, running one frame at every frame instant
    // reached on the way; the clock ends at the requested time, between frames if need be.
    // Returns the number of frames run.
    int advance(double ms);
    // Runs exactly n frames, the clock stopping at the last one.
    int runFrames(int n);
    // Real time: like advance, but a backlog beyond MAX_CATCH_UP_FRAMES is dropped, so the
    // game clock falls behind the wall clock after a stall rather than racing to catch up.
    int advanceRealTime(double ms);
    // Real time in which the game had nothing to do (no tween, clip, frame listener or due
    // timer): the clock moves on by ms and the frame count with it, but no frame runs, so a loop
    // may sleep instead of running empty frames. Frames keep their places on the 60 fps grid.
    void skipIdle(double ms);

    // Frames run so far.
    std::int64_t frameCount() const { return frames_; }
    // Clock time of frame k.
    double frameTime(std::int64_t k) const;

private:
    bool acceptStep(double ms, const char* what);
    int runDueFrames();

    Clock& clock_;
    std::function<void()> onFrame_;
    LogSink log_;
    double originMs_;
    double targetMs_;   // the time requested so far; frames run up to it
    std::int64_t frames_ = 0;
    bool inFrame_ = false;
};

}  // namespace zembra
