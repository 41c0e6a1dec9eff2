// The shell's links to the world outside the game, as the popups and bars call them: the
// connectivity alert (one of the shell's alerts open at a time), the rate button with its
// one-time reward, the share links and the more-games page, the rate prompt's counting of
// level ends, and the achievement grants of the popups. Every operation that leaves the game
// checks the network flag first and shows the connectivity alert when it is down.
#pragma once

#include <map>
#include <string>

#include "runtime/GameContext.h"

namespace zembra {

class QVR_Stage;

class ShellLinks {
public:
    static constexpr const char* NET_ALERT_TITLE = "Cannot Access Internet";
    static constexpr const char* NET_ALERT_MESSAGE = "Please check your internet connection and try again";
    static constexpr int RATE_REWARD_VALETS = 5;
    static constexpr int GOOD_SAMARITAN_INDEX = 4;

    explicit ShellLinks(QVR_Stage& shell);

    void showNetConnectionAlert();
    // The valet has nothing sound to replay on this level.
    void showValetRefusedAlert();
    void onRateClick();
    void onmoreClick();
    void onfbClick();
    void ontwitterClick();
    void updateRateIncrement();
    void openUrl(const std::string& url);

    // Grants as they were made in this run (the runner's state shows them).
    void unlockOfflineAchievements(int index);
    void reportAchievement(const std::string& achievementId);
    const std::map<std::string, int>& reported() const { return reported_; }
    const std::map<int, int>& unlocked() const { return unlocked_; }

    static std::string moreGamesUrl();
    static std::string shareUrl(const std::string& feed);

private:
    // One of the shell's own alerts: only one open at a time, the flag cleared when it closes.
    void showShellAlert(const std::string& title, const std::string& message);
    // False (after the alert) when the network is down.
    bool requireNetwork();

    QVR_Stage& shell_;
    GameContext& context_;
    std::map<std::string, int> reported_;
    std::map<int, int> unlocked_;
};

}  // namespace zembra
