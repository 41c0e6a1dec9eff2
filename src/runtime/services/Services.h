// Every outside facility the game uses, as one bundle handed to the game at start. A platform
// fills all of them; missing() names the empty ones so a half-built bundle fails loudly at the
// start instead of crashing at first use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/services/AdNetwork.h"
#include "runtime/services/Alerts.h"
#include "runtime/services/Analytics.h"
#include "runtime/services/Application.h"
#include "runtime/services/Clipboard.h"
#include "runtime/services/DateTime.h"
#include "runtime/services/FileReader.h"
#include "runtime/services/GameServices.h"
#include "runtime/services/HttpClient.h"
#include "runtime/services/Immersive.h"
#include "runtime/services/LocalNotifications.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"
#include "runtime/services/PushClient.h"
#include "runtime/services/Random.h"
#include "runtime/services/RatePrompt.h"
#include "runtime/services/Reachability.h"
#include "runtime/services/RewardedVideo.h"
#include "runtime/services/SoundLibrary.h"
#include "runtime/services/TextInput.h"
#include "runtime/services/UrlOpener.h"

namespace zembra {

struct Services {
    std::shared_ptr<Log> log;
    std::shared_ptr<LocalStores> stores;
    std::shared_ptr<FileReader> files;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<SoundLibrary> sound;
    std::shared_ptr<UrlOpener> urls;
    std::shared_ptr<Alerts> alerts;
    std::shared_ptr<Reachability> reachability;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<AdNetwork> ads;
    std::shared_ptr<RewardedVideo> video;
    std::shared_ptr<PushClient> push;
    std::shared_ptr<LocalNotifications> notifications;
    std::shared_ptr<GameServices> gameServices;
    std::shared_ptr<RatePrompt> ratePrompt;
    std::shared_ptr<Immersive> immersive;
    std::shared_ptr<Random> random;
    std::shared_ptr<DateTime> dateTime;
    std::shared_ptr<Application> app;
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<TextInput> textInput;
    // The build names no server of the maker's: every service above is this machine's own
    // stand-in, always within reach, and the maker's web pages (sharing, more games, the store
    // page) do not exist in this edition.
    bool serverless = false;

    // The names of the members that are empty, in declaration order.
    std::vector<std::string> missing() const {
        std::vector<std::string> names;
        auto check = [&names](const auto& p, const char* name) {
            if (!p) names.emplace_back(name);
        };
        check(log, "log");
        check(stores, "stores");
        check(files, "files");
        check(http, "http");
        check(sound, "sound");
        check(urls, "urls");
        check(alerts, "alerts");
        check(reachability, "reachability");
        check(analytics, "analytics");
        check(ads, "ads");
        check(video, "video");
        check(push, "push");
        check(notifications, "notifications");
        check(gameServices, "gameServices");
        check(ratePrompt, "ratePrompt");
        check(immersive, "immersive");
        check(random, "random");
        check(dateTime, "dateTime");
        check(app, "app");
        check(clipboard, "clipboard");
        check(textInput, "textInput");
        return names;
    }
    bool complete() const { return missing().empty(); }
};

}  // namespace zembra
