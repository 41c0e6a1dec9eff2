/*
 * Each request becomes a job on worker_, where perform runs one blocking curl transfer on the
 * reused handle and turns the outcome into an HttpResponse. The result goes back through
 * postAnswer; a picture first passes through decodeWorker_. Requests refused up front take the
 * same queue, so callers get every kind of answer in one way. The finish wrappers log a failure
 * and then call done. easy_ belongs to the worker's jobs until the destructor has stopped both
 * workers.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <exception>
#include <utility>

#include "platform/desktop/CurlLibrary.h"
#include "runtime/services/UrlCheck.h"

namespace zembra {

namespace {

constexpr const char* NO_LIBRARY = "no HTTP library";

// rfind from position 0 can match only at the very start, so this is a prefix test: a longer
// reason that begins with NO_LIBRARY counts too.
bool isNoLibrary(const std::string& error) { return error.rfind(NO_LIBRARY, 0) == 0; }

// Without the library every request fails the same way: the log hears it once.
bool worthLogging(const std::string& error) {
    // One flag for the whole process, shared by all clients. exchange returns the old value: false
    // the first time, so that error is logged, and true afterwards. Any other error short-circuits
    // before the exchange and leaves the flag alone.
    static std::atomic<bool> said{false};
    return !isNoLibrary(error) || !said.exchange(true);
}

}  // namespace

// What the curl callbacks of one transfer share with the worker.
struct CurlHttpClient::Transfer {
    const WorkerThread* worker = nullptr;
    std::size_t maxBody = 0;
    std::string body;
    // Tells perform that onData itself stopped the transfer; curl's own code for that is just a
    // general write error.
    bool tooLarge = false;

    // Curl calls this once for each piece of the body. The size is checked before appending, so
    // body never grows past maxBody: with a cap of 1048576 and 1048000 bytes held, a piece of 1000
    // would make 1049000 and is refused, while one of 576 fits exactly.
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        if (t->body.size() + n > t->maxBody) {
            t->tooLarge = true;
            return 0;   // anything but n aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }

    // Any result but 0 makes curl give up with CURLE_ABORTED_BY_CALLBACK, which perform reports as
    // "cancelled". Curl also calls this while no data is moving, so a stalled transfer notices the
    // stop as well.
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Transfer*>(user)->worker->stopRequested() ? 1 : 0;
    }
};

CurlHttpClient::CurlHttpClient(MainQueue& mainQueue, std::shared_ptr<Log> log)
    : CurlHttpClient(mainQueue, std::move(log), Options{}) {}

CurlHttpClient::CurlHttpClient(MainQueue& mainQueue, std::shared_ptr<Log> log, Options options)
    : mainQueue_(mainQueue), log_(std::move(log)), options_(options), decodeWorker_("zembra-pictures"),
      worker_("zembra-http") {}

// The order matters: jobs on worker_ post to decodeWorker_ and use easy_, so worker_ stops first
// and the handle is cleaned up last. A handle exists only if the library was loaded, hence no null
// check on get().
CurlHttpClient::~CurlHttpClient() {
    worker_.stop();
    decodeWorker_.stop();
    if (easy_) CurlLibrary::get()->easy_cleanup(static_cast<CURL*>(easy_));
}

bool CurlHttpClient::isHttpUrl(const std::string& url) { return UrlCheck::isAllowed(url, UrlCheck::Use::Fetch); }

// decoder_ has no lock and is read by downloadImage on its caller's thread, so set it from that
// same thread.
void CurlHttpClient::setImageDecoder(ImageDecoder decoder) { decoder_ = std::move(decoder); }

void CurlHttpClient::postAnswer(std::function<void()> task) { mainQueue_.post(std::move(task)); }

void CurlHttpClient::get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    fetch(Request{url}, std::move(done));
}

void CurlHttpClient::fetch(const Request& request, std::function<void(const HttpResponse&)> done) {
    auto log = log_;
    const std::string what = (request.headOnly ? "http: HEAD " : "http: GET ") + UrlCheck::printable(request.url);
    // Captures the log by value and not the client, so an answer already waiting in the main queue
    // can still run after the client is destroyed.
    auto finish = [log, what, done = std::move(done)](const HttpResponse& r) {
        if (!r.ok && log && worthLogging(r.error)) log->write(what + " failed: " + r.error);
        if (done) done(r);
    };
    if (!isHttpUrl(request.url)) {
        HttpResponse refused;
        refused.error = "refused: not an http or https address the game may fetch";
        postAnswer([finish = std::move(finish), refused] { finish(refused); });
        return;
    }
    if (UrlCheck::namesNoServer(request.url)) {
        HttpResponse unsent;
        unsent.error = UrlCheck::NO_SERVER;
        postAnswer([finish = std::move(finish), unsent] { finish(unsent); });
        return;
    }
    // The job keeps its own copy of request, since the caller's may be gone by the time the worker
    // gets to it. It is mutable so that finish can be moved on into the answer.
    worker_.post([this, request, finish = std::move(finish)]() mutable {
        HttpResponse r = perform(request);
        if (worker_.stopRequested()) return;   // shutting down: nobody is waiting any more
        postAnswer([finish = std::move(finish), r = std::move(r)] { finish(r); });
    });
}

void CurlHttpClient::downloadImage(const std::string& url,
                                   std::function<void(std::shared_ptr<const Image>, const std::string&)> done) {
    auto log = log_;
    auto finish = [log, url, done = std::move(done)](std::shared_ptr<const Image> image, const std::string& error) {
        if (!image && log && worthLogging(error)) log->write("http: picture " + UrlCheck::printable(url) + " failed: " + error);
        if (done) done(std::move(image), error);
    };
    // Checked before the address, and before any traffic: a picture that could not be decoded is
    // not downloaded.
    if (!decoder_) {
        postAnswer([finish = std::move(finish)] { finish(nullptr, "no image decoder"); });
        return;
    }
    if (!isHttpUrl(url)) {
        postAnswer([finish = std::move(finish)] { finish(nullptr, "refused: not an http or https address the game may fetch"); });
        return;
    }
    if (UrlCheck::namesNoServer(url)) {
        postAnswer([finish = std::move(finish)] { finish(nullptr, UrlCheck::NO_SERVER); });
        return;
    }
    // The decoder is copied now, so changing it later cannot race with this download.
    worker_.post([this, url, decoder = decoder_, finish = std::move(finish)]() mutable {
        HttpResponse r = perform(Request{url});
        if (worker_.stopRequested()) return;
        // A failed download is not filtered out here: the whole response goes on, and
        // decodePictureAnswer supplies the image or the error for it.
        decodeWorker_.post([this, r = std::move(r), decoder = std::move(decoder), finish = std::move(finish)]() mutable {
            auto [image, error] = decodePictureAnswer(r, decoder);
            if (decodeWorker_.stopRequested()) return;
            postAnswer([finish = std::move(finish), image = std::move(image), error = std::move(error)] {
                finish(image, error);
            });
        });
    });
}

// Blocks its thread until the transfer ends. ok is set only for a completed answer with a 2xx
// status; each other way out fills in error.
HttpResponse CurlHttpClient::perform(const Request& request) {
    HttpResponse r;
    std::string missing;
    const CurlLibrary* curl = CurlLibrary::get(&missing);
    if (curl == nullptr) {
        r.error = missing.empty() ? std::string(NO_LIBRARY) : missing;
        return r;
    }
    // Made on the first transfer and then kept. If easy_init fails, easy_ stays null and the next
    // request tries again.
    if (!easy_) easy_ = curl->easy_init();
    if (!easy_) {
        r.error = "cannot start a transfer (curl_easy_init failed)";
        return r;
    }
    CURL* h = static_cast<CURL*>(easy_);
    curl->easy_reset(h);   // keeps the connection and DNS caches, clears last transfer's options

    Transfer t;
    t.worker = &worker_;
    t.maxBody = options_.maxBodyBytes;
    char errbuf[CURL_ERROR_SIZE] = {0};
    // A request overrides each limit separately: with the default options, a total of 3000 and a
    // connect value of 0 give 5000 to connect and 3000 overall, so the overall limit is the one
    // that ends a slow connect.
    const long connectMs = request.connectTimeoutMs > 0 ? request.connectTimeoutMs : options_.connectTimeoutMs;
    const long totalMs = request.totalTimeoutMs > 0 ? request.totalTimeoutMs : options_.totalTimeoutMs;

    curl->easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl->easy_setopt(h, CURLOPT_ERRORBUFFER, errbuf);
    curl->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);   // timeouts without signals: we are on a thread
#if LIBCURL_VERSION_NUM >= 0x075500
    // The address check before queuing sees only the first URL. The second option holds redirect
    // targets to the same two protocols.
    curl->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl->easy_setopt(h, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(h, CURLOPT_MAXREDIRS, options_.maxRedirects);
    curl->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl->easy_setopt(h, CURLOPT_TIMEOUT_MS, totalMs);
    // Lets curl refuse early when the server announces a larger length; onData enforces the cap
    // when no length is given.
    curl->easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
    curl->easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl->easy_setopt(h, CURLOPT_USERAGENT, "zembra/1");
    curl->easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl->easy_setopt(h, CURLOPT_WRITEDATA, &t);
    // Curl leaves progress calls off by default. Without this line onProgress would never run, and
    // a stop would have to wait for the transfer to finish or time out.
    curl->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl->easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    // easy_reset clears this before the next transfer, so a HEAD does not turn a later GET into
    // one.
    if (request.headOnly) curl->easy_setopt(h, CURLOPT_NOBODY, 1L);

    const CURLcode code = curl->easy_perform(h);
    long status = 0;
    curl->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl->easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);   // errbuf dies with this frame

    // CURLE_OK means that an HTTP exchange completed, not that it succeeded: a 404 arrives here
    // with status 404, its body kept, ok false and the error "HTTP status 404".
    if (code == CURLE_OK) {
        r.status = static_cast<int>(status);
        r.ok = status >= 200 && status < 300;
        r.body = std::move(t.body);
        if (!r.ok) r.error = "HTTP status " + std::to_string(status);
        return r;
    }
    // Covers both ways of hitting the cap, curl's early refusal and onData's abort. The partial
    // body is dropped with t.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.status = static_cast<int>(status);
        r.error = BODY_TOO_LARGE;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.error = "cancelled";
    } else {
        // errbuf was zeroed beforehand, so an empty one means curl wrote no detail and the general
        // text for the code is used.
        r.error = errbuf[0] ? std::string(errbuf) : std::string(curl->easy_strerror(code));
    }
    return r;
}

}  // namespace zembra
