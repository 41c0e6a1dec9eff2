/*
 * Runs the popup shown after a won level. Its first arrival on the stage wires the buttons,
 * reports the win and moves levelData.currentLevelNum from the level won, N, to N + 1. The
 * handlers rely on that shift: those that go back, replay or leave put the number right before
 * they call a host. A guest lot has its own set-up and handlers, which leave the number alone. The
 * sticker runs beside this in three steps: check, wait for the loader animation, show the picture.
 */
#include "popups/LevelWinPopUp.h"

#include <algorithm>
#include <string>

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/AchievementNames.h"
#include "board/LevelData.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/EventType.h"
#include "screens/AdsHost.h"
#include "screens/LevelHost.h"
#include "screens/LinksHost.h"
#include "screens/ScreenNames.h"
#include "screens/ScreenNavigator.h"
#include "screens/SignInHost.h"

namespace zembra {

namespace {

void logEvent(GameContext& context, const std::string& name, const Analytics::Params& params) {
    if (const auto& analytics = context.services.analytics) analytics->logEvent(name, params);
}

void tap(RunState& run) { run.sound.play(SoundTable::BUTTON_TAP); }
void levelClick(RunState& run) { run.sound.play(SoundTable::LEVEL_BUTTON_CLICK); }

}  // namespace

LevelWinPopUp::LevelWinPopUp(GameContext& context, RunState& run, LevelHost& levels,
                             ScreenNavigator& navigator, LinksHost& links, AdsHost& ads,
                             SignInHost& signInHost)
    : context_(context), run_(run), levels_(levels), navigator_(navigator), links_(links), ads_(ads),
      signInHost_(signInHost), levelData(run.levelData), tweens_(context.tweens) {
    name = ScreenNames::LEVEL_WIN;
    ArtLibrary::dress("LevelWinPopUp", *this);
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        // Set-up must run once per popup: a second run would wire the buttons twice and advance
        // the level again, from 6 to 7 after a win on level 5.
        if (e.target() == this && !setUpDone_) setUp();
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        tweens_.killAll();
        // The watch removes itself only when the loader animation ends, so a popup that leaves
        // earlier drops it here. An id of 0 means no watch is running.
        if (stickerWatch_ != 0) removeEventListener(stickerWatch_);
        stickerWatch_ = 0;
    });
}

LevelWinPopUp::~LevelWinPopUp() = default;

void LevelWinPopUp::onClick(const char* button, void (LevelWinPopUp::*action)()) {
    as<DisplayObject>(button)->addEventListener(EventType::CLICK, [this, action](Event&) { (this->*action)(); });
}

// The sound, sharing, more-games and achievements buttons act alike after any win.
void LevelWinPopUp::onLinkButtons() {
    onClick("twitterBtn", &LevelWinPopUp::onTwitterClick);
    onClick("facebookBtn", &LevelWinPopUp::onFacebookClick);
    onClick("moreGamesBtn", &LevelWinPopUp::onMoreGamesClick);
    onClick("muteBtn", &LevelWinPopUp::onMuteClick);
    onClick("achievementButton", &LevelWinPopUp::onAchievementsClick);
}

void LevelWinPopUp::setUp() {
    setUpDone_ = true;
    // This branch returns before the catalogue's level number is read or advanced.
    if (run_.guest) {
        setUpForGuestLot();
        return;
    }
    // Taken before the number is advanced at the end, so the steps below all work with the level
    // just won.
    const int won = levelData.currentLevelNum;   // N
    const int last = levelData.levelCount(levelData.currentLotMode);

    // 1. Touches as gestures: the stage tells presses from swipes by itself.
    child("bg")->visible = true;
    // 2, 3.
    showMuteIcon();
    for (const char* button : {"facebookBtn", "twitterBtn", "muteBtn", "moreGamesBtn"}) child(button)->visible = true;
    // 4. No previous level before the first: the button shows its lock and does nothing.
    auto prev = as<Clip>("prevBtn");
    const bool hasPrev = won > 1;
    prev->as<DisplayObject>("lockedIcon")->visible = !hasPrev;
    prev->mouseEnabled = hasPrev;
    if (hasPrev) onClick("prevBtn", &LevelWinPopUp::onPrevClick);
    // 5. After the lot's last level, next leads to the map.
    child("nextBtn")->visible = true;
    // In a lot of 40 levels, winning 39 wires the ordinary next and winning 40 the one that leads
    // to the map.
    onClick("nextBtn", won >= last ? &LevelWinPopUp::onNextAfterLastClick : &LevelWinPopUp::onNextClick);
    // 6. The rate panel from level 8 on; its message only until the player has been rewarded.
    const bool rate = won >= RATE_FROM_LEVEL;
    child("mc_rate")->visible = rate;
    child("rateUsMsg")->visible = rate && !levelData.userRated;
    // 7.
    onClick("mc_rate/rateUsBtn", &LevelWinPopUp::onRateClick);
    onClick("mainMenu", &LevelWinPopUp::onMainMenuClick);
    onClick("resumeBtn", &LevelWinPopUp::onReplayClick);
    onLinkButtons();
    // 8 to 10.
    signInHost_.sendOfflineAchievements();
    ads_.checkInterstitial();
    links_.updateRateIncrement();
    // 11, 12.
    checkSticker();
    // Needs the level won, not the advanced number.
    updateAchievements(won);
    // 13.
    levelData.currentLevelNum = won + 1;
}

