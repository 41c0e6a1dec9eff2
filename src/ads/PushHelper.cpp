/*
 * Connects a run to push messages and link launches. initPNS subscribes the handlers and registers
 * the device; a token then goes through onPermissionGranted to the push server by HTTP, while a
 * badge from a message or a launch has to pass badgeText before setBadge stores it. A badge that
 * is refused leaves the stored one as it was. The handlers hold a bare this and are removed in the
 * destructor, whereas the HTTP reply checks alive_ instead.
 */
#include "ads/PushHelper.h"

#include <cmath>

#include "runtime/services/JsonText.h"
#include "runtime/services/UrlCheck.h"

namespace zembra {

namespace {

// A number as the badge shows it: whole numbers without a fraction.
std::string numberText(const nlohmann::json& value) {
    // An integer is printed as it is, without a detour through double, which could round values
    // above 2^53.
    if (value.is_number_integer() || value.is_number_unsigned()) return value.dump();
    const double d = value.get<double>();
    // 3.0 becomes 3, while 2.5 is left to dump. The isfinite test and the 1e15 bound keep the cast
    // to long long in range.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    return value.dump();
}

// Whether a link launch's badge counts as set: not absent, null, false, 0 or empty.
bool countsAsTrue(const nlohmann::json& value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) {
        const double d = value.get<double>();
        return d != 0 && !std::isnan(d);
    }
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    // Arrays and objects, even empty ones, count as set and go on to badgeText, which refuses them
    // with a log line.
    return true;
}

}  // namespace

PushHelper::PushHelper(const Services& services, std::string pushHost, std::string senderId)
    : services_(services), pushHost_(std::move(pushHost)), senderId_(std::move(senderId)) {
    // store_ stays null without local stores; getBadge then gives none and setBadge does nothing.
    if (services_.stores) {
        store_ = services_.stores->open(STORE_NAME);
    } else {
        logLine("push: no local stores; the badge is not kept");
    }
}

PushHelper::~PushHelper() {
    for (const auto& unsubscribe : unsubscribes_) unsubscribe();
}

void PushHelper::logLine(const std::string& line) const {
    if (services_.log) services_.log->write(line);
}

std::string PushHelper::urlEncode(const std::string& text) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Bytes are taken as unsigned: a UTF-8 byte such as 0xC3 would be negative in a signed char,
    // and c >> 4 would index before the start of HEX.
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first: & is 0x26, which gives 2 and then 6, so %26.
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

void PushHelper::initPNS(const std::string& appId, const std::string& appVersion, const std::string& environment) {
    // A second pass would add the handlers again, and each message or launch would be handled
    // twice.
    if (started_) {
        logLine("push: started a second time; ignored");
        return;
    }
    started_ = true;
    // Stored before any subscription, because registrationUrl reads them as soon as a token
    // arrives.
    applicationID = appId;
    applicationVersion = appVersion;
    applicationEnvironment = environment;
    if (const auto app = services_.app) {
        const auto id = app->onInvoke.add([this](const std::string& reason, const nlohmann::json& args) {
            onAppInvoke(reason, args);
        });
        unsubscribes_.push_back([app, id] { app->onInvoke.remove(id); });
    }
    const auto push = services_.push;
    if (!push) {
        logLine("push: no push client; the device is not registered");
        return;
    }
    // Both handlers are in place before registerDevice, so a token reported during that call is
    // not missed.
    const auto message = push->onMessage.add([this](const nlohmann::json& params) { onMessageReceived(params); });
    const auto token = push->onToken.add([this](const std::string& t) { onPermissionGranted(t); });
    unsubscribes_.push_back([push, message, token] {
        push->onMessage.remove(message);
        push->onToken.remove(token);
    });
    push->registerDevice(senderId_);
}

std::string PushHelper::registrationUrl(const std::string& token) const {
    // The server reads a query that opens with "?&"; the values are encoded so that none can add
    // parameters of its own.
    return pushHost_ + ADD_DEVICE_PATH + "?" + "&registration_id=" + urlEncode(token) +
           "&app_id=" + urlEncode(applicationID) + "&app_version=" + urlEncode(applicationVersion) +
           "&apns_env=" + urlEncode(applicationEnvironment);
}

