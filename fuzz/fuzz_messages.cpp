// Feeds arbitrary bytes to the two readers of what the network sends: the maker's configuration
// answer (interstitial frequency and promotion) and a push message or link launch (badge and
// address). Any crash, sanitizer report or hang is a bug; so is a picture fetched from an
// address the game may not fetch, or a badge kept that is no short count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ads/AdHelper.h"
#include "ads/PushHelper.h"
#include "runtime/services/JsonText.h"
#include "runtime/services/UrlCheck.h"

namespace {

using nlohmann::json;
using namespace zembra;

// Answers nothing; a fetch of an address the game may not fetch is a bug.
class NoNetwork : public HttpClient {
public:
    void get(const std::string& url, std::function<void(const HttpResponse&)>) override { check(url); }
    void downloadImage(const std::string& url, std::function<void(std::shared_ptr<const Image>, const std::string&)>) override {
        check(url);
    }

private:
    static void check(const std::string& url) {
        if (!UrlCheck::isAllowed(url, UrlCheck::Use::Fetch)) std::abort();
    }
};

// Opens what the platform openers would (they check the address themselves).
class CheckingOpener : public UrlOpener {
public:
    bool open(const std::string& url) override { return UrlCheck::isAllowed(url, UrlCheck::Use::Open); }
};

class MemoryStore : public LocalStore {
public:
    bool has(const std::string& key) const override { return values_.contains(key); }
    json get(const std::string& key) const override { return values_.contains(key) ? values_.at(key) : json(); }
    void set(const std::string& key, json value) override { values_[key] = std::move(value); }
    void remove(const std::string& key) override { values_.erase(key); }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (const auto& [k, v] : values_.items()) out.push_back(k);
        return out;
    }
    bool flush() override { return true; }
    std::string keepCopy(const std::string&) override { return {}; }

private:
    json values_ = json::object();
};

class MemoryStores : public LocalStores {
public:
    std::shared_ptr<LocalStore> open(const std::string& name) override {
        auto& store = stores_[name];
        if (!store) store = std::make_shared<MemoryStore>();
        return store;
    }

private:
    std::map<std::string, std::shared_ptr<LocalStore>> stores_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Services services;
    services.http = std::make_shared<NoNetwork>();
    services.urls = std::make_shared<CheckingOpener>();
    services.stores = std::make_shared<MemoryStores>();

    {
        AdHelper ads(services);
        HttpResponse answer;
        answer.ok = true;
        answer.status = 200;
        answer.body = text;
        ads.onConfigAnswer(answer);
        (void)ads.toStateJson().dump();
    }

    PushHelper push(services, "http://push.zembra.invalid", "0");
    const JsonText::Parsed message = JsonText::parse(text);
    push.onMessageReceived(message.ok ? message.value : json());
    push.onAppInvoke(PushHelper::OPEN_URL_REASON, json::array({text}));
    if (message.ok) push.onAppInvoke(PushHelper::OPEN_URL_REASON, json::array({message.value}));
    if (const auto badge = push.getBadge()) {
        if (badge->empty() || badge->size() > PushHelper::MAX_BADGE_CHARS) std::abort();
    }
    (void)push.toStateJson().dump();
    return 0;
}
