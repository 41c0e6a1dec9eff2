/*
 * Sends session and event calls alike through append(), which writes one line, flushes it and
 * counts its bytes. The constructor makes the folder before openFile() sets file_; while file_ is
 * null, append() drops the event. Once the count passes the limit, append() closes the file and
 * calls openFile() again, the same path as at start.
 */
#include "platform/desktop/JsonLinesAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/desktop/DesktopDirs.h"
#include "platform/desktop/FileLog.h"

namespace zembra {

namespace {

std::int64_t systemEpochMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& stateDir, std::shared_ptr<Log> log, EpochMsSource nowMs)
    : log_(std::move(log)), nowMs_(nowMs ? std::move(nowMs) : EpochMsSource(&systemEpochMs)) {
    std::string error;
    if (!DesktopDirs::makeDirs(stateDir, &error)) {
        if (log_) log_->write("analytics: events are not kept: " + error);
        failureLogged_ = true;
        return;
    }
    path_ = (std::filesystem::path(stateDir) / FILE_NAME).string();
    openFile();
}

void JsonLinesAnalytics::openFile() {
    // Rotation works by path, so it runs while no handle is open: one opened earlier would go on
    // writing to the moved file.
    FileLog::rotateIfLarge(path_);
    // The "e" closes the handle in programs the game starts.
    file_ = std::fopen(path_.c_str(), "ae");
    if (!file_) {
        if (log_) log_->write("analytics: events are not kept: cannot open " + path_ + ": " + std::strerror(errno));
        failureLogged_ = true;
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path_, ec);
    // Lines kept from earlier runs count towards the limit; an unreadable size counts as 0.
    written_ = ec ? 0 : static_cast<std::uintmax_t>(size);
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file_) std::fclose(file_);
}

void JsonLinesAnalytics::startSession(const std::string& apiKey) { append(START_SESSION, {{"key", apiKey}}); }

void JsonLinesAnalytics::logEvent(const std::string& name, const Params& params) { append(name, params); }

void JsonLinesAnalytics::endSession() { append(END_SESSION, {}); }

void JsonLinesAnalytics::append(const std::string& event, const Params& params) {
    if (!file_) return;
    // Starting from an object makes an event without parameters write {} and not null.
    nlohmann::json paramsJson = nlohmann::json::object();
    for (const auto& [key, value] : params) paramsJson[key] = value;
    const nlohmann::json line = {{"t", nowMs_()}, {"event", event}, {"params", std::move(paramsJson)}};
    // Text that is not UTF-8 is replaced rather than losing the whole event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        // The file stays open after a failure, so the next event is tried again, but further
        // failures are silent.
        if (!failureLogged_ && log_) log_->write("analytics: cannot append to " + path_ + ": " + std::strerror(errno));
        failureLogged_ = true;
        return;
    }
    written_ += text.size();
    if (written_ > static_cast<std::uintmax_t>(FileLog::ROTATE_BYTES)) {
        std::fclose(file_);
        file_ = nullptr;
        openFile();
    }
}

}  // namespace zembra