void PushHelper::onPermissionGranted(const std::string& token) {
    // Exactly 4096 characters are still sent. The log line gets the length and not the token
    // itself.
    if (token.empty() || token.size() > MAX_TOKEN_CHARS) {
        logLine("push: a registration token of " + std::to_string(token.size()) + " characters is not sent");
        return;
    }
    if (!services_.http) {
        logLine("push: no HTTP client; the device is not registered");
        return;
    }
    const std::string url = registrationUrl(token);
    // Noted before the request goes out, so the count is of requests made, whether or not they
    // succeed.
    lastRegistrationUrl_ = url;
    ++registrationsSent_;
    const std::weak_ptr<int> alive = alive_;
    services_.http->get(url, [this, alive](const HttpResponse& response) {
        if (alive.expired()) return;
        // Only noted: nothing is retried and nothing is kept; the next start registers again.
        if (response.ok) {
            logLine("push: registered with the push server (status " + std::to_string(response.status) + ")");
        } else {
            logLine("push: the registration failed (status " + std::to_string(response.status) + ", " +
                    UrlCheck::printable(response.error) + ")");
        }
    });
}

std::optional<std::string> PushHelper::badgeText(const nlohmann::json& value, const char* from) const {
    std::string text;
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_number()) {
        text = numberText(value);
    } else {
        logLine(std::string("push: ") + from + " badge is " + value.type_name() + ", not a count; the badge is kept");
        return std::nullopt;
    }
    // An empty text is refused here, since the loop has no bytes to reject it by. Each byte must
    // lie from 0x20 to 0x7E, which also keeps out non-ASCII text.
    bool printable = !text.empty();
    for (const unsigned char c : text) printable = printable && c >= 0x20 && c < 0x7F;
    // Numbers meet the same length limit as texts: 12345678 passes with 8 characters, 123456789
    // does not.
    if (!printable || text.size() > MAX_BADGE_CHARS) {
        logLine(std::string("push: ") + from + " badge \"" + UrlCheck::printable(text) +
                "\" is not a short count; the badge is kept");
        return std::nullopt;
    }
    return text;
}

void PushHelper::onMessageReceived(const nlohmann::json& params) {
    if (!params.is_object()) {
        if (!params.is_null()) logLine("push: a message whose data is not an object is ignored");
        return;
    }
    const auto it = params.find("badge");
    // A message stores any badge that is not null, 0 included.
    if (it == params.end() || it->is_null()) return;
    if (const auto badge = badgeText(*it, "a message's")) setBadge(badge);
}

void PushHelper::onAppInvoke(const std::string& reason, const nlohmann::json& args) {
    if (reason != OPEN_URL_REASON) return;
    if (!args.is_array() || args.empty()) {
        logLine("push: a link launch without an argument is ignored");
        return;
    }
    // The argument is JSON text; a platform may already have decoded it.
    nlohmann::json data = args.front();
    if (data.is_string()) {
        // The text is parsed into a separate object and moved over data afterwards. A failed parse
        // leaves a null, which the object test below turns away.
        JsonText::Parsed parsed = JsonText::parse(data.get_ref<const std::string&>());
        data = parsed.ok ? std::move(parsed.value) : nlohmann::json();
    }
    if (!data.is_object()) {
        logLine("push: a link launch whose argument is not a JSON object is ignored");
        return;
    }
    // A launch ignores a badge of 0 (or anything else that reads as false).
    if (const auto it = data.find("badge"); it != data.end() && countsAsTrue(*it)) {
        // Stored before open_url is looked at, so a missing or unusable address does not cost the
        // badge.
        if (const auto badge = badgeText(*it, "a link launch's")) setBadge(badge);
    }
    const auto urlIt = data.find("open_url");
    if (urlIt == data.end() || urlIt->is_null()) return;
    if (!urlIt->is_string()) {
        logLine(std::string("push: a link launch's open_url is ") + urlIt->type_name() + "; nothing is opened");
        return;
    }
    const std::string& url = urlIt->get_ref<const std::string&>();
    if (url.empty()) return;
    if (!services_.urls) {
        logLine("push: no URL opener; " + UrlCheck::printable(url) + " is not opened");
        return;
    }
    // The opener's allow-list decides, and says so in the log when it refuses.
    services_.urls->open(url);
}

std::optional<std::string> PushHelper::getBadge() const {
    if (!store_) return std::nullopt;
    const nlohmann::json value = store_->get(BADGE_KEY);
    if (value.is_string()) return value.get<std::string>();
    // setBadge writes texts, but a number found in the store is accepted too and formatted as a
    // message's would be.
    if (value.is_number()) return numberText(value);
    return std::nullopt;
}

void PushHelper::setBadge(const std::optional<std::string>& badge) {
    if (!store_) return;
    if (badge) {
        store_->set(BADGE_KEY, *badge);
    } else {
        store_->remove(BADGE_KEY);
    }
    store_->flush();
}

nlohmann::json PushHelper::toStateJson() const {
    // Having no badge is reported as null and not as an empty text.
    const auto badge = getBadge();
    return {{"badge", badge ? nlohmann::json(*badge) : nlohmann::json()},
            {"registrationsSent", registrationsSent_},
            {"lastRegistration", lastRegistrationUrl_}};
}

}  // namespace zembra
