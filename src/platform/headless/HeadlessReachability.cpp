#include "platform/headless/HeadlessReachability.h"

namespace zembra {

HeadlessReachability::HeadlessReachability(MainQueue& queue, std::shared_ptr<CallRecorder> recorder)
    : queue_(queue), recorder_(std::move(recorder)) {}

void HeadlessReachability::probe(std::function<void(bool reachable)> onResult) {
    if (recorder_) recorder_->record("reachability.probe");
    if (!onResult) return;
    // The verdict is the network as it is when the probe starts.
    queue_.post([onResult = std::move(onResult), up = up_] { onResult(up); });
}

void HeadlessReachability::announceChange() {
    if (recorder_) recorder_->record("reachability.change", up_);
    onNetworkChange.dispatch();
}

}  // namespace zembra
