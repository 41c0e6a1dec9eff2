// The level-complete popup, over an empty game layer (the board is gone when it opens). Its
// set-up runs when it is added to the stage, in a fixed order that ends by moving
// levelData.currentLevelNum from N, the level just won, to N + 1: every button works from that.
// The set-up also counts the level end for the interstitial and the rate prompt, grants the
// level-count achievements and, with a promotion to show, plays the sticker's burst and puts the
// picture in. Built fresh for every show.
#pragma once

#include <memory>

#include "board/LevelData.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/TweenGroup.h"

namespace zembra {

class AdsHost;
struct GameContext;
class LevelHost;
class LinksHost;
struct RunState;
class ScreenNavigator;
class SignInHost;

class LevelWinPopUp : public Clip {
public:
    static constexpr double STICKER_START_SCALE = 0.4;
    static constexpr double STICKER_SCALE = 0.9;
    static constexpr double STICKER_SECONDS = 0.5;
    static constexpr int RATE_FROM_LEVEL = 8;
    static constexpr const char* AMAZON_LINK = "openAmazonAssociates";

    LevelWinPopUp(GameContext& context, RunState& run, LevelHost& levels, ScreenNavigator& navigator,
                  LinksHost& links, AdsHost& ads, SignInHost& signInHost);
    ~LevelWinPopUp() override;

    void onPrevClick();
    void onNextClick();
    void onNextAfterLastClick();
    void onMainMenuClick();
    void onReplayClick();
    void onRateClick();
    void onTwitterClick();
    void onFacebookClick();
    void onMoreGamesClick();
    void onMuteClick();
    void onAchievementsClick();
    void onYoYoClick();

    // Whether the promotion's picture is in and takes clicks.
    bool isStickerShown() const { return stickerShown_; }

    const char* typeName() const override { return "LevelWinPopUp"; }

private:
    void setUp();
    void setUpForGuestLot();
    void onClick(const char* button, void (LevelWinPopUp::*action)());
    void onLinkButtons();
    void onGuestLeaveClick();
    void onGuestReplayClick();
    void checkSticker();
    void watchSticker();
    void showSticker();
    void updateAchievements(int level);
    void showMuteIcon();

    GameContext& context_;
    RunState& run_;
    LevelHost& levels_;
    ScreenNavigator& navigator_;
    LinksHost& links_;
    AdsHost& ads_;
    SignInHost& signInHost_;
    LevelData& levelData;   // the run's, through the host
    TweenGroup tweens_;
    bool setUpDone_ = false;
    bool stickerShown_ = false;
    ListenerId stickerWatch_ = 0;
};

}  // namespace zembra
