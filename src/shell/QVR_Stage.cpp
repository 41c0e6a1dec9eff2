/*
 * Wires the shell's parts together and turns requests from the board and the screens into calls on
 * them. Opening a screen mostly follows one path: set the banner, clear what must go, show the
 * slot, then refresh the backdrop's corner buttons and the volume control. Flags, level data and
 * sound are references into the RunState, so the board and the shell see the same values. The
 * achievements object, the saved-state helper and the volume control come later than the
 * constructor, so their users test for null and then log or do nothing.
 */
#include "shell/QVR_Stage.h"

#include "achievements/AchievementsClass.h"
#include "art/ArtLibrary.h"
#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "assets/VolumeControl.h"
#include "board/ColourAid.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "popups/LevelLosePopUp.h"
#include "popups/LevelWinPopUp.h"
#include "popups/PauseMenu.h"
#include "popups/AskStorePopUp.h"
#include "popups/SpecialValetPopUps.h"
#include "screens/Store.h"
#include "screens/ValetBar.h"
#include "shell/ShellAds.h"
#include "shell/ShellLinks.h"
#include "runtime/display/EventType.h"
#include "screens/GameBG.h"
#include "screens/GameModeScreen.h"
#include "screens/HUD.h"
#include "screens/HelpScreen.h"
#include "screens/SettingScreen.h"
#include "screens/IntroScreen.h"
#include "screens/LevelMapScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/Navigation.h"
#include "screens/SplashScreen.h"
#include "shell/LevelFlow.h"
#include "shell/ShellKeys.h"
#include "shell/ShellStartUp.h"

namespace zembra {

// The parts receive a reference to a shell that is still being built, so their order counts.
// gameClip_ must exist before the screen manager that takes it, and the screen manager before
// registerOwnScreens, because registerScreen forwards to it.
QVR_Stage::QVR_Stage(GameContext& context, RunState& run)
    : levelData(run.levelData),
      flags(run.flags),
      sound(run.sound),
      context_(context),
      run_(run),
      overlayTweens_(context.tweens) {
    name = "root";
    // The ad, video and push helpers exist from the start (the push badge's store opens now).
    adServices_ = std::make_unique<ShellAds>(*this);
    gameClip_ = std::make_shared<Container>();
    gameClip_->name = "gameClip";
    // The game layer is in place from the start (empty, it covers nothing), so a level booted
    // without the splash has somewhere to go; initGame only makes sure of it.
    addChild(gameClip_);
    flashEffect_ = ArtLibrary::create("FlashEffect");
    flashEffect_->name = FLASH_SLOT;
    flashEffect_->mouseEnabled = false;   // a flash never eats the touch under it
    screens_ = std::make_unique<ScreenManager>(context_, *this, *gameClip_);
    levels_ = std::make_unique<LevelFlow>(*this);
    startUp_ = std::make_unique<ShellStartUp>(*this);
    keys_ = std::make_unique<ShellKeys>(*this);
    links_ = std::make_unique<ShellLinks>(*this);
    registerOwnScreens();

    sound.attach(context_.services.sound, context_.services.random, context_.services.log);
    levelData.setLog(context_.services.log);

    // Only the shell's own arrival counts, not a child's event that reaches this listener. The
    // first arrival runs the start-up; a later one, after the shell was taken off the stage and
    // put back, only restores the touch hook that the removal below took away.
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        if (!startUp_->isStarted()) {
            startUp_->init();
        } else {
            startUp_->hookTouchDown();
        }
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) startUp_->unhookTouchDown();
    });
}

QVR_Stage::~QVR_Stage() {
    // Start-up goes first, while the parts it can reach still exist. After this line nothing may
    // ask for the level file's state, which is read through startUp_. The board is then cleared
    // while the screen manager that has to retire it is still alive.
    startUp_.reset();
    levels_->clearGridGame();
    // The run's state may outlive the shell: it keeps nothing that calls into this one, and its
    // sound manager none of this shell's library.
    levelData.levelDataListener = nullptr;
    // Detached only while the manager still holds this shell's library; one attached since by
    // another owner stays.
    if (sound.library() == context_.services.sound.get()) sound.detach();
}

