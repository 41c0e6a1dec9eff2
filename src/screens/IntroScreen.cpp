/*
 * Wires the screen's buttons to the services behind them for as long as the screen is on the
 * stage. The constructor dresses the clip and finds its parts; after that the stage events drive
 * everything, with onAdded attaching the listeners and release taking them off. Both may run again
 * when the screen comes back, so playListener_ is zero whenever play is not wired.
 */
#include "screens/IntroScreen.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/display/EventType.h"
#include "screens/LevelHost.h"
#include "screens/PanelHost.h"
#include "screens/ScreenNames.h"
#include "screens/ScreenNavigator.h"
#include "screens/SignInHost.h"

namespace zembra {

IntroScreen::IntroScreen(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels,
                         ScreenNavigator& navigator, SignInHost& signInHost)
    : context_(context), run_(run), panels_(panels), levels_(levels), navigator_(navigator),
      signInHost_(signInHost) {
    name = ScreenNames::INTRO;
    // The art has to be in place before the lookups below, which find its children by name.
    ArtLibrary::dress("IntroScreen", *this);
    bg_ = as<DisplayObject>("bg");
    introBtn_ = as<Clip>("introBtn");
    titleTxt_ = as<TextField>("titleTxt");
    messageTxt_ = as<TextField>("messageTxt");
    loginMc_ = as<Clip>("loginMc");
    signIn_ = std::make_unique<SignInToggle>(signInHost, loginMc_, "Intro Screen");
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        // Only the screen's own arrival counts, not an event whose target is another object.
        if (e.target() == this) onAdded();
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) release();
    });
}

IntroScreen::~IntroScreen() { release(); }

void IntroScreen::onAdded() {
    // When the menu backdrop is up it shows through; the screen's own backdrop is for a run
    // without it.
    bg_->visible = !panels_.isScreenShown(ScreenNames::GAME_BG);
    // The state is read only here, so a failure that comes later shows only if
    // showLevelFileProblem is called directly.
    if (levels_.levelFileState() == LevelHost::LevelFile::FAILED) showLevelFileProblem(levels_.levelFileProblem());
    if (playListener_ == 0) playListener_ = introBtn_->addEventListener(EventType::CLICK, [this](Event&) { onPlay(); });
    // The toggle signs out a player still signed in from before but offline now; one online and
    // signed in gets every earned achievement reported again.
    signIn_->setUp();
    signInHost_.sendOfflineAchievements();
    signIn_->wire();
}

void IntroScreen::release() {
    if (playListener_ != 0) introBtn_->removeEventListener(playListener_);
    playListener_ = 0;
    signIn_->release();
}

void IntroScreen::onPlay() {
    run_.sound.play(SoundTable::BUTTON_TAP);
    // Analytics may be absent; play goes on without it.
    if (const auto& analytics = context_.services.analytics) analytics->logEvent("Start Game");
    navigator_.showGameModeScreen();
}

void IntroScreen::showLevelFileProblem(const std::string& message) {
    messageTxt_->text = message;
    messageTxt_->visible = true;
    introBtn_->visible = false;
    loginMc_->visible = false;
}

}  // namespace zembra
