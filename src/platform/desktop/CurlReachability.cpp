/*
 * Sends the probe through the HTTP client and judges it by the status alone, so a 500 counts as
 * reachable.
 */
#include "platform/desktop/CurlReachability.h"

#include <utility>

namespace zembra {

CurlReachability::CurlReachability(std::shared_ptr<CurlHttpClient> http, std::string probeUrl, long timeoutMs)
    : http_(std::move(http)), probeUrl_(std::move(probeUrl)), timeoutMs_(timeoutMs > 0 ? timeoutMs : PROBE_TIMEOUT_MS) {}

void CurlReachability::probe(std::function<void(bool reachable)> onResult) {
    CurlHttpClient::Request request;
    request.url = probeUrl_;
    request.headOnly = true;
    request.connectTimeoutMs = timeoutMs_;
    request.totalTimeoutMs = timeoutMs_;
    std::weak_ptr<State> state = state_;
    http_->fetch(request, [state, onResult = std::move(onResult)](const HttpResponse& answer) {
        const bool reachable = answer.status > 0;
        // Once this object is gone the lock fails and the verdict is not stored, but onResult
        // still runs.
        if (auto s = state.lock()) s->last = reachable;
        if (onResult) onResult(reachable);
    });
}

}  // namespace zembra