void QVR_Stage::setColourAid(bool on) {
    // The flag is set before the save, which writes from memory. Before start-up has opened the
    // store that save is dropped with a log line, and colourAidSwitchedTo is what keeps the choice
    // from being overwritten by the later read.
    flags.colourAidStatus = on;
    colourAidSwitchedTo = on;
    if (const auto board = gridGame()) ColourAid::applyTo(*board, on);
    if (context_.services.analytics) context_.services.analytics->logEvent(on ? "Colour Aid - ON" : "Colour Aid - OFF");
    updateSavedState();
}

// ---- Start-up ----

void QVR_Stage::setBootLevel(int n) { startUp_->setBootLevel(n); }
void QVR_Stage::setBootGuestLot(GuestLot lot) { startUp_->setBootGuestLot(std::move(lot)); }
void QVR_Stage::setBootAwaitingLot(bool awaiting) { startUp_->setBootAwaitingLot(awaiting); }
void QVR_Stage::playGuestLot(GuestLot lot) { levels_->startGuestLot(std::move(lot)); }
bool QVR_Stage::isStarted() const { return startUp_->isStarted(); }
QVR_Stage::LevelFile QVR_Stage::levelFileState() const { return startUp_->levelFileState(); }
bool QVR_Stage::isVideoPollRunning() const { return adServices_->video().isPollRunning(); }
AchievementsClass* QVR_Stage::achievementClass() const { return startUp_->achievementClass(); }

void QVR_Stage::endIntro() {
    // The volume control is made at the end of this path, so when a level is booted past the
    // splash vc_ stays null until the first onMute; the screen openers test it for that reason.
    clearAllScreens();
    initGame();
    createVolumeControl();
}

void QVR_Stage::initGame() {
    showScreen(GAME_BG_SLOT);
    if (gameClip_->parent() != this) addChild(gameClip_);
    createIntroScreen();
}

// ---- Splash, intro and loading overlay ----

void QVR_Stage::createSplashScreen() {
    if (auto splash = showScreen(SPLASH_SLOT)) splash->y = 0;
}

void QVR_Stage::createIntroScreen() { showScreen(INTRO_SLOT); }
std::shared_ptr<IntroScreen> QVR_Stage::introScreen() const { return screenAs<IntroScreen>(INTRO_SLOT); }

void QVR_Stage::showLoadingScreen() {
    auto overlay = std::dynamic_pointer_cast<LoadingScreen>(showScreen(LOADING_SLOT));
    if (overlay && levelFileState() == LevelFile::FAILED) overlay->showProblem(startUp_->levelFileProblem());
}

void QVR_Stage::hideLoadingScreen() { clearScreen(LOADING_SLOT); }
std::shared_ptr<LoadingScreen> QVR_Stage::loadingScreen() const { return screenAs<LoadingScreen>(LOADING_SLOT); }

void QVR_Stage::releaseLoadingScreen() {
    // A level waiting for the file and the level-file message keep the overlay: without it there
    // may be nothing at all on screen.
    if (levels_->isLevelStartWaiting() || levelFileState() == LevelFile::FAILED) return;
    hideLoadingScreen();
}

// ---- The slot table ----

void QVR_Stage::registerScreen(const std::string& slotName, Layer layer, Builder builder) {
    screens_->registerScreen(slotName, layer, std::move(builder));
}
std::shared_ptr<DisplayObject> QVR_Stage::showScreen(const std::string& slotName) { return screens_->showScreen(slotName); }
void QVR_Stage::clearScreen(const std::string& slotName) { screens_->clearScreen(slotName); }
std::shared_ptr<DisplayObject> QVR_Stage::screen(const std::string& slotName) const { return screens_->screen(slotName); }
bool QVR_Stage::isScreenShown(const std::string& slotName) const { return screens_->isScreenShown(slotName); }
std::vector<std::string> QVR_Stage::shownScreens() const { return screens_->shownScreens(); }
std::vector<std::string> QVR_Stage::registeredScreens() const { return screens_->registeredScreens(); }
void QVR_Stage::setScreenVisible(const std::string& slotName, bool shown) { screens_->setScreenVisible(slotName, shown); }

