// Reachability in the browser: what the browser itself knows (navigator.onLine), with its
// online and offline events as network changes. A probe makes no request, so an offline or
// closed network costs no failed fetch and no console error. The verdict arrives on the main
// queue, never inside probe().
#pragma once

#include <functional>

#include "runtime/services/Reachability.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class WebReachability : public Reachability {
public:
    explicit WebReachability(MainQueue& queue);

    void probe(std::function<void(bool reachable)> onResult) override;

    // Once a frame: announces a change the browser reported since the last call.
    void frame();

private:
    MainQueue& queue_;
    int changesSeen_ = 0;
};

}  // namespace zembra
