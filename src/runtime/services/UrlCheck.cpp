/*
 * Judges addresses purely by their text, cutting views out of the caller's string without looking
 * anything up. isAllowed runs plainAscii over the whole address first, so the later steps meet
 * only visible ASCII, then splits at the first colon and hands the remainder to storePage or
 * goodAuthority by scheme. Path, query and fragment get no check beyond plainAscii. The other
 * public functions stand alone: none calls isAllowed, and no state is kept between calls.
 */
#include "runtime/services/UrlCheck.h"

#include <string>

namespace zembra {

namespace {

bool isAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHex(unsigned char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Changes A to Z only, whatever locale is in force, so scheme and host comparisons come out the
// same on every device.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Visible ASCII only, no backslash (browsers read it as '/'), escapes well formed.
bool plainAscii(std::string_view url) {
    for (std::size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c <= 0x20 || c >= 0x7f || c == '\\') return false;
        if (c == '%') {
            // The bound is tested before either digit is read: for "%4", i is 0 and the size 2, so
            // 0 + 2 >= 2 refuses it.
            if (i + 2 >= url.size() || !isHex(static_cast<unsigned char>(url[i + 1])) ||
                !isHex(static_cast<unsigned char>(url[i + 2])))
                return false;
        }
    }
    return true;
}

// host[:port], with no user part; the host is a name, an IPv4 address or a bracketed IPv6 one.
bool goodAuthority(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        for (const char ch : authority.substr(1, close - 1)) {
            const auto c = static_cast<unsigned char>(ch);
            if (!isHex(c) && c != ':' && c != '.') return false;
        }
        host = authority.substr(0, close + 1);
        // For "[::1]:8080" close is 4, host becomes "[::1]" and rest ":8080".
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
    } else {
        // Splitting at the first colon leaves a second one in the port, where the digit test
        // refuses it: "a:1:2" gives port "1:2".
        const auto colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            // Refused here because further down an empty port means that none was given.
            if (port.empty()) return false;
        }
        if (host.empty()) return false;
        for (const char ch : host) {
            const auto c = static_cast<unsigned char>(ch);
            if (!isAlpha(c) && !isDigit(c) && c != '-' && c != '.' && c != '_' && c != '%') return false;
        }
    }
    if (!port.empty()) {
        // Five digits at most keep value within 99999, so it cannot overflow before the range
        // test.
        if (port.size() > 5) return false;
        long value = 0;
        for (const char ch : port) {
            if (!isDigit(static_cast<unsigned char>(ch))) return false;
            value = value * 10 + (ch - '0');
        }
        if (value > 65535) return false;
    }
    return true;
}

// The store's own form only, "//details?id=" and a package name (dot-separated words of
// letters, digits and '_', each starting with a letter): anything else after "market:" is
// handed to whatever opens such addresses, options like "--help" included.
bool storePage(std::string_view rest) {
    constexpr std::string_view PREFIX = "//details?id=";
    if (rest.substr(0, PREFIX.size()) != PREFIX) return false;
    const std::string_view package = rest.substr(PREFIX.size());
    if (package.empty() || package.size() > 255) return false;
    // True at the start and after each dot, when a letter must follow: "a..b" fails at the second
    // dot and "a.1b" at the digit.
    bool wordStart = true;
    for (const char ch : package) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '.') {
            if (wordStart) return false;
            wordStart = true;
        } else if (wordStart) {
            if (!isAlpha(c)) return false;
            wordStart = false;
        } else if (!isAlpha(c) && !isDigit(c) && c != '_') {
            return false;
        }
    }
    // Still true after a trailing dot, so "com.game." is refused.
    return !wordStart;
}

}  // namespace

bool UrlCheck::isAllowed(std::string_view url, Use use) {
    if (url.empty() || url.size() > 8192 || !plainAscii(url)) return false;
    // Without a scheme, "example.com:80/x" yields "example.com" as its scheme and is refused
    // below.
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string scheme = lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "market") return use == Use::Open && storePage(rest);
    if (scheme != "http" && scheme != "https") return false;
    // A web address needs "//" and a host; "http:" or "http:///x" opens nothing useful.
    if (rest.substr(0, 2) != "//") return false;
    const std::string_view afterSlashes = rest.substr(2);
    // "host:80/p?q" passes on "host:80"; with no delimiter the whole remainder is the authority.
    return goodAuthority(afterSlashes.substr(0, afterSlashes.find_first_of("/?#")));
}

bool UrlCheck::namesNoServer(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return false;
    const std::string_view authority = url.substr(scheme + 3);
    std::string host = lower(authority.substr(0, authority.find_first_of(":/?#")));
    while (!host.empty() && host.back() == '.') host.pop_back();   // "name.invalid." is the same name
    const std::string tld = ".invalid";
    // The size test keeps the subtraction from wrapping below zero, and the dot in the suffix
    // keeps "notinvalid" from matching.
    return host == "invalid" || (host.size() > tld.size() && host.compare(host.size() - tld.size(), tld.size(), tld) == 0);
}

std::string UrlCheck::printable(std::string_view url) {
    std::string out;
    for (const char ch : url.substr(0, 200)) {
        const auto c = static_cast<unsigned char>(ch);
        out += (c < 0x20 || c == 0x7f) ? '?' : ch;
    }
    // A shortened address ends in "...", added after the 200 bytes kept.
    return url.size() > 200 ? out + "..." : out;
}

// Expects a raw value: '%' itself becomes "%25", so encoding twice changes the result.
std::string UrlCheck::encodeQueryValue(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // The unsigned byte keeps both indexes within 0 to 15; a space, 0x20, gives '2' and
            // '0', hence "%20".
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

}  // namespace zembra
