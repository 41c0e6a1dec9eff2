#include "runtime/GameSession.h"

namespace zembra {

GameSession::GameSession()
    : timers_(clock_), tweens_(clock_), stage_(std::make_shared<Stage>()), ticker_(clock_, [this] { frame(); }) {}

GameSession::~GameSession() {
    // Callbacks held by tweens and timers may point into the stage's objects: drop them first.
    tweens_.killAll();
    stage_->removeChildren();
}

void GameSession::setLog(std::shared_ptr<Log> log) {
    LogSink sink = [log](const std::string& line) { log->write(line); };
    clock_.setLogSink(sink);
    timers_.setLogSink(sink);
    tweens_.setLogSink(sink);
    ticker_.setLogSink(sink);
    DisplayObject::setLogSink(sink);
}

// Order within a frame: completions from workers first (they may start tweens), then the
// platform, timers, tweens, and last the frame events, so a frame listener sees this frame's
// positions.
void GameSession::frame() {
    queue_.drain();
    if (platformFrame_) platformFrame_();
    timers_.update();
    tweens_.update();
    stage_->setNow(clock_.now());
    stage_->tick();
}

}  // namespace zembra
