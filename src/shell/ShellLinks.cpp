/*
 * Turns presses on the screens' buttons into an alert, a local rating prompt or an address handed
 * to the URL opener. The share and more-games handlers ask sayNoPage first and requireNetwork
 * second, and build an address only when both let them through; the rate handler asks for the
 * network first and looks at the edition after its reward. The alerts meet in showShellAlert,
 * which uses shell_.alertShown as its gate. Achievement grants are counted here before they are
 * forwarded, or logged when nothing is there to take them.
 */
#include "shell/ShellLinks.h"

#include "BuildConfig.h"
#include "achievements/AchievementsClass.h"
#include "board/AchievementNames.h"
#include "board/LevelData.h"
#include "runtime/services/UrlCheck.h"
#include "shell/QVR_Stage.h"
#include "shell/ShellAds.h"

namespace zembra {

ShellLinks::ShellLinks(QVR_Stage& shell) : shell_(shell), context_(shell.context()) {}

namespace {

// host + path + "?k=v&…", every value percent-encoded.
std::string address(const std::string& path, std::initializer_list<std::pair<const char*, std::string>> query) {
    std::string url = std::string(config::MAKER_HOST) + path;
    // The first pair is joined with '?' and the later ones with '&': shareUrl("FB") ends in
    // "?appID=…&feed=FB&source=android". Keys go in unencoded, so they must be plain query names.
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        url += key;
        url += '=';
        url += UrlCheck::encodeQueryValue(value);
        separator = '&';
    }
    return url;
}

}  // namespace

std::string ShellLinks::moreGamesUrl() {
    return address("/", {{"utm_source", "game"}, {"utm_medium", "zembra_android"}, {"utm_campaign", "android_more_games"}});
}

std::string ShellLinks::shareUrl(const std::string& feed) {
    return address("/appsharer/index.php", {{"appID", config::APP_ID}, {"feed", feed}, {"source", "android"}});
}

std::string ShellLinks::storePageUrl() { return STORE_PAGE_PREFIX + UrlCheck::encodeQueryValue(config::APP_ID); }

void ShellLinks::showShellAlert(const std::string& title, const std::string& message) {
    const auto& alerts = context_.services.alerts;
    // A request dropped here is not queued, and the caller is not told.
    if (!alerts || !alerts->supported() || shell_.alertShown) return;
    alerts->closeAll();
    // Set before the dialog opens, so a second request is dropped from this point until the
    // callback below clears the flag.
    shell_.alertShown = true;
    // The dialog's answer may come after the shell has gone, so the callback holds it weakly and
    // then does nothing.
    const std::weak_ptr<DisplayObject> weak = shell_.weak_from_this();
    // Through the panels, so the back key answers it instead of opening another dialog.
    shell_.screens().openDialog(title, message, {"Ok"}, [weak](int) {
        if (const auto shell = std::static_pointer_cast<QVR_Stage>(weak.lock())) shell->alertShown = false;
    });
}

void ShellLinks::showNetConnectionAlert() { showShellAlert(NET_ALERT_TITLE, NET_ALERT_MESSAGE); }
bool ShellLinks::isNetConnectionAvailable() const { return shell_.netConnectionAvailable; }

void ShellLinks::showFreeValetAlert() { showShellAlert(FREE_VALET_TITLE, FREE_VALET_MESSAGE); }

void ShellLinks::showValetRefusedAlert() {
    showShellAlert("Valet", "The valet cannot park this lot, so no valet was used.");
}

bool ShellLinks::requireNetwork() {
    if (shell_.netConnectionAvailable) return true;
    showNetConnectionAlert();
    return false;
}

bool ShellLinks::sayNoPage(const char* message) {
    if (!context_.services.serverless) return false;
    showShellAlert(NO_PAGE_TITLE, message);
    return true;
}

void ShellLinks::openUrl(const std::string& url) {
    const auto& opener = context_.services.urls;
    if (!opener) {
        shell_.logLine("shell: no URL opener; " + url + " is not opened");
        return;
    }
    opener->open(url);
}

void ShellLinks::onRateClick() {
    if (!requireNetwork()) return;
    // The reward is paid for the click, before the store page or prompt opens, and userRated keeps
    // it to one time: 2 valets become 7, and a second click leaves them at 7. Offline clicks
    // return above, so they do not use it up.
    if (!shell_.levelData.userRated) {
        unlockOfflineAchievements(AchievementNames::THE_GOOD_SAMARITAN);
        reportAchievement(std::string(AchievementNames::nameAt(AchievementNames::THE_GOOD_SAMARITAN)));
        shell_.levelData.askValetCount += RATE_REWARD_VALETS;
        shell_.levelData.userRated = true;
        shell_.updateSavedState();
    }
    if (!context_.services.serverless) {
        openUrl(storePageUrl());
    } else if (const auto& prompt = context_.services.ratePrompt) {
        // No store page here: the player rates in the local prompt.
        prompt->prompt(RATE_TITLE, RATE_MESSAGE);
    }
}

void ShellLinks::onmoreClick() {
    // The edition is checked first, so an edition without servers shows its own message even when
    // the network is down, and never both.
    if (sayNoPage(NO_MORE_GAMES_MESSAGE) || !requireNetwork()) return;
    openUrl(moreGamesUrl());
    // The player has seen what the badge pointed to.
    shell_.adServices().push().resetBadge();
}

void ShellLinks::onfbClick() {
    if (!sayNoPage(NO_SHARE_PAGE_MESSAGE) && requireNetwork()) openUrl(shareUrl("FB"));
}

void ShellLinks::ontwitterClick() {
    if (!sayNoPage(NO_SHARE_PAGE_MESSAGE) && requireNetwork()) openUrl(shareUrl("Tweet"));
}

void ShellLinks::updateRateIncrement() {
    const auto& prompt = context_.services.ratePrompt;
    if (!prompt || prompt->isRatedThisVersion()) return;
    prompt->incrementEvent();
    // Tested after the increment, so the event just counted can itself bring the prompt up.
    if (prompt->conditionsMet()) prompt->prompt(RATE_TITLE, RATE_MESSAGE);
}

void ShellLinks::unlockOfflineAchievements(int index) {
    // A missing entry starts at 0, so the first grant makes it 1 and repeats keep counting, even
    // when the grant goes no further than the log.
    unlocked_[index] += 1;
    if (AchievementsClass* achievements = shell_.achievementClass()) {
        achievements->unlockOfflineAchievements(index);
    } else {
        shell_.logLine("achievement table entry " + std::to_string(index) + " earned before start-up made the table; not kept");
    }
}

void ShellLinks::reportAchievement(const std::string& achievementId) {
    reported_[achievementId] += 1;
    if (shell_.achievementReporter) {
        shell_.achievementReporter(achievementId);
    } else {
        shell_.logLine("achievement " + achievementId + " earned; no achievements object to report it to yet");
    }
}

}  // namespace zembra
