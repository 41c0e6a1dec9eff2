#include "platform/headless/HeadlessUrlOpener.h"

#include <algorithm>
#include <cctype>

namespace zembra {

HeadlessUrlOpener::HeadlessUrlOpener(std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log)
    : recorder_(std::move(recorder)), log_(std::move(log)) {}

bool HeadlessUrlOpener::isOpenableUrl(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https" || scheme == "market";
}

bool HeadlessUrlOpener::open(const std::string& url) {
    if (recorder_) recorder_->record("urls.open", url);
    if (!isOpenableUrl(url)) {
        if (log_) log_->write("urls: refused to open \"" + url + "\" (only http, https and market addresses)");
        return false;
    }
    opened_.push_back(url);
    return true;
}

}  // namespace zembra
