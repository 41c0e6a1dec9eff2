#include "platform/desktop/DesktopUrlOpener.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace zembra {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Printable text only: a space, tab or line break inside a URL is how injected arguments and
// header splitting start.
bool hasSpaceOrControl(const std::string& url) {
    return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// Shown in the log without letting a hostile address forge extra log lines.
std::string printable(const std::string& url) {
    std::string out;
    for (unsigned char c : url.substr(0, 200)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return url.size() > 200 ? out + "..." : out;
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::shared_ptr<Log> log, Handler handler)
    : log_(std::move(log)), handler_(std::move(handler)) {}

bool DesktopUrlOpener::isAllowedUrl(const std::string& url) {
    if (url.empty() || hasSpaceOrControl(url)) return false;
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string scheme = lower(url.substr(0, colon));
    const std::string rest = url.substr(colon + 1);
    if (scheme == "market") return !rest.empty();
    if (scheme != "http" && scheme != "https") return false;
    // A web address needs "//" and a host; "http:" or "http:///x" opens nothing useful.
    if (rest.rfind("//", 0) != 0) return false;
    const std::string authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const std::string host = authority.substr(authority.find('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

bool DesktopUrlOpener::open(const std::string& url) {
    if (!isAllowedUrl(url)) {
        if (log_) log_->write("url: refused to open \"" + printable(url) + "\"");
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
