// Push: registers the device at every start and sends the token to the maker's push server, keeps
// the badge that push messages and link launches bring in the "gcmSO" store, and opens the
// address a link launch carries (through the URL opener, whose allow-list decides). One per run,
// owned by the shell; the store is opened when it is made.
//
// Everything here comes from outside (tokens, messages, launches, the server's answer): values
// are URL-encoded into the registration, a badge must be a short text or a number, and anything
// else is dropped with one log line.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/services/Services.h"

namespace zembra {

class PushHelper {
public:
    static constexpr const char* STORE_NAME = "gcmSO";
    static constexpr const char* BADGE_KEY = "badgeNumber";
    static constexpr const char* ADD_DEVICE_PATH = "/android_devices/add";
    static constexpr const char* OPEN_URL_REASON = "openUrl";
    // A badge is a count on a button; longer texts are not one.
    static constexpr std::size_t MAX_BADGE_CHARS = 8;
    static constexpr std::size_t MAX_TOKEN_CHARS = 4096;

    // pushHost is the push server ("http://host[:port]"); senderId the push sender number.
    PushHelper(const Services& services, std::string pushHost, std::string senderId);
    ~PushHelper();
    PushHelper(const PushHelper&) = delete;
    PushHelper& operator=(const PushHelper&) = delete;

    // Keeps the three values, listens to launches and push reports, and registers the device.
    void initPNS(const std::string& appId, const std::string& appVersion, const std::string& environment);
    // The registration address for a token: every value percent-encoded.
    std::string registrationUrl(const std::string& token) const;

    std::optional<std::string> getBadge() const;
    // Stores the badge (none removes it) and writes the store out at once.
    void setBadge(const std::optional<std::string>& badge);
    void resetBadge() { setBadge(std::nullopt); }

    // What the push client and the application report (the subscriptions call these).
    void onPermissionGranted(const std::string& token);
    void onMessageReceived(const nlohmann::json& params);
    void onAppInvoke(const std::string& reason, const nlohmann::json& args);

    int registrationsSent() const { return registrationsSent_; }
    const std::string& lastRegistrationUrl() const { return lastRegistrationUrl_; }
    nlohmann::json toStateJson() const;

    // RFC 3986 percent-encoding: everything but letters, digits and -._~ becomes %XX.
    static std::string urlEncode(const std::string& text);

    std::string applicationID;
    std::string applicationVersion;
    std::string applicationEnvironment;

private:
    // The badge a push message or a link launch carries, as its text; none when it cannot be one.
    std::optional<std::string> badgeText(const nlohmann::json& value, const char* from) const;
    void logLine(const std::string& line) const;

    Services services_;
    std::string pushHost_;
    std::string senderId_;
    std::shared_ptr<LocalStore> store_;
    bool started_ = false;
    int registrationsSent_ = 0;
    std::string lastRegistrationUrl_;
    std::vector<std::function<void()>> unsubscribes_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