// A lot from outside the catalogue: no neighbours, no level achievements, no rate panel, and
// the catalogue's current level untouched. Next and the main menu lead to the menu; replay
// plays the lot again.
void LevelWinPopUp::setUpForGuestLot() {
    child("bg")->visible = true;
    showMuteIcon();
    for (const char* button : {"facebookBtn", "twitterBtn", "muteBtn", "moreGamesBtn"}) child(button)->visible = true;
    auto prev = as<Clip>("prevBtn");
    // The lock stays on and no click listener is added, since a guest lot has no level before it.
    prev->as<DisplayObject>("lockedIcon")->visible = true;
    prev->mouseEnabled = false;
    child("nextBtn")->visible = true;
    onClick("nextBtn", &LevelWinPopUp::onGuestLeaveClick);
    child("mc_rate")->visible = false;
    child("rateUsMsg")->visible = false;
    onClick("mainMenu", &LevelWinPopUp::onGuestLeaveClick);
    onClick("resumeBtn", &LevelWinPopUp::onGuestReplayClick);
    onLinkButtons();
    signInHost_.sendOfflineAchievements();
    ads_.checkInterstitial();
    checkSticker();
}

void LevelWinPopUp::onGuestLeaveClick() {
    tap(run_);
    child("bg")->visible = false;
    navigator_.showGameModeScreen();
}

void LevelWinPopUp::onGuestReplayClick() {
    levelClick(run_);
    // The lot has no catalogue number to send, so the level goes out as the text "0".
    logEvent(context_, "Replay", {{"Source", "Level Win Screen"}, {"level", "0"}});
    levels_.startLevelTransition();
}

// Frame 2 is the muted picture and frame 1 the sounding one.
void LevelWinPopUp::showMuteIcon() { as<Clip>("muteBtn/volumeControl")->gotoAndStop(run_.sound.muteStatus ? 2 : 1); }

void LevelWinPopUp::updateAchievements(int level) {
    // A null row means this level wins no achievement, and nothing is sent.
    if (const AchievementNames::Row* entry = AchievementNames::wonBy(level)) {
        signInHost_.unlockOfflineAchievements(entry->index);
        signInHost_.reportAchievement(std::string(entry->name));
    }
}

// ---- Buttons (levelData.currentLevelNum is N + 1 here) ----

void LevelWinPopUp::onPrevClick() {
    levelClick(run_);
    // Two back from N + 1 gives N - 1: after a win on level 5 the number is 6 and becomes 4. The
    // floor of 1 keeps it a valid level.
    levelData.currentLevelNum = std::max(1, levelData.currentLevelNum - 2);
    levels_.showPrevLevel();
}

void LevelWinPopUp::onNextClick() {
    levelClick(run_);
    // The number is already N + 1, so nothing is adjusted here.
    levels_.showNextLevel();
}

void LevelWinPopUp::onNextAfterLastClick() {
    tap(run_);
    child("bg")->visible = false;
    // The number stands one past the lot's end, so it is set back to the last level before the map
    // opens.
    levelData.currentLevelNum = levelData.levelCount(levelData.currentLotMode);
    navigator_.showLevelMapScreen();
}

void LevelWinPopUp::onMainMenuClick() {
    tap(run_);
    child("bg")->visible = false;
    const int last = levelData.levelCount(levelData.currentLotMode);
    // Only the number past the end is pulled back: in a lot of 40, 41 becomes 40, while 13 after a
    // win on level 12 stays and the next level remains current.
    if (levelData.currentLevelNum == last + 1) levelData.currentLevelNum = last;
    navigator_.showGameModeScreen();
}