void QVR_Stage::clearAllScreens() { screens_->clearAll(); }

// ---- Bars ----

void QVR_Stage::showHUD() {
    // Asked before showScreen, which fills the slot. Only a newly built bar is placed; one already
    // up keeps its position, but its mute mark is refreshed on every call.
    const bool fresh = !screen(HUD_SLOT);
    auto hud = showScreen(HUD_SLOT);
    if (hud && fresh) {
        const auto board = gridGame();
        hud->x = board ? board->x : BOARD_LEFT;
        hud->y = HUD_TOP;
    }
    showMuteOnHUD();
}

void QVR_Stage::clearHUD() { clearScreen(HUD_SLOT); }
std::shared_ptr<HUD> QVR_Stage::hud() const { return screenAs<HUD>(HUD_SLOT); }

void QVR_Stage::showNavigation() {
    auto bar = showScreen(NAVIGATION_SLOT);
    if (bar) {
        const auto board = gridGame();
        bar->x = board ? board->x : BOARD_LEFT;
        bar->y = NAVIGATION_TOP;
    }
}

void QVR_Stage::clearNavigation() { clearScreen(NAVIGATION_SLOT); }
std::shared_ptr<Navigation> QVR_Stage::navigation() const { return screenAs<Navigation>(NAVIGATION_SLOT); }

void QVR_Stage::updateHUD(const HudValues& values) {
    // The bar is looked up at each call and may be absent, in which case the update is lost. The
    // same holds for the valet blink and the navigation updates below.
    if (auto bar = hud()) bar->show(values);
}

void QVR_Stage::setValetBlink(bool on) {
    if (auto bar = navigation()) {
        if (on) {
            bar->blink().gotoAndPlay(Navigation::BLINK_ON);
        } else {
            bar->blink().gotoAndStop(Navigation::BLINK_STILL);
        }
    }
}

void QVR_Stage::updateNavigation() {
    if (auto bar = navigation()) bar->updateNavigation();
}

void QVR_Stage::showValetCount() {
    if (auto bar = navigation()) bar->showValetCount();
}

void QVR_Stage::hideVolumeControl() {
    if (vc_) vc_->hideVolumeControl();
}

// ---- Result popups ----

void QVR_Stage::showLevelWinTrans() {
    clearGridGameBG();
    clearGridGame();
    clearAllScreens();
    // The board is already gone here, so the callback and the popup must take the result from the
    // guest lot, not from gridGame(). The lot stays in run_ afterwards, which is what lets a
    // replay from the popup start it again.
    if (run_.guest && run_.guest->won && onGuestLotWon) onGuestLotWon(*run_.guest);
    showLevelWinPopUp();
}

void QVR_Stage::showLevelWinPopUp() {
    if (const auto backdrop = gameBG()) backdrop->hideCorners();
    showScreen(LEVEL_WIN_SLOT);
}
void QVR_Stage::clearLevelWinPopUp() { clearScreen(LEVEL_WIN_SLOT); }
void QVR_Stage::showLevelLosePopUp() { showScreen(LEVEL_LOSE_SLOT); }
void QVR_Stage::clearLevelLosePopUp() { clearScreen(LEVEL_LOSE_SLOT); }

// ---- Screens of other parts ----

void QVR_Stage::showPauseMenu() { showScreen(PAUSE_MENU_SLOT); }

