// What screens and popups ask of the shell: the operations they call and the few facts they
// read. The shell implements it; screens and popups know nothing above it, so the next screens
// are built beside the shell, not inside it, and can be tried on a fake host.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/Signal.h"
#include "runtime/display/Image.h"
#include "screens/SignInHost.h"

namespace zembra {

class GameBG;
class GridMC;

// The sign-in and achievements come from SignInHost, which a part needing only those takes.
class ScreenHost : public SignInHost {
public:
    // Where the level file stands in this run.
    enum class LevelFile { LOADING, LOADED, FAILED };

    virtual ~ScreenHost() = default;

    virtual GameContext& context() const = 0;
    // The run's catalogue, flags and sound; they outlive every screen.
    virtual RunState& runState() const = 0;
    virtual bool hasScreen(const std::string& slotName) const = 0;
    // Any panel by its name: shown (built if need be) on top of its layer, or cleared. A new
    // popup needs nothing more of the host than these.
    virtual std::shared_ptr<DisplayObject> showScreen(const std::string& slotName) = 0;
    virtual void clearScreen(const std::string& slotName) = 0;
    virtual bool isScreenShown(const std::string& slotName) const = 0;
    virtual LevelFile levelFileState() const = 0;
    // What went wrong with the level file; empty unless it failed.
    virtual const std::string& levelFileProblem() const = 0;
    // The board on screen, or null.
    virtual std::shared_ptr<GridMC> gridGame() const = 0;

    // The splash has ended.
    virtual void endIntro() = 0;
    // Level starts; each starts LevelData.currentLevelNum, which the caller has already moved.
    virtual void startLevel() = 0;
    virtual void showNextLevel() = 0;
    virtual void showPrevLevel() = 0;
    virtual void startLevelTransition() = 0;
    virtual void showGameModeScreen() = 0;
    virtual void showLevelMapScreen() = 0;
    virtual void clearLevelLosePopUp() = 0;
    virtual void clearPauseMenu() = 0;

    // ---- Popups around the board and the valet ----
    virtual void clearLevelWinPopUp() = 0;
    virtual void clearAskStorePopUp() = 0;
    virtual void clearSpecialValet1BeginPopUp() = 0;
    virtual void clearSpecialValet2BeginPopUp() = 0;
    virtual void clearSpecialValetEndPopUp() = 0;
    virtual void clearValetBar() = 0;
    // The in-game help pages over the hidden, paused level (removes the pause menu).
    virtual void showHelpScreen2() = 0;
    // Leaves a level opened from the level for the store: back to the paused board.
    virtual bool isStoreOpenedFromLevel() const = 0;
    // Shows or hides what frames a level (board backdrop, bars, valet bar) and, the other way
    // round, the menu backdrop.
    virtual void setLevelLayersVisible(bool shown) = 0;
    virtual void setScreenVisible(const std::string& slotName, bool shown) = 0;
    virtual void updateSavedState() = 0;

    // ---- The menus ----
    // The menu backdrop with its corner buttons; null before the splash has ended.
    virtual std::shared_ptr<GameBG> gameBG() const = 0;
    virtual void showHelpScreen() = 0;
    virtual void clearHelpScreen2() = 0;
    virtual void showSetting() = 0;
    // While true, play from the main menu opens the help pages first (saved).
    virtual bool isFirstTimeUser() const = 0;
    virtual void setFirstTimeUser(bool first) = 0;
    // "intro" when the help pages belong to the first play, "help" from the menu's help button.
    virtual std::string getHelpFrom() const = 0;
    virtual void setHelpFrom(const std::string& from) = 0;
    // Every car and its spot carry the same shape: saved, logged and applied to the board.
    virtual void setColourAid(bool on) = 0;


    // ---- Sound ----
    // The mute toggle every mute button shares.
    virtual void onMute() = 0;

    // ---- Links outside the game, rating, ads and achievements ----
    virtual bool isNetConnectionAvailable() const = 0;
    virtual void showNetConnectionAlert() = 0;
    // The store's note that a valet was given although no video could be had.
    virtual void showFreeValetAlert() = 0;
    virtual void onRateClick() = 0;
    virtual void onmoreClick() = 0;
    virtual void onfbClick() = 0;
    virtual void ontwitterClick() = 0;
    // The level end counts towards the rate prompt.
    virtual void updateRateIncrement() = 0;
    // The level end counts towards the interstitial ad.
    virtual void checkInterstitial() = 0;
    // The promotion's picture (null when there is none), its link and its campaign name.
    virtual std::shared_ptr<const Image> getPromoImage() const = 0;
    virtual std::string getPromoLink() const = 0;
    virtual std::string getPromoCampaign() const = 0;
    virtual void openUrl(const std::string& url) = 0;
    // The saved flag: the level map still has to show its one-time tap hint.
    virtual bool getShowHelp() const = 0;
    virtual void setShowHelp(bool pending) = 0;

    // ---- The store, its video offer and the push badge ----
    // The store from the menus: the board and every screen go first.
    virtual void showStore() = 0;
    virtual void showLoadingScreen() = 0;
    virtual void hideLoadingScreen() = 0;
    // The reminder that the video offer is back, four hours from now.
    virtual void setLocalNotification() = 0;
    // The last availability poll found a video.
    virtual bool isVideoAvailable() const = 0;
    virtual void setVideoCallFromStore(bool fromStore) = 0;
    // Asks for the video; false when none is ready (nothing is shown then).
    virtual bool callVideoAd() = 0;
    // A new 20-second availability poll, and stopping it (neither sends a signal at once).
    virtual void initVideoTimer() = 0;
    virtual void clearVideoTimer() = 0;
    // The badge a push brought for the more-games buttons; none when there is none.
    virtual std::optional<std::string> getPushBadge() const = 0;
    // The more-games page was opened: the badge goes.
    virtual void resetPushBadge() = 0;
};

}  // namespace zembra
