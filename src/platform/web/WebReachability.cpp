/*
 * Answers probes from the browser's online flag and turns a counter kept by the page into change
 * events. frame() has to be called regularly, because the counter is polled.
 */
#include "platform/web/WebReachability.h"

#include <emscripten.h>

#include <utility>

namespace zembra {

namespace {
// clang-format off
EM_JS(int, zembra_online, (), {
    return (typeof navigator == 'undefined' || navigator.onLine !== false) ? 1 : 0;
});
EM_JS(int, zembra_network_changes, (), {
    return Module.zembraNetworkChanges || 0;
});
// clang-format on
}  // namespace

// Starting from the current count keeps changes made before construction from being announced.
WebReachability::WebReachability(MainQueue& queue) : queue_(queue), changesSeen_(zembra_network_changes()) {}

void WebReachability::probe(std::function<void(bool reachable)> onResult) {
    const bool online = zembra_online() != 0;
    queue_.post([online, onResult = std::move(onResult)] {
        if (onResult) onResult(online);
    });
}

void WebReachability::frame() {
    const int changes = zembra_network_changes();
    // Several changes between two frames give one dispatch: a count going from 2 to 5 is announced
    // once.
    if (changes != changesSeen_) {
        changesSeen_ = changes;
        onNetworkChange.dispatch();
    }
}

}  // namespace zembra
