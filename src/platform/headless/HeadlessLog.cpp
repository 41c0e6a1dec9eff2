/*
 * Lines are kept in the order written, with or without a recorder; contains is a case-sensitive
 * substring search, and an empty text matches as soon as one line exists.
 */
#include "platform/headless/HeadlessLog.h"

#include <algorithm>

namespace zembra {

HeadlessLog::HeadlessLog(std::shared_ptr<CallRecorder> recorder) : recorder_(std::move(recorder)) {}

void HeadlessLog::write(const std::string& line) {
    lines_.push_back(line);
    if (recorder_) recorder_->record("log.write", line);
}

bool HeadlessLog::contains(const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace zembra
