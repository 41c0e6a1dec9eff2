/*
 * Sends the player to the store page and the web pages, and hands out the reward and the
 * achievement that rating brings. The four click handlers pass through requireNetwork, which lets
 * them go on to openUrl or ends the call with an alert. The alerts share the shell's alertShown
 * flag with ShellKeys, which clears it on deactivation and when its quit-level dialog closes.
 */
#include "shell/ShellLinks.h"

#include "BuildConfig.h"
#include "board/LevelData.h"
#include "shell/QVR_Stage.h"

namespace zembra {

ShellLinks::ShellLinks(QVR_Stage& shell) : shell_(shell), context_(shell.context()) {}

std::string ShellLinks::moreGamesUrl() {
    return std::string(config::MAKER_HOST) +
           "/?utm_source=game&utm_medium=zembra_android&utm_campaign=android_more_games";
}

// The feed goes into the query as it is, without escaping, so it has to be URL-ready: "FB" gives
// "&feed=FB&source=android".
std::string ShellLinks::shareUrl(const std::string& feed) {
    return std::string(config::MAKER_HOST) + "/appsharer/index.php?appID=" + config::APP_ID + "&feed=" + feed +
           "&source=android";
}

void ShellLinks::showShellAlert(const std::string& title, const std::string& message) {
    const auto& alerts = context_.services.alerts;
    // A request made while one of these alerts is open is dropped, not queued.
    if (!alerts || !alerts->supported() || shell_.alertShown) return;
    alerts->closeAll();
    // Set after closeAll, so that a button callback run by that closing could not clear the flag
    // for the new alert.
    shell_.alertShown = true;
    // The alert may outlast the shell, so its callback holds the shell weakly and does nothing
    // once it is gone.
    const std::weak_ptr<DisplayObject> weak = shell_.weak_from_this();
    alerts->show(title, message, {"Ok"}, [weak](int) {
        if (const auto shell = std::static_pointer_cast<QVR_Stage>(weak.lock())) shell->alertShown = false;
    });
}

void ShellLinks::showNetConnectionAlert() { showShellAlert(NET_ALERT_TITLE, NET_ALERT_MESSAGE); }

void ShellLinks::showValetRefusedAlert() {
    showShellAlert("Valet", "The valet cannot park this lot, so no valet was used.");
}

bool ShellLinks::requireNetwork() {
    if (shell_.netConnectionAvailable) return true;
    showNetConnectionAlert();
    return false;
}

void ShellLinks::openUrl(const std::string& url) {
    const auto& opener = context_.services.urls;
    if (!opener) {
        shell_.logLine("shell: no URL opener; " + url + " is not opened");
        return;
    }
    opener->open(url);
}

// The reward does not depend on what the player does on the store page: the first press with a
// network grants it, and later presses only open the page. With the network down nothing is
// granted and userRated stays false.
void ShellLinks::onRateClick() {
    if (!requireNetwork()) return;
    if (!LevelData::userRated) {
        unlockOfflineAchievements(GOOD_SAMARITAN_INDEX);
        reportAchievement("ID_THE_GOOD_SAMARITAN");
        LevelData::askValetCount += RATE_REWARD_VALETS;
        LevelData::userRated = true;
        // Saved after both the valet count and userRated have changed, so that one save can carry
        // the two together: 3 valets become 8 and the flag is true.
        shell_.updateSavedState();
    }
    openUrl(config::STORE_URI);
}

void ShellLinks::onmoreClick() {
    if (requireNetwork()) openUrl(moreGamesUrl());
}

void ShellLinks::onfbClick() {
    if (requireNetwork()) openUrl(shareUrl("FB"));
}

void ShellLinks::ontwitterClick() {
    if (requireNetwork()) openUrl(shareUrl("Tweet"));
}

void ShellLinks::updateRateIncrement() {
    const auto& prompt = context_.services.ratePrompt;
    // A version already rated counts no further events, so its conditions are not looked at again.
    if (!prompt || prompt->isRatedThisVersion()) return;
    prompt->incrementEvent();
    if (prompt->conditionsMet()) prompt->prompt("Rate This App", "If you like this app, please rate it!");
}

void ShellLinks::unlockOfflineAchievements(int index) {
    // A missing entry starts at zero, so the first grant makes it 1; repeats are counted, not
    // refused.
    unlocked_[index] += 1;
    shell_.logLine("achievement table entry " + std::to_string(index) + " earned");
}

void ShellLinks::reportAchievement(const std::string& achievementId) {
    // Counted before the reporter is looked for, so the grant shows in reported() even when there
    // is nobody to pass it to.
    reported_[achievementId] += 1;
    if (shell_.achievementReporter) {
        shell_.achievementReporter(achievementId);
    } else {
        shell_.logLine("achievement " + achievementId + " earned; no achievements object to report it to yet");
    }
}

}  // namespace zembra
