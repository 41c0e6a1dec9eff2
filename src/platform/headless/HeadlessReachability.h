// Reachability under script control: setNetworkUp decides what the probes started from then on
// report (at the next drain, never inside the call); announceChange plays the platform's
// network-change notification. The network starts up.
#pragma once

#include <memory>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Reachability.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessReachability : public Reachability {
public:
    HeadlessReachability(MainQueue& queue, std::shared_ptr<CallRecorder> recorder);

    void probe(std::function<void(bool reachable)> onResult) override;

    void setNetworkUp(bool up) { up_ = up; }
    bool networkUp() const { return up_; }
    void announceChange();

private:
    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    bool up_ = true;
};

}  // namespace zembra