void QVR_Stage::showGameModeScreen() {
    // True means a lot on test is being left and the way out leads to the editor, so none of the
    // menu's own steps may run.
    if (leavingTest()) return;
    // modeToStart looks at the guest lot first, so one left behind would be played again in place
    // of the next level chosen from the menu.
    levels_->leaveGuestLot();
    setBannerVisible(true);
    clearLevelWinPopUp();
    clearGridGameBG();
    clearGridGame();
    clearAllScreens();
    // setLevelLayersVisible(true) hides the menu backdrop and clearAllScreens does not bring it
    // back, so it is shown again explicitly.
    setScreenVisible(GAME_BG_SLOT, true);
    createGameModeScreen();
    // After the screen is up, because the corner buttons follow the screen set up last.
    setBackBtn();
    if (vc_) vc_->showVolumeControl();
}

void QVR_Stage::showLevelMapScreen() {
    if (leavingTest()) return;
    levels_->leaveGuestLot();
    setBannerVisible(false);
    clearAllScreens();
    showScreen(LEVEL_MAP_SLOT);
    if (vc_) vc_->showVolumeControl();
}

// ---- The menus ----

std::shared_ptr<GameBG> QVR_Stage::gameBG() const { return screenAs<GameBG>(GAME_BG_SLOT); }

void QVR_Stage::setBackBtn() {
    if (const auto backdrop = gameBG()) backdrop->setBackBtn();
}

void QVR_Stage::createGameModeScreen() { showScreen(GAME_MODE_SLOT); }

void QVR_Stage::showHelpScreen() {
    setBannerVisible(true);
    clearAllScreens();
    showScreen(ScreenNames::HELP);
    setBackBtn();
    if (vc_) vc_->showVolumeControl();
}


void QVR_Stage::clearHelpScreen2() {
    if (const auto pages = screenAs<HelpPages>(ScreenNames::HELP_2)) pages->clearAllListeners();
    clearScreen(ScreenNames::HELP_2);
}

void QVR_Stage::showSetting() {
    setBannerVisible(false);
    clearAllScreens();
    // Read between the clear and the show: once showScreen has filled the slot it would never look
    // fresh, and the opening would go unlogged.
    const bool fresh = !screen(SETTING_SLOT);
    showScreen(SETTING_SLOT);
    if (fresh && context_.services.analytics) context_.services.analytics->logEvent("Open Settings");
    setBackBtn();
    if (vc_) vc_->showVolumeControl();
}


void QVR_Stage::showStore() {
    setBannerVisible(false);
    if (context_.services.analytics) context_.services.analytics->logEvent("Open Store");
    clearGridGameBG();
    clearGridGame();
    clearAllScreens();
    // The board has just been cleared, so closing the store must not try to return to it.
    storeOpenedFromLevel = false;
    setScreenVisible(GAME_BG_SLOT, true);
    showScreen(STORE_SLOT);
    setBackBtn();
    if (vc_) vc_->showVolumeControl();
}

std::shared_ptr<LevelMapScreen> QVR_Stage::levelMapScreen() const { return screenAs<LevelMapScreen>(LEVEL_MAP_SLOT); }

void QVR_Stage::showStoreScreen2() {
    setBannerVisible(false);
    if (context_.services.analytics) context_.services.analytics->logEvent("Open Store");
    // Only the question popup goes. The board, its backdrop and the bars stay, so the level is
    // still there when the store closes. storeOpenedFromLevel is not set here; whoever opens the
    // store over a level has to set it through setStoreOpenedFromLevel.
    clearScreen(ASK_STORE_SLOT);
    showScreen(STORE_SLOT);
    setBackBtn();
    if (vc_) vc_->showVolumeControl();
}

std::shared_ptr<Store> QVR_Stage::storeScreen() const {
    return isScreenShown(STORE_SLOT) ? screenAs<Store>(STORE_SLOT) : nullptr;
}

