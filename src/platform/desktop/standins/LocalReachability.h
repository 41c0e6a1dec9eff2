// Reachability in an edition without servers: every service the game reaches is a stand-in on
// this machine, so a probe always finds them, answering at the next drain of the main queue as
// a real probe answers later. The network itself is never asked about.
#pragma once

#include <functional>
#include <memory>

#include "runtime/services/Reachability.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class LocalReachability : public Reachability {
public:
    explicit LocalReachability(MainQueue& queue) : queue_(queue) {}
    LocalReachability(const LocalReachability&) = delete;
    LocalReachability& operator=(const LocalReachability&) = delete;

    void probe(std::function<void(bool reachable)> onResult) override;

private:
    MainQueue& queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
