#include "screens/IntroScreen.h"

#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "runtime/display/EventType.h"
#include "screens/ScreenHost.h"
#include "screens/ScreenNames.h"

namespace zembra {

IntroScreen::IntroScreen(ScreenHost& shell) : shell_(shell) {
    name = ScreenNames::INTRO;
    ArtLibrary::dress("IntroScreen", *this);
    bg_ = as<DisplayObject>("bg");
    introBtn_ = as<Clip>("introBtn");
    titleTxt_ = as<TextField>("titleTxt");
    messageTxt_ = as<TextField>("messageTxt");
    loginMc_ = as<Clip>("loginMc");
    signIn_ = std::make_unique<SignInToggle>(shell, loginMc_, "Intro Screen");
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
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
    bg_->visible = !shell_.isScreenShown(ScreenNames::GAME_BG);
    if (shell_.levelFileState() == ScreenHost::LevelFile::FAILED) showLevelFileProblem(shell_.levelFileProblem());
    if (playListener_ == 0) playListener_ = introBtn_->addEventListener(EventType::CLICK, [this](Event&) { onPlay(); });
    // The toggle signs out a player still signed in from before but offline now; one online and
    // signed in gets every earned achievement reported again.
    signIn_->setUp();
    shell_.sendOfflineAchievements();
    signIn_->wire();
}

void IntroScreen::release() {
    if (playListener_ != 0) introBtn_->removeEventListener(playListener_);
    playListener_ = 0;
    signIn_->release();
}

void IntroScreen::onPlay() {
    shell_.runState().sound.play(SoundTable::BUTTON_TAP);
    if (const auto& analytics = shell_.context().services.analytics) analytics->logEvent("Start Game");
    shell_.showGameModeScreen();
}

void IntroScreen::showLevelFileProblem(const std::string& message) {
    messageTxt_->text = message;
    messageTxt_->visible = true;
    introBtn_->visible = false;
    loginMc_->visible = false;
}

}  // namespace zembra
