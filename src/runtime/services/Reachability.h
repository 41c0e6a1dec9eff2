// Network reachability: a probe answers once, later, whether a fixed public address can be
// reached; the platform also announces that the network changed, after which the shell
// starts a new probe. Only the most recent probe counts; the shell ignores stale answers.
#pragma once

#include <functional>

#include "runtime/Signal.h"

namespace zembra {

class Reachability {
public:
    virtual ~Reachability() = default;

    virtual void probe(std::function<void(bool reachable)> onResult) = 0;

    // The device's network changed (came up, went down, switched); carries no verdict.
    Signal<> onNetworkChange;
};

}  // namespace zembra
