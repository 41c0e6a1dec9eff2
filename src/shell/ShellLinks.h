// The shell's links to the world outside the game, as the popups and bars call them: the
// connectivity and free-valet alerts (one of the shell's alerts open at a time; a request while
// one is open is dropped), the rate button with its one-time reward, the share links and the
// more-games page (which clears the push badge), the rate prompt's counting of level ends, and
// the way of every achievement grant to the achievements object. Every operation that leaves
// the game checks the network flag first and shows the connectivity alert when it is down.
// Addresses are built from the build's configuration, each query value percent-encoded.
//
// An edition without servers has none of the maker's pages: sharing and more games say so
// plainly instead of leaving, and the rate button, after its reward, asks through the local
// rate prompt instead of opening a store page.
#pragma once

#include <map>
#include <string>

#include "achievements/AchievementsHost.h"
#include "runtime/GameContext.h"
#include "screens/LinksHost.h"

namespace zembra {

class QVR_Stage;

// It answers the screens (LinksHost) and the achievements object (AchievementsHost) alike.
class ShellLinks : public LinksHost, public AchievementsHost {
public:
    static constexpr const char* NET_ALERT_TITLE = "Cannot Access Internet";
    static constexpr const char* NET_ALERT_MESSAGE = "Please check your internet connection and try again";
    static constexpr const char* FREE_VALET_TITLE = "Free Valet";
    static constexpr const char* FREE_VALET_MESSAGE = "Ooops! No video\u2026but you still get a free valet!";
    static constexpr const char* STORE_PAGE_PREFIX = "market://details?id=";
    static constexpr int RATE_REWARD_VALETS = 5;
    static constexpr const char* NO_PAGE_TITLE = "Not in This Edition";
    static constexpr const char* NO_SHARE_PAGE_MESSAGE = "This edition of Zembra has no page for sharing.";
    static constexpr const char* NO_MORE_GAMES_MESSAGE = "This edition of Zembra has no page of more games.";
    static constexpr const char* RATE_TITLE = "Rate This App";
    static constexpr const char* RATE_MESSAGE = "If you like this app, please rate it!";

    explicit ShellLinks(QVR_Stage& shell);

    bool isNetConnectionAvailable() const override;
    void showNetConnectionAlert() override;
    void showFreeValetAlert() override;
    // The valet has nothing sound to replay on this level.
    void showValetRefusedAlert();
    void onRateClick() override;
    void onmoreClick() override;
    void onfbClick() override;
    void ontwitterClick() override;
    void updateRateIncrement() override;
    void openUrl(const std::string& url) override;

    // Grants as they were made in this run (the runner's state shows them).
    void unlockOfflineAchievements(int index);
    void reportAchievement(const std::string& achievementId);
    const std::map<std::string, int>& reported() const { return reported_; }
    const std::map<int, int>& unlocked() const { return unlocked_; }

    static std::string moreGamesUrl();
    static std::string shareUrl(const std::string& feed);
    static std::string storePageUrl();

private:
    // One of the shell's own alerts: only one open at a time, the flag cleared when it closes.
    void showShellAlert(const std::string& title, const std::string& message);
    // False (after the alert) when the network is down.
    bool requireNetwork();
    // True (after saying so) when this edition has none of the maker's pages.
    bool sayNoPage(const char* message);

    QVR_Stage& shell_;
    GameContext& context_;
    std::map<std::string, int> reported_;
    std::map<int, int> unlocked_;
};

}  // namespace zembra
