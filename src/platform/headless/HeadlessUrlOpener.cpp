#include "platform/headless/HeadlessUrlOpener.h"

#include "runtime/services/UrlCheck.h"

namespace zembra {

HeadlessUrlOpener::HeadlessUrlOpener(std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log)
    : recorder_(std::move(recorder)), log_(std::move(log)) {}

// The desktop's own check, so a script sees every refusal the desktop would make.
bool HeadlessUrlOpener::isOpenableUrl(const std::string& url) { return UrlCheck::isAllowed(url, UrlCheck::Use::Open); }

bool HeadlessUrlOpener::open(const std::string& url) {
    if (recorder_) recorder_->record("urls.open", url);
    if (!isOpenableUrl(url)) {
        if (log_) log_->write("urls: refused to open \"" + UrlCheck::printable(url) + "\" (only http, https and market addresses)");
        return false;
    }
    opened_.push_back(url);
    return true;
}

}  // namespace zembra
