// HTTP for tests and the scenario runner: answers come from a script of URL prefixes, the longest
// matching prefix deciding, and an unmatched URL gets the answer of an unreachable host. As on a
// network, a request is answered after it went out: at the next drain of the main queue, never
// inside the call, with the answer scripted by then (so a script's first lines can answer the
// requests start-up sent before they ran). A picture download with a 2xx answer yields a grey picture whose size is the
// body when it reads "WxH" (e.g. "300x120"), else 1x1.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessHttpClient : public HttpClient {
public:
    struct Answer {
        int status = 200;   // 0 stands for no answer at all (connection failed)
        std::string body;
    };

    HeadlessHttpClient(MainQueue& queue, std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log);

    void get(const std::string& url, std::function<void(const HttpResponse&)> done) override;
    void downloadImage(const std::string& url,
                       std::function<void(std::shared_ptr<const Image>, const std::string& error)> done) override;

    // Every later request whose URL starts with the prefix gets this answer; the same prefix
    // again replaces its answer. An empty prefix matches every URL.
    void respond(const std::string& urlPrefix, int status, std::string body);
    void clearAnswers() { answers_->clear(); }
    // The answer a request for this URL would get now, if any.
    std::optional<Answer> answerFor(const std::string& url) const;
    // The URLs requested so far, both kinds, in order.
    const std::vector<std::string>& requests() const { return requests_; }

    // The response a scripted answer (or none) turns into.
    static HttpResponse responseFor(const std::string& url, const std::optional<Answer>& answer);

private:
    using Answers = std::map<std::string, Answer>;
    static std::optional<Answer> lookUp(const Answers& answers, const std::string& url);

    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    // Shared with the answers on their way, which may outlive the client.
    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
    std::vector<std::string> requests_;
};

}  // namespace zembra
