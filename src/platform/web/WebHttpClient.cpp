/*
 * Runs HTTP requests through the page's script and brings each answer back to the client that
 * asked. fetch() checks the address, files a completion under a fresh id and starts the script;
 * the script later calls zembra_http_done, which finds the client by that id and runs the
 * completion. The completion only posts to the main queue, and the caller's function runs from
 * there. Refusals are posted the same way, so callers see one behaviour for both. get() and
 * downloadImage() are built on fetch().
 */
#include "platform/web/WebHttpClient.h"

#include <cctype>

#include <emscripten.h>

#include <cstdlib>
#include <exception>
#include <utility>

#include "runtime/services/UrlCheck.h"

namespace zembra {

namespace {

// Every client's requests, so an answer for a client that is gone is dropped.
std::map<int, std::weak_ptr<std::map<int, std::function<void(HttpResponse)>>>>& owners() {
    // Ids are unique over all clients because they share nextId, so one map is enough. The weak
    // pointers keep no client's table alive.
    static std::map<int, std::weak_ptr<std::map<int, std::function<void(HttpResponse)>>>> all;
    return all;
}
int nextId = 1;

// clang-format off
EM_JS(void, zembra_http_start, (int id, const char* url, int headOnly, int timeoutMs, int maxBytes), {
    Module.zembraHttp.start(id, UTF8ToString(url), headOnly != 0, timeoutMs, maxBytes);
});
// clang-format on

const char* const REFUSED = "refused: not an http or https address the game may fetch";

}  // namespace

// The C linkage and the keepalive mark give the page's script a stable exported name to call.
extern "C" EMSCRIPTEN_KEEPALIVE void zembra_http_done(int id, int status, char* bytes, int length, char* error) {
    WebHttpClient::finished(id, status, bytes, length, error);
}

WebHttpClient::WebHttpClient(MainQueue& mainQueue, std::shared_ptr<Log> log)
    : WebHttpClient(mainQueue, std::move(log), Options{}) {}

WebHttpClient::WebHttpClient(MainQueue& mainQueue, std::shared_ptr<Log> log, Options options)
    : mainQueue_(mainQueue), log_(std::move(log)), options_(options),
      pending_(std::make_shared<std::map<int, std::function<void(HttpResponse)>>>()) {}

WebHttpClient::~WebHttpClient() {
    // Removing the ids here makes finished() return early for answers that arrive later.
    for (const auto& [id, done] : *pending_) owners().erase(id);
    pending_->clear();
}

void WebHttpClient::finished(int id, int status, char* bytes, int length, char* error) {
    HttpResponse r;
    r.status = status;
    // The body is copied by length, so zero bytes inside it survive. Both buffers are then freed
    // before any early return, which covers answers nobody waits for.
    if (bytes != nullptr && length > 0) r.body.assign(bytes, static_cast<std::size_t>(length));
    if (error != nullptr) r.error = error;
    std::free(bytes);
    std::free(error);
    auto owner = owners().find(id);
    if (owner == owners().end()) return;
    auto pending = owner->second.lock();
    owners().erase(owner);
    if (!pending) return;
    auto it = pending->find(id);
    if (it == pending->end()) return;
    // The completion is moved out and its entry erased before it runs, so an id can complete only
    // once.
    auto done = std::move(it->second);
    pending->erase(it);
    // The status is judged only when the script gave no error of its own: 204 counts as success,
    // 404 becomes "HTTP status 404".
    if (r.error.empty()) {
        r.ok = status >= 200 && status < 300;
        if (!r.ok) r.error = "HTTP status " + std::to_string(status);
    }
    if (done) done(std::move(r));
}

void WebHttpClient::get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    fetch(url, false, 0, std::move(done));
}

void WebHttpClient::fetch(const std::string& url, bool headOnly, long timeoutMs,
                          std::function<void(const HttpResponse&)> done) {
    auto log = log_;
    const std::string what = (headOnly ? "http: HEAD " : "http: GET ") + UrlCheck::printable(url);
    // Captures the log and not this, because a posted result can run after the client is
    // destroyed.
    auto finish = [log, what, done = std::move(done)](const HttpResponse& r) {
        if (!r.ok && log) log->write(what + " failed: " + r.error);
        if (done) done(r);
    };
    // The browser would report each request to a .invalid host on its console as a failure.
    if (!UrlCheck::isAllowed(url, UrlCheck::Use::Fetch) || UrlCheck::namesNoServer(url)) {
        HttpResponse refused;
        refused.error = UrlCheck::namesNoServer(url) ? UrlCheck::NO_SERVER : REFUSED;
        mainQueue_.post([finish = std::move(finish), refused] { finish(refused); });
        return;
    }
    const int id = nextId++;
    // The queue is captured by pointer for the same reason, so it has to outlive the callbacks.
    MainQueue* queue = &mainQueue_;
    (*pending_)[id] = [queue, finish = std::move(finish)](HttpResponse r) mutable {
        queue->post([finish = std::move(finish), r = std::move(r)] { finish(r); });
    };
    // Both tables are filled before the script starts, so the id is known however soon the answer
    // comes.
    owners()[id] = pending_;
    // Zero or a negative timeout selects the client's own, 15000 ms by default.
    const long timeout = timeoutMs > 0 ? timeoutMs : options_.totalTimeoutMs;
    zembra_http_start(id, url.c_str(), headOnly ? 1 : 0, static_cast<int>(timeout), static_cast<int>(options_.maxBodyBytes));
}

void WebHttpClient::downloadImage(const std::string& url,
                                  std::function<void(std::shared_ptr<const Image>, const std::string&)> done) {
    auto log = log_;
    auto finish = [log, url, done = std::move(done)](std::shared_ptr<const Image> image, const std::string& error) {
        if (!image && log) log->write("http: picture " + UrlCheck::printable(url) + " failed: " + error);
        if (done) done(std::move(image), error);
    };
    // Checked first, so that without a decoder no request is sent for a picture that could not be
    // used.
    if (!decoder_) {
        mainQueue_.post([finish = std::move(finish)] { finish(nullptr, "no image decoder"); });
        return;
    }
    if (!UrlCheck::isAllowed(url, UrlCheck::Use::Fetch)) {
        mainQueue_.post([finish = std::move(finish)] { finish(nullptr, REFUSED); });
        return;
    }
    // The decoder is copied into the callback, so replacing it later does not affect downloads
    // under way. Decoding happens on the main queue, where fetch() delivers its answer.
    fetch(url, false, 0, [decoder = decoder_, finish = std::move(finish)](const HttpResponse& r) {
        auto [image, error] = decodePictureAnswer(r, decoder);
        finish(image, error);
    });
}

}  // namespace zembra