void LevelWinPopUp::onReplayClick() {
    levelClick(run_);
    // Back from N + 1 to N before the event and the transition, so both see the level being
    // replayed: 6 becomes 5.
    levelData.currentLevelNum -= 1;
    logEvent(context_, "Replay", {{"Source", "Level Win Screen"}, {"level", levelData.currentLevelNum}});
    levels_.startLevelTransition();
}

void LevelWinPopUp::onRateClick() {
    tap(run_);
    logEvent(context_, "RateThisApp", {{"source", "LevelWin"}});
    links_.onRateClick();
    // Read after the call, so a flag set during it hides the message at once.
    if (levelData.userRated) child("rateUsMsg")->visible = false;
}

void LevelWinPopUp::onTwitterClick() {
    tap(run_);
    logEvent(context_, "Twitter Share", {{"source", "Level Win Screen"}});
    links_.ontwitterClick();
}

void LevelWinPopUp::onFacebookClick() {
    tap(run_);
    logEvent(context_, "Facebook Share", {{"source", "Level Win Screen"}});
    links_.onfbClick();
}

void LevelWinPopUp::onMoreGamesClick() {
    tap(run_);
    logEvent(context_, "More Games", {{"Source", "level win screen"}});
    links_.onmoreClick();
}

void LevelWinPopUp::onMuteClick() {
    tap(run_);
    navigator_.onMute();
    // The icon follows muteStatus, so it is refreshed only after onMute has run.
    showMuteIcon();
}

void LevelWinPopUp::onAchievementsClick() {
    logEvent(context_, "Achievement", {{"Source", "level win screen"}});
    signInHost_.showAchievements();
}

// ---- The promotional sticker ----

void LevelWinPopUp::checkSticker() {
    auto anim = as<Clip>("StickerLoaderAnim");
    // The loader rests on frame 1; any other frame means the animation has already been started.
    // Without a connection or a picture it stays at rest.
    if (!links_.isNetConnectionAvailable() || !ads_.getPromoImage() || anim->currentFrame() != 1) return;
    // Looping is turned off so that the animation comes to rest on its last frame, which the watch
    // waits for.
    anim->setLoop(false);
    anim->gotoAndPlay(2);
    watchSticker();
}

void LevelWinPopUp::watchSticker() {
    // One watch at a time, so the picture cannot be added twice by two of them.
    if (stickerWatch_ != 0) return;
    stickerWatch_ = addEventListener(EventType::ENTER_FRAME, [this](Event&) {
        auto anim = as<Clip>("StickerLoaderAnim");
        if (anim->currentFrame() < anim->totalFrames()) return;
        // The watch ends before the sticker is shown, so later frames do not add it again.
        removeEventListener(stickerWatch_);
        stickerWatch_ = 0;
        showSticker();
    });
}

void LevelWinPopUp::showSticker() {
    const auto picture = ads_.getPromoImage();
    if (!picture) return;   // the picture went away meanwhile: the sticker stays idle
    auto holder = as<Clip>("StickerLoader");
    auto bmp = std::make_shared<Bitmap>(picture);
    bmp->name = "bmp";
    bmp->smoothing = true;
    // Centres the picture on the holder's origin, so that it grows from its middle: a 200 by 100
    // picture sits at -100, -50.
    bmp->x = -bmp->drawWidth() / 2;
    bmp->y = -bmp->drawHeight() / 2;
    holder->addChild(bmp);
    holder->scaleX = holder->scaleY = STICKER_START_SCALE;
    TweenProps grow;
    grow.scaleX = STICKER_SCALE;
    grow.scaleY = STICKER_SCALE;
    tweens_.to(holder, STICKER_SECONDS, grow, Ease::BounceOut);
    // Added only now, so a tap on the holder does nothing until there is a picture in it.
    holder->addEventListener(EventType::CLICK, [this](Event&) { onYoYoClick(); });
    stickerShown_ = true;
}

void LevelWinPopUp::onYoYoClick() {
    const std::string link = ads_.getPromoLink();
    // Checked at the tap as well, because the connection may have gone since the sticker was
    // shown; the player then gets the alert and no click is logged.
    if (!links_.isNetConnectionAvailable()) {
        links_.showNetConnectionAlert();
        return;
    }
    if (link == AMAZON_LINK) {
        logEvent(context_, "Open Amazon Associates ", {});
        return;
    }
    logEvent(context_, "Promo Clicked", {{"campaign", ads_.getPromoCampaign()}});
    links_.openUrl(link);
}

}  // namespace zembra
