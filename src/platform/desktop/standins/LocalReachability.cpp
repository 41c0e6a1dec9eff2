/*
 * Answers each probe with true from the queue, unless this object is destroyed before then.
 */
#include "platform/desktop/standins/LocalReachability.h"

namespace zembra {

void LocalReachability::probe(std::function<void(bool reachable)> onResult) {
    queue_.post([alive = std::weak_ptr<int>(alive_), onResult = std::move(onResult)] {
        if (!alive.expired() && onResult) onResult(true);
    });
}

}  // namespace zembra
