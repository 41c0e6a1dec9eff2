/*
 * Moves a playhead over numbered frames and lets the art react to each change. The goto calls,
 * single steps, stage ticks and a shrinking frame count move it through enterFrame, which stores
 * the frame, calls the handler and then runs the frame's scripts. The playing state is settled
 * before enterFrame is called, so a handler or script that calls play() or stop() has the last
 * word. Label and script frames stay within 1..totalFrames_: additions are checked and
 * setTotalFrames trims the rest.
 */
#include "runtime/display/Clip.h"

#include <algorithm>

namespace zembra {

namespace {
// currentLabel returns a reference, so its no-label result must outlive the call.
const std::string NO_LABEL;
}  // namespace

Clip::Clip(int totalFrames) {
    if (totalFrames < 1) {
        logLine("Clip: " + std::to_string(totalFrames) + " frames asked for; it gets 1");
        totalFrames = 1;
    }
    totalFrames_ = totalFrames;
}

const std::string& Clip::currentLabel() const {
    const std::string* best = &NO_LABEL;
    int bestFrame = 0;
    // The map is ordered by label text, not by frame, so all of it is scanned. With "a" on 1 and
    // "b" on 5, frame 3 gives "a" and frame 7 gives "b"; if two labels share a frame, the first in
    // text order wins.
    for (const auto& [label, frame] : labels_) {
        if (frame <= currentFrame_ && frame > bestFrame) {
            best = &label;
            bestFrame = frame;
        }
    }
    return *best;
}

void Clip::setTotalFrames(int count) {
    if (count < 1) {
        logLine("Clip '" + name + "': " + std::to_string(count) + " frames asked for; it gets 1");
        count = 1;
    }
    totalFrames_ = count;
    // Trimmed before the playhead moves, so code run by enterFrame finds no entry past the end.
    // Going from 10 frames to 4 while on 7 drops entries on 5..10, then enters 4.
    std::erase_if(labels_, [count](const auto& entry) { return entry.second > count; });
    std::erase_if(scripts_, [count](const auto& entry) { return entry.first > count; });
    if (currentFrame_ > count) enterFrame(count);
}

int Clip::checkedFrame(int frame, const char* what) const {
    if (frame >= 1 && frame <= totalFrames_) return frame;
    const int clamped = std::clamp(frame, 1, totalFrames_);
    logLine("Clip '" + name + "': " + what + " frame " + std::to_string(frame) + " is out of 1.." +
            std::to_string(totalFrames_) + "; frame " + std::to_string(clamped) + " used");
    return clamped;
}

void Clip::addLabel(const std::string& label, int frame) {
    if (label.empty()) {
        logLine("Clip '" + name + "': refused an empty label");
        return;
    }
    labels_[label] = checkedFrame(frame, "label");
}

int Clip::frameOfLabel(const std::string& label) const {
    const auto it = labels_.find(label);
    return it == labels_.end() ? 0 : it->second;
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    enterFrame(checkedFrame(frame, "gotoAndStop"));
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    enterFrame(checkedFrame(frame, "gotoAndPlay"));
}

void Clip::gotoAndStop(const std::string& label) {
    // Frames start at 1, so 0 can stand for an unknown label and fail the test.
    if (const int frame = frameOfLabel(label)) {
        gotoAndStop(frame);
    } else {
        logLine("Clip '" + name + "': no label '" + label + "'; gotoAndStop ignored");
    }
}

void Clip::gotoAndPlay(const std::string& label) {
    if (const int frame = frameOfLabel(label)) {
        gotoAndPlay(frame);
    } else {
        logLine("Clip '" + name + "': no label '" + label + "'; gotoAndPlay ignored");
    }
}

void Clip::play() { playing_ = true; }

void Clip::stop() { playing_ = false; }

void Clip::nextFrame() {
    playing_ = false;
    // On the last frame this asks for the current frame, and enterFrame then returns without
    // calling the handler.
    enterFrame(std::min(currentFrame_ + 1, totalFrames_));
}

void Clip::prevFrame() {
    playing_ = false;
    enterFrame(std::max(currentFrame_ - 1, 1));
}

void Clip::setFrameHandler(FrameHandler handler) {
    handler_ = std::move(handler);
    if (handler_) {
        // Keeps a shared clip alive until the call returns, even if the handler drops its last
        // owner.
        const std::shared_ptr<DisplayObject> hold = weak_from_this().lock();
        const FrameHandler call = handler_;   // the handler may replace itself
        call(*this, currentFrame_);
    }
}

void Clip::addFrameScript(int frame, FrameScript fn) {
    if (!fn) {
        logLine("Clip '" + name + "': refused an empty frame script");
        return;
    }
    if (frame < 1 || frame > totalFrames_) {
        logLine("Clip '" + name + "': no frame " + std::to_string(frame) + " for a script (1.." +
                std::to_string(totalFrames_) + "); not added");
        return;
    }
    scripts_[frame].push_back(std::move(fn));
}

void Clip::removeFrameScripts(int frame) { scripts_.erase(frame); }

void Clip::advance() {
    if (!playing_) return;
    if (currentFrame_ < totalFrames_) {
        // Stopping before entering lets a script on the last frame start the clip again.
        if (!loop_ && currentFrame_ + 1 == totalFrames_) playing_ = false;
        enterFrame(currentFrame_ + 1);
    } else if (!loop_) {
        playing_ = false;
    } else {
        enterFrame(1);
    }
}

void Clip::enterFrame(int frame) {
    if (frame == currentFrame_) return;
    // A handler or script may take the clip out of the tree and drop the last reference.
    const std::shared_ptr<DisplayObject> hold = weak_from_this().lock();
    // Stored before any callback, so callbacks read the new frame and the checks below can notice
    // a nested move.
    currentFrame_ = frame;
    if (handler_) {
        const FrameHandler call = handler_;
        call(*this, frame);
        if (currentFrame_ != frame) return;   // the handler moved on: its frame's scripts are stale
    }
    const auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    // A copy, because a script may add or remove scripts for this frame while the list is walked;
    // such changes count from the next entry.
    const std::vector<FrameScript> scripts = it->second;
    for (const FrameScript& script : scripts) {
        script();
        if (currentFrame_ != frame) return;   // a script went elsewhere; the rest belong to the old frame
    }
}

}  // namespace zembra