void QVR_Stage::clearStoreScreen() { clearScreen(STORE_SLOT); }
void QVR_Stage::showValetBar() {
    // Every request starts the slide over, on a bar built fresh or the one already up.
    if (auto bar = std::dynamic_pointer_cast<ValetBar>(showScreen(VALET_BAR_SLOT))) bar->startSlide();
}
void QVR_Stage::clearValetBar() { clearScreen(VALET_BAR_SLOT); }
void QVR_Stage::showAskStorePopUp() { showScreen(ASK_STORE_SLOT); }
void QVR_Stage::showSpecialValet1BeginPopUp() {
    showScreen(SPECIAL_VALET_1_SLOT);
    // Shown once per installation: the flag is saved only once the tip is really up.
    if (!isScreenShown(SPECIAL_VALET_1_SLOT)) return;
    // The two flags differ in life. specialValet1 says the offer is up now and makes
    // LevelFlow::trackStartLevel hold back the level's start event; specialValet1PopUpShown
    // records that the tip has been seen and outlasts the offer.
    flags.specialValet1 = true;
    flags.specialValet1PopUpShown = true;
    updateSavedState();
}

void QVR_Stage::showSpecialValet2BeginPopUp() {
    showScreen(SPECIAL_VALET_2_SLOT);
    // As with the first offer, a popup that did not come up leaves both flags and the store
    // untouched.
    if (!isScreenShown(SPECIAL_VALET_2_SLOT)) return;
    flags.specialValet2 = true;
    flags.specialValet2PopUpShown = true;
    updateSavedState();
}

void QVR_Stage::clearSpecialValet1BeginPopUp() {
    clearScreen(SPECIAL_VALET_1_SLOT);
    // Ends the offer only: specialValet1PopUpShown stays set, and trackStartLevel logs the start
    // of that level itself again.
    flags.specialValet1 = false;
}

void QVR_Stage::clearSpecialValet2BeginPopUp() {
    clearScreen(SPECIAL_VALET_2_SLOT);
    flags.specialValet2 = false;
}

void QVR_Stage::showSpecialValetEndPopUp() { showScreen(SPECIAL_VALET_END_SLOT); }

void QVR_Stage::setLevelLayersVisible(bool shown) {
    // The level's backdrop and bars trade places with the menu backdrop: false hides the first and
    // shows the second, true does the reverse. Only visibility changes, so the panels stay in
    // their slots and come back as they were. The board itself is not touched here.
    bg().visible = shown;
    setScreenVisible(HUD_SLOT, shown);
    setScreenVisible(NAVIGATION_SLOT, shown);
    setScreenVisible(VALET_BAR_SLOT, shown);
    setScreenVisible(GAME_BG_SLOT, !shown);
}

void QVR_Stage::showHelpScreen2() {
    setBannerVisible(true);
    // Only the pause menu makes way; the paused level and its bars stay under the help pages.
    clearScreen(PAUSE_MENU_SLOT);
    const bool fresh = !screen(ScreenNames::HELP_2);
    showScreen(ScreenNames::HELP_2);
    if (fresh && context_.services.analytics) context_.services.analytics->logEvent("Open Pause How to Play");
    setBackBtn();
    if (vc_) vc_->showVolumeControl();
}

// ---- Levels ----

void QVR_Stage::startGame(const std::string& mode, int levelNum) { levels_->startGame(mode, levelNum); }
void QVR_Stage::startLevel() { levels_->startLevel(); }
void QVR_Stage::showNextLevel() { levels_->showNextLevel(); }
void QVR_Stage::showPrevLevel() { levels_->showNextLevel(); }
void QVR_Stage::bootLevel(int n) { levels_->bootLevel(n); }
bool QVR_Stage::isLevelStartWaiting() const { return levels_->isLevelStartWaiting(); }
void QVR_Stage::clearGridGame() { levels_->clearGridGame(); }
void QVR_Stage::clearGridGameBG() { levels_->clearGridGameBG(); }
std::shared_ptr<GridMC> QVR_Stage::gridGame() const { return levels_->gridGame(); }
Clip& QVR_Stage::bg() const { return levels_->bg(); }

// ---- Overlays ----

