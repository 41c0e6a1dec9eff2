// The menu backdrop: the lot behind every menu, made once when the splash ends and never
// removed, with its four corner buttons (back, mute, achievements, more games). Which of them
// show is decided by setBackBtn from the screen set up last (levelData.currentScreen); the
// shell calls it after it opens a menu screen. The more-games button carries the push badge.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace zembra {

class AdsHost;
struct GameContext;
class LinksHost;
class PanelHost;
struct RunState;
class SavedFlags;
class ScreenNavigator;
class SignInHost;

class GameBG : public Clip {
public:
    GameBG(GameContext& context, RunState& run, PanelHost& panels, ScreenNavigator& navigator,
           SavedFlags& saved, LinksHost& links, AdsHost& ads, SignInHost& signInHost);
    ~GameBG() override;

    // The corner buttons for levelData.currentScreen, then the mute icon and the badge.
    void setBackBtn();
    // No corner buttons: under the level-complete popup, which carries its own, a dimmed copy
    // peeking out behind it would only mislead. The next menu screen sets them again.
    void hideCorners();
    // Shows the stored push badge on the more-games button, or hides it.
    void checkPNSStatus();
    // The mute icon from the sound's state.
    void showMuteIcon();

    void onBackClick();
    void onMuteClick();
    void onAchievementClick();
    void onMoreGamesClick();

    Clip& backBtn() const { return *backBtn_; }
    Clip& muteBtn() const { return *muteBtn_; }
    Clip& achievementBtn() const { return *achievementBtn_; }
    Clip& moreGamesBtn() const { return *moreGamesBtn_; }

    const char* typeName() const override { return "GameBG"; }

private:
    void onAdded();
    void wireBack(bool wired);

    GameContext& context_;
    RunState& run_;
    PanelHost& panels_;
    ScreenNavigator& navigator_;
    SavedFlags& saved_;
    LinksHost& links_;
    AdsHost& ads_;
    SignInHost& signInHost_;
    std::shared_ptr<Clip> backBtn_;
    std::shared_ptr<Clip> muteBtn_;
    std::shared_ptr<Clip> achievementBtn_;
    std::shared_ptr<Clip> moreGamesBtn_;
    bool setUp_ = false;
    ListenerId backListener_ = 0;
};

}  // namespace zembra
