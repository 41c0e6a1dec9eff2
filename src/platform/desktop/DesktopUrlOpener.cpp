/*
 * Checks an address, then passes it to the system handler; a refusal, a missing handler and a
 * failed opening each give false and a log line.
 */
#include "platform/desktop/DesktopUrlOpener.h"

#include <utility>

#include "runtime/services/UrlCheck.h"

namespace zembra {

DesktopUrlOpener::DesktopUrlOpener(std::shared_ptr<Log> log, Handler handler)
    : log_(std::move(log)), handler_(std::move(handler)) {}

bool DesktopUrlOpener::isAllowedUrl(const std::string& url) { return UrlCheck::isAllowed(url, UrlCheck::Use::Open); }

bool DesktopUrlOpener::open(const std::string& url) {
    if (!isAllowedUrl(url)) {
        // The refused text has not passed the check, so it is logged through UrlCheck::printable.
        if (log_) log_->write("url: refused to open \"" + UrlCheck::printable(url) + "\"");
        return false;
    }
    if (!handler_) {
        if (log_) log_->write("url: no handler on this platform, not opened: " + url);
        return false;
    }
    const bool opened = handler_(url);
    if (!opened && log_) log_->write("url: the system could not open " + url);
    return opened;
}

}  // namespace zembra
