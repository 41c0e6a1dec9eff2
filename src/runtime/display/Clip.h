// A container with a timeline: frames numbered from 1, optionally labelled. The clip itself
// knows nothing of what a frame looks like; the art gives it a frame handler that shows the
// right children for each frame, so "frame 2 = on" lives in the art, not in the game parts.
// Frame scripts run when the playhead enters their frame, after the handler has set it up.
//
// A playing clip moves one frame per stage tick, looping from the last frame to 1 unless looping
// is off (then it stops on the last frame). A new clip is stopped on frame 1. Bad frame numbers
// are logged and clamped; unknown labels are logged and change nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/display/Container.h"

namespace zembra {

class Clip : public Container {
public:
    using FrameHandler = std::function<void(Clip& clip, int frame)>;
    using FrameScript = std::function<void()>;

    explicit Clip(int totalFrames = 1);

    int totalFrames() const { return totalFrames_; }
    int currentFrame() const { return currentFrame_; }
    // The label of the current frame, or of the nearest labelled frame before it; "" if none.
    const std::string& currentLabel() const;
    // Frames beyond the new count are dropped (the playhead moves back to the last frame).
    void setTotalFrames(int count);

    // Names a frame; a label names one frame, so adding it again moves it.
    void addLabel(const std::string& label, int frame);
    // 0 for an unknown label.
    int frameOfLabel(const std::string& label) const;
    const std::map<std::string, int, std::less<>>& labels() const { return labels_; }

    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // One frame on or back, and stop there; at either end the playhead stays.
    void nextFrame();
    void prevFrame();

    void setLoop(bool loop) { loop_ = loop; }
    bool loops() const { return loop_; }

    // Called at once for the current frame, then on every change of frame.
    void setFrameHandler(FrameHandler handler);
    // Runs fn each time the playhead enters the frame (several scripts run in the order added).
    void addFrameScript(int frame, FrameScript fn);
    void removeFrameScripts(int frame);

    const char* typeName() const override { return "Clip"; }

private:
    friend class Stage;
    // One stage tick of a playing clip.
    void advance();
    // Moves the playhead; the handler and scripts run only when the frame really changes.
    void enterFrame(int frame);
    // A valid frame for a request, logging a bad one.
    int checkedFrame(int frame, const char* what) const;

    int totalFrames_ = 1;
    int currentFrame_ = 1;
    bool playing_ = false;
    bool loop_ = true;
    std::map<std::string, int, std::less<>> labels_;
    std::map<int, std::vector<FrameScript>> scripts_;
    FrameHandler handler_;
};

}  // namespace zembra
