// HTTP for tests and the scenario runner: answers come from a script of URL prefixes, the longest
// matching prefix deciding, and an unmatched URL gets the answer of an unreachable host. Answers
// are posted to the main queue, so they arrive at the next drain like a real transfer's, never
// inside the call. A picture download with a 2xx answer yields a grey picture whose size is the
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
    void clearAnswers() { answers_.clear(); }
    // The answer a request for this URL would get now, if any.
    std::optional<Answer> answerFor(const std::string& url) const;
    // The URLs requested so far, both kinds, in order.
    const std::vector<std::string>& requests() const { return requests_; }

    // The response a scripted answer (or none) turns into.
    static HttpResponse responseFor(const std::string& url, const std::optional<Answer>& answer);

private:
    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
};

}  // namespace zembra
