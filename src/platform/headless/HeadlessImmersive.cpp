/*
 * Requests are recorded even when refused; a refused setImmersive leaves the mode unchanged, and
 * the interactive flag, once set, is not cleared by setImmersive(false).
 */
#include "platform/headless/HeadlessImmersive.h"

namespace zembra {

HeadlessImmersive::HeadlessImmersive(std::shared_ptr<CallRecorder> recorder) : recorder_(std::move(recorder)) {}

bool HeadlessImmersive::setImmersive(bool on) {
    if (recorder_) recorder_->record("immersive.setImmersive", on);
    if (!supported_) return false;
    immersive_ = on;
    return true;
}

void HeadlessImmersive::setInteractiveFullScreen() {
    if (recorder_) recorder_->record("immersive.setInteractiveFullScreen");
    interactive_ = true;
}

}  // namespace zembra
