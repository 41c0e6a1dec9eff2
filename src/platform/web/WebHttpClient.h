// HTTP in the browser: each request is the page's fetch(), bounded like the desktop's transfers
// (the same total timeout and body-size cap; http and https only, through the shared address
// check). The answer is posted to the main queue, so game code sees completions on the main
// thread and never inside the call. The browser decides about redirects and the connect phase
// itself; the total timeout covers both. Destroying the client drops the answers still out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/display/Image.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class WebHttpClient : public HttpClient {
public:
    using ImageDecoder = zembra::ImageDecoder;

    // The desktop client's limits (CurlHttpClient::Options).
    struct Options {
        long totalTimeoutMs = 15000;
        std::size_t maxBodyBytes = 1024 * 1024;
    };

    static constexpr const char* BODY_TOO_LARGE = "body too large";

    WebHttpClient(MainQueue& mainQueue, std::shared_ptr<Log> log);
    WebHttpClient(MainQueue& mainQueue, std::shared_ptr<Log> log, Options options);
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    void get(const std::string& url, std::function<void(const HttpResponse&)> done) override;
    void downloadImage(const std::string& url,
                       std::function<void(std::shared_ptr<const Image>, const std::string& error)> done) override;
    // A HEAD or GET with its own timeout (0: the client's).
    void fetch(const std::string& url, bool headOnly, long timeoutMs, std::function<void(const HttpResponse&)> done);

    void setImageDecoder(ImageDecoder decoder) { decoder_ = std::move(decoder); }

    // Called by the page's script when a fetch ends; bytes and error are malloc'ed, freed here.
    static void finished(int id, int status, char* bytes, int length, char* error);

private:
    MainQueue& mainQueue_;
    std::shared_ptr<Log> log_;
    Options options_;
    ImageDecoder decoder_;
    // The requests out, by id; shared with the static completion entry.
    std::shared_ptr<std::map<int, std::function<void(HttpResponse)>>> pending_;
};

}  // namespace zembra