void QVR_Stage::startFlashing() {
    if (!isScreenShown(FLASH_SLOT)) {
        // The same clip serves every flash and the last fade left it at 0, so it is made opaque
        // again. A call while a flash is already up skips this and fades on from the current
        // alpha.
        flashEffect_->alpha = 1;
        showScreen(FLASH_SLOT);
    }
    TweenProps fade;
    fade.alpha = 0;
    overlayTweens_.to(flashEffect_, FLASH_SECONDS, fade, Ease::QuadOut, [this] { clearScreen(FLASH_SLOT); });
}

void QVR_Stage::stopFlashing() {
    // Killed before the slot is cleared: left running, the tween's end would clear a flash started
    // in the meantime.
    overlayTweens_.killTweensOf(*flashEffect_);
    clearScreen(FLASH_SLOT);
}

// ---- Saved state ----

void QVR_Stage::initSavedState() {
    if (!savedStateHelper_) {
        logLine("shell: the saved state is read before start-up opened its store; nothing read");
        return;
    }
    savedStateHelper_->initSavedState();
}

void QVR_Stage::updateSavedState() {
    if (!savedStateHelper_) {
        // The save is dropped, not queued. The values stay in memory, so the next save after
        // start-up still writes them.
        logLine("shell: a save before start-up opened the store is dropped");
        return;
    }
    savedStateHelper_->updateSavedState();
}

// ---- Sound ----

void QVR_Stage::addAllGameSounds() {
    if (!context_.services.sound) {
        logLine("shell: no sound library; the game stays silent");
        return;
    }
    SoundTable::registerAll(*context_.services.sound, context_.services.log.get());
}

void QVR_Stage::createVolumeControl() {
    // Made once and then kept, so calls from endIntro and onMute share one control over the run's
    // sound manager.
    if (!vc_) vc_ = std::make_shared<VolumeControl>(sound);
}

void QVR_Stage::onMute() {
    createVolumeControl();
    vc_->onMute();
    // Must follow the toggle, since the bar's mark is read from muteStatus.
    showMuteOnHUD();
}

void QVR_Stage::showMuteOnHUD() {
    if (const auto bar = hud()) bar->showMute(run_.sound.muteStatus);
}

// ---- Seams ----

void QVR_Stage::reportAchievement(const std::string& achievementId) { links_->reportAchievement(achievementId); }
void QVR_Stage::unlockOfflineAchievements(int index) { links_->unlockOfflineAchievements(index); }

void QVR_Stage::sendOfflineAchievements() {
    // The object exists only once start-up has made it; a request before that is logged and not
    // kept for later.
    if (AchievementsClass* achievements = achievementClass()) {
        achievements->sendOfflineAchievements();
    } else {
        logLine("shell: the offline achievements are asked for before start-up made them; nothing sent");
    }
}

void QVR_Stage::showAchievements() {
    if (AchievementsClass* achievements = achievementClass()) {
        achievements->showAchievements();
    } else {
        logLine("shell: the achievements view is asked for before start-up; nothing opens");
    }
}

// ---- Sign-in ----

bool QVR_Stage::isSignedIn() const {
    const AchievementsClass* achievements = achievementClass();
    // Before start-up has made the achievements object the answer is false, the same as signed
    // out.
    return achievements && achievements->GLoggedIn;
}

void QVR_Stage::signInToggle(const std::string& source) {
    if (AchievementsClass* achievements = achievementClass()) {
        achievements->onSignIn(source);
    } else {
        logLine("shell: a sign-in before start-up; nothing happens");
    }
}

void QVR_Stage::signOutIfOffline() {
    // No log line here, unlike signInToggle: without the object there is no sign-in to end.
    if (AchievementsClass* achievements = achievementClass()) achievements->signOutIfOffline();
}

// ---- Links outside the game ----

void QVR_Stage::showValetRefused() { links_->showValetRefusedAlert(); }

// Can be called at any point in the shell's life: adServices_ is made first in the constructor
// and, being declared before screens_, is destroyed after the screens.
void QVR_Stage::setBannerVisible(bool shown) { adServices_->setBannerVisible(shown); }


}  // namespace zembra
