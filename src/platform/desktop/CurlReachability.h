// Network reachability on the desktop: a probe is a short HEAD request to the configured
// address, run on the HTTP client's worker, with the verdict delivered on the main thread.
// Any HTTP answer, even an error status, means the network is up; only a transfer that got no
// answer (no route, refused, timed out) means it is down. The last verdict is remembered.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/CurlHttpClient.h"
#include "runtime/services/Reachability.h"

namespace zembra {

class CurlReachability : public Reachability {
public:
    static constexpr long PROBE_TIMEOUT_MS = 3000;

    CurlReachability(std::shared_ptr<CurlHttpClient> http, std::string probeUrl, long timeoutMs = PROBE_TIMEOUT_MS);

    void probe(std::function<void(bool reachable)> onResult) override;

    // The verdict of the last probe that finished; empty before the first.
    std::optional<bool> lastResult() const { return state_->last; }
    const std::string& probeUrl() const { return probeUrl_; }

private:
    // Shared with probes in flight, so an answer arriving after this object is gone is harmless.
    struct State {
        std::optional<bool> last;
    };

    std::shared_ptr<CurlHttpClient> http_;
    std::string probeUrl_;
    long timeoutMs_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace zembra
