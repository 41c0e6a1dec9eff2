// The one test every address passes before the game hands it to the system or fetches it,
// whatever the platform: addresses come from the network (push messages, the promotion) and
// from build settings, and what a browser or curl makes of an odd one is not ours to guess.
// Refused: anything but http, https (with a host) and, for opening only, market; control
// characters, spaces and backslashes; bytes outside ASCII (non-ASCII text must be
// percent-encoded, which also rules out invalid UTF-8 and the direction and line-separator
// characters); a '%' not followed by two hex digits; credentials ("user:pw@") or an empty host
// in the authority; a port that is not a number up to 65535.
#pragma once

#include <string>
#include <string_view>

namespace zembra {

class UrlCheck {
public:
    enum class Use {
        Open,    // a page or the store, opened outside the game: http, https, market
        Fetch,   // a request of the game's own: http, https
    };

    static bool isAllowed(std::string_view url, Use use);
    // The address for a log line: at most 200 bytes, control bytes as '?', so a hostile
    // address cannot forge lines of its own.
    static std::string printable(std::string_view url);
    // A value for a query string (or a path segment): every byte but letters, digits and
    // "-._~" percent-encoded, so a configured value can never add keys or end the address.
    static std::string encodeQueryValue(std::string_view value);
    // True when the address's host is under the reserved ".invalid" name, which never resolves:
    // it is what a build without its servers configured carries, so a client answers such a
    // request at once instead of loading its network stack for a lookup that must fail.
    static bool namesNoServer(std::string_view url);
    static constexpr const char* NO_SERVER = "not sent: the build names no server here (a .invalid host)";
};

}  // namespace zembra
