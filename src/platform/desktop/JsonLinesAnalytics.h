// Analytics on the desktop: each event is one JSON line {"t": epoch ms, "event": name,
// "params": {...}} appended to analytics.jsonl in the state folder, session start and end
// included, so a play session can be read back or replayed by tools. Losing analytics must
// never disturb the game: a file that cannot be written is logged once and events are dropped.
// The file never grows past the log's size: past it, at start or during a run, it is moved to
// analytics.jsonl.1 and a new one begun.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "runtime/services/Analytics.h"
#include "runtime/services/Log.h"

namespace zembra {

class JsonLinesAnalytics : public Analytics {
public:
    using EpochMsSource = std::function<std::int64_t()>;

    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* START_SESSION = "startSession";
    static constexpr const char* END_SESSION = "endSession";

    // nowMs defaults to the system clock; tests pass their own.
    JsonLinesAnalytics(const std::string& stateDir, std::shared_ptr<Log> log, EpochMsSource nowMs = {});
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void startSession(const std::string& apiKey) override;
    void logEvent(const std::string& name, const Params& params = {}) override;
    void endSession() override;

    const std::string& path() const { return path_; }

private:
    void append(const std::string& event, const Params& params);
    // Opens path_ for appending, moved aside first when it is past the size.
    void openFile();

    std::shared_ptr<Log> log_;
    EpochMsSource nowMs_;
    std::string path_;
    std::FILE* file_ = nullptr;
    bool failureLogged_ = false;
    std::uintmax_t written_ = 0;   // the file's size as appended to
};

}  // namespace zembra
