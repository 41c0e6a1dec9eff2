// The desktop HTTP client: libcurl transfers on one worker thread, each answer posted to the
// main queue, so game code only ever sees completions on the main thread. Every transfer is
// bounded: connect and total timeouts, a body-size cap, http and https only, at most a few
// redirects. Destroying the client stops the transfer in flight at once (the progress
// callback watches the stop flag) and drops the queued ones without an answer. The main
// queue must outlive the client. Downloaded pictures are decoded on a worker of their own, so
// a slow decode never holds up the transfers behind it (the reachability probe among them).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/WorkerThread.h"
#include "runtime/display/Image.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class CurlHttpClient : public HttpClient {
public:
    // Turns downloaded bytes into a picture; returns null when they are not one. It runs on the
    // worker thread, so it must not touch game or renderer state.
    using ImageDecoder = zembra::ImageDecoder;

    // Limits of every transfer; tests shorten the timeouts.
    struct Options {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        std::size_t maxBodyBytes = 1024 * 1024;
        long maxRedirects = 3;
    };

    // One transfer; the timeouts of 0 take the client's options.
    struct Request {
        std::string url;
        bool headOnly = false;
        long connectTimeoutMs = 0;
        long totalTimeoutMs = 0;
    };

    static constexpr const char* BODY_TOO_LARGE = "body too large";

    CurlHttpClient(MainQueue& mainQueue, std::shared_ptr<Log> log);
    CurlHttpClient(MainQueue& mainQueue, std::shared_ptr<Log> log, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void get(const std::string& url, std::function<void(const HttpResponse&)> done) override;
    void downloadImage(const std::string& url,
                       std::function<void(std::shared_ptr<const Image>, const std::string& error)> done) override;

    // Any request on the same worker, e.g. the reachability probe's short HEAD.
    void fetch(const Request& request, std::function<void(const HttpResponse&)> done);

    // Without a decoder every downloadImage reports an error.
    void setImageDecoder(ImageDecoder decoder);

    // The shared address check for fetching (http, https; see UrlCheck).
    static bool isHttpUrl(const std::string& url);

    const Options& options() const { return options_; }

private:
    struct Transfer;
    HttpResponse perform(const Request& request);   // worker thread only
    void postAnswer(std::function<void()> task);

    MainQueue& mainQueue_;
    std::shared_ptr<Log> log_;
    Options options_;
    ImageDecoder decoder_;
    void* easy_ = nullptr;       // the worker's reused curl handle (keeps connections warm)
    WorkerThread decodeWorker_;  // pictures, after their download
    WorkerThread worker_;        // last: stopped first, before the handle goes
};

}  // namespace zembra
