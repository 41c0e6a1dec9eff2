/*
 * Answers HTTP requests from a table of scripted replies keyed by URL prefix. Both request methods
 * note the URL at once, then post a completion that looks it up and builds the response when the
 * queue runs it. The completions share the table with the client, so a reply scripted after the
 * request but before its completion runs still counts.
 */
#include "platform/headless/HeadlessHttpClient.h"

#include <charconv>

namespace zembra {

namespace {

constexpr int MAX_PICTURE_EDGE = 4096;   // keeps a mistyped script from allocating gigabytes

// "WxH" with both sides in 1..MAX_PICTURE_EDGE, else 1x1.
std::shared_ptr<const Image> pictureFor(const std::string& body) {
    int w = 1;
    int h = 1;
    const auto x = body.find('x');
    if (x != std::string::npos) {
        int pw = 0;
        int ph = 0;
        const char* b = body.data();
        const auto r1 = std::from_chars(b, b + x, pw);
        const auto r2 = std::from_chars(b + x + 1, b + body.size(), ph);
        // The pointer checks make each number fill its whole side of the x: "64x32" gives 64 by
        // 32, while "64x32px" and "64 x32" stay 1x1.
        if (r1.ec == std::errc() && r1.ptr == b + x && r2.ec == std::errc() && r2.ptr == b + body.size() &&
            pw > 0 && ph > 0 && pw <= MAX_PICTURE_EDGE && ph <= MAX_PICTURE_EDGE) {
            w = pw;
            h = ph;
        }
    }
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0x80);
    // Every fourth byte, from index 3, is alpha, so the picture is an opaque mid-grey.
    for (std::size_t i = 3; i < image->rgba.size(); i += 4) image->rgba[i] = 0xFF;
    return image;
}

}  // namespace

HeadlessHttpClient::HeadlessHttpClient(MainQueue& queue, std::shared_ptr<CallRecorder> recorder,
                                       std::shared_ptr<Log> log)
    : queue_(queue), recorder_(std::move(recorder)), log_(std::move(log)) {}

void HeadlessHttpClient::respond(const std::string& urlPrefix, int status, std::string body) {
    // Zero is let through because it scripts a failed connection. A refused status leaves an
    // earlier answer for the same prefix in place.
    if (status < 0 || status > 999) {
        if (log_) log_->write("http: refused scripted status " + std::to_string(status) + " for " + urlPrefix);
        return;
    }
    (*answers_)[urlPrefix] = Answer{status, std::move(body)};
}

std::optional<HeadlessHttpClient::Answer> HeadlessHttpClient::answerFor(const std::string& url) const {
    return lookUp(*answers_, url);
}

std::optional<HeadlessHttpClient::Answer> HeadlessHttpClient::lookUp(const Answers& answers, const std::string& url) {
    const Answer* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, answer] : answers) {
        // The longest matching prefix wins: with "ab" and "abc" scripted, "abcd" gets the answer
        // for "abc". The null test lets an empty prefix, whose length never exceeds 0, serve as
        // the fallback for every URL.
        if (url.starts_with(prefix) && (best == nullptr || prefix.size() > bestLength)) {
            best = &answer;
            bestLength = prefix.size();
        }
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

HttpResponse HeadlessHttpClient::responseFor(const std::string& url, const std::optional<Answer>& answer) {
    HttpResponse r;
    if (!answer) {
        r.error = "could not resolve host for " + url + " (no answer scripted)";
        return r;
    }
    // Status and body are copied for failures too, so a scripted 404 keeps its body beside the
    // error text.
    r.status = answer->status;
    r.body = answer->body;
    if (answer->status == 0) {
        r.error = "connection failed for " + url;
    } else if (answer->status >= 200 && answer->status < 300) {
        r.ok = true;
    } else {
        r.error = "HTTP status " + std::to_string(answer->status) + " for " + url;
    }
    return r;
}

void HeadlessHttpClient::get(const std::string& url, std::function<void(const HttpResponse&)> done) {
    requests_.push_back(url);
    if (recorder_) recorder_->record("http.get", url);
    // Without a callback the request is still listed and recorded, but nothing is posted.
    if (!done) return;
    // The completion owns everything it needs: the client may be gone when it runs.
    queue_.post([done = std::move(done), answers = answers_, url] { done(responseFor(url, lookUp(*answers, url))); });
}

void HeadlessHttpClient::downloadImage(const std::string& url,
                                       std::function<void(std::shared_ptr<const Image>, const std::string& error)> done) {
    requests_.push_back(url);
    if (recorder_) recorder_->record("http.downloadImage", url);
    if (!done) return;
    queue_.post([done = std::move(done), answers = answers_, url] {
        const HttpResponse response = responseFor(url, lookUp(*answers, url));
        // Only a 2xx answer yields a picture; a 404 passes null and the status message.
        done(response.ok ? pictureFor(response.body) : nullptr, response.error);
    });
}

}  // namespace zembra
