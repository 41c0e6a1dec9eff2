// Start-up and the application's reports: the thirteen steps run once when the shell is first on
// the stage, the level file's arrival (or failure), the end of the splash, the splash, intro and
// loading screens, the reachability probe, the rewarded-video availability poll, the device class
// with the ads, the rate prompt, and the back key, activation and deactivation handlers.
//
// Subscriptions to the services hold the shell plainly and are undone in its destructor; answers
// that come later through a service's own queue hold it weakly.
#include <string>

#include "BuildConfig.h"
#include "assets/SoundManager.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Stage.h"
#include "screens/IntroScreen.h"
#include "screens/LoadingScreen.h"
#include "shell/AchievementsObject.h"
#include "shell/QVR_Stage.h"
#include "shell/util.h"

namespace zembra {

namespace {

// Phones and tablets may be given ad units of their own; the build has one pair so far, which
// both classes share.
const char* const PHONE_BANNER_UNIT = config::PHONE_BANNER_UNIT;
const char* const PHONE_INTERSTITIAL_UNIT = config::PHONE_INTERSTITIAL_UNIT;
const char* const TABLET_BANNER_UNIT = config::TABLET_BANNER_UNIT;
const char* const TABLET_INTERSTITIAL_UNIT = config::TABLET_INTERSTITIAL_UNIT;

const char* const QUIT_MESSAGE = "Are you sure you want to quit?";
const char* const QUIT_LEVEL_MESSAGE = "Are you sure you want to quit the level?";
const char* const LEVEL_FILE_MESSAGE = "The levels could not be loaded.\nPlease reinstall the game.";

}  // namespace

void QVR_Stage::setBootLevel(int n) {
    if (started_) {
        logLine("shell: a level to boot into was given after start-up; ignored");
        return;
    }
    bootLevel_ = n;
}

void QVR_Stage::init() {
    if (started_) return;
    started_ = true;
    const Services& services = context_.services;

    // 1. Every touch-down asks for immersive mode.
    hookTouchDown();

    // 2. The achievements object, the lowest layer; making it starts the sign-in.
    achievementClass_ = std::make_shared<AchievementsObject>(services.gameServices, services.log);
    addChildAt(achievementClass_, 0);

    // 3. Local notifications that fire while the game runs are only noted.
    if (const auto notifications = services.notifications) {
        const auto id = notifications->onReceived.add([this](const LocalNotification& note) {
            logLine("shell: local notification " + std::to_string(note.id) + " received: " + note.title);
        });
        unsubscribes_.push_back([notifications, id] { notifications->onReceived.remove(id); });
    } else {
        logLine("shell: no local notification scheduler");
    }

    // 4. Push registration.
    if (services.push) {
        services.push->registerDevice(config::PUSH_SENDER_ID);
    } else {
        logLine("shell: no push client; the device is not registered");
    }

    // 5. The saved-state store.
    if (services.stores) {
        savedState_ = services.stores->open(STORE_NAME);
    } else {
        logLine("shell: no local stores; progress will not be kept");
    }
    savedStateHelper_ = std::make_unique<SavedState>(*this, savedState_, services.log);

    // 6. The level file, in the background.
    loadLevelData();

    // 7. The sounds.
    addAllGameSounds();

    // 8. The application's reports.
    if (const auto reachability = services.reachability) {
        const auto id = reachability->onNetworkChange.add([this] { checkNetConnection(); });
        unsubscribes_.push_back([reachability, id] { reachability->onNetworkChange.remove(id); });
    }
    if (const auto app = services.app) {
        const auto activate = app->onActivate.add([this] { handleActivate(); });
        const auto deactivate = app->onDeactivate.add([this] { handleDeactivate(); });
        const auto back = app->onBackKey.add([this](BackKeyEvent& e) { handleKeys(e); });
        unsubscribes_.push_back([app, activate, deactivate, back] {
            app->onActivate.remove(activate);
            app->onDeactivate.remove(deactivate);
            app->onBackKey.remove(back);
        });
    } else {
        logLine("shell: no application reports; the back key and the background are not handled");
    }

    // 9. The first reachability probe.
    checkNetConnection();

    // 10. The rewarded-video client and its first availability poll.
    initRewardedVideoHelper(config::VIDEO_APP_ID, config::VIDEO_ZONE_ID);

    // 11. The device class and the ads.
    setADID();

    // 12. The rate prompt.
    initRatePopUp();

    // 13. The splash, or straight into a level.
    if (bootLevel_) {
        createVolumeControl();
        bootLevel(*bootLevel_);
    } else {
        createSplashScreen();
    }
}

// ---- Touch-downs ----

void QVR_Stage::hookTouchDown() {
    if (!started_ || touchListener_ != 0) return;
    Stage* onStage = stage();
    if (!onStage) return;
    touchStage_ = onStage;
    // Capture, so a touch that some object stops on its way still counts.
    touchListener_ = onStage->addEventListener(
        EventType::POINTER_DOWN,
        [this](Event&) {
            const auto& immersive = context_.services.immersive;
            if (immersive && !immersive->setImmersive(true)) immersive->setInteractiveFullScreen();
        },
        true);
}

void QVR_Stage::unhookTouchDown() {
    if (touchStage_ && touchListener_ != 0) touchStage_->removeEventListener(touchListener_);
    touchStage_ = nullptr;
    touchListener_ = 0;
}

// ---- The level file ----

void QVR_Stage::loadLevelData() {
    levelFile_ = LevelFile::LOADING;
    const std::weak_ptr<DisplayObject> weak = weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<QVR_Stage>(weak.lock()); };
    LevelData::levelDataListener = [self] {
        if (const auto shell = self()) shell->levelDataLoaded();
    };
    const auto& files = context_.services.files;
    if (!files) {
        levelFileFailed("cannot be read: the platform has no file reader");
        return;
    }
    files->readPackagedFile(LevelData::LEVEL_FILE, [self](bool ok, const std::string& text, const std::string& error) {
        const auto shell = self();
        if (!shell) return;
        if (!ok) {
            shell->levelFileFailed("could not be read (" + error + ")");
            return;
        }
        // The catalogue calls levelDataLoaded itself when the text is a level file.
        if (!LevelData::loadDataFromString(text)) shell->levelFileFailed("is not a level file (not a JSON object)");
    });
}

void QVR_Stage::levelDataLoaded() {
    if (LevelData::levelCount(LevelData::currentLotMode) == 0) {
        levelFileFailed("holds no levels");
        return;
    }
    if (levelFile_ == LevelFile::LOADED) {
        logLine("shell: the level file arrived a second time; the catalogue is rebuilt, the saved state is not read again");
        return;
    }
    levelFile_ = LevelFile::LOADED;
    initSavedState();
    if (pendingStart_) {
        const std::function<void()> start = std::move(pendingStart_);
        pendingStart_ = nullptr;
        hideLoadingScreen();
        start();
    }
}

void QVR_Stage::levelFileFailed(const std::string& problem) {
    levelFile_ = LevelFile::FAILED;
    levelFileProblem_ = LEVEL_FILE_MESSAGE;
    logLine(std::string("shell: the level file \"") + LevelData::LEVEL_FILE + "\" " + problem +
            "; no level can start, and the saved state is neither read nor written in this run");
    pendingStart_ = nullptr;
    if (auto intro = introScreen()) intro->showLevelFileProblem(levelFileProblem_);
    // Where nothing else would say it (a level was waiting, or the run boots into a level), the
    // overlay does.
    if (isScreenShown(LOADING_SLOT) || bootLevel_) showLoadingScreen();
}

bool QVR_Stage::deferUntilLevelData(std::function<void()> start) {
    switch (levelFile_) {
        case LevelFile::LOADED:
            return false;
        case LevelFile::FAILED:
            logLine("shell: no level can start: the level file could not be loaded");
            return true;
        case LevelFile::LOADING:
            break;
    }
    pendingStart_ = std::move(start);
    showLoadingScreen();
    return true;
}

// ---- After the splash ----

void QVR_Stage::endIntro() {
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

void QVR_Stage::clearSplashScreen() { clearScreen(SPLASH_SLOT); }
void QVR_Stage::createIntroScreen() { showScreen(INTRO_SLOT); }
void QVR_Stage::clearIntroScreen() { clearScreen(INTRO_SLOT); }
std::shared_ptr<IntroScreen> QVR_Stage::introScreen() const { return screenAs<IntroScreen>(INTRO_SLOT); }

void QVR_Stage::showLoadingScreen() {
    auto overlay = std::dynamic_pointer_cast<LoadingScreen>(showScreen(LOADING_SLOT));
    if (overlay && levelFile_ == LevelFile::FAILED) overlay->showProblem(levelFileProblem_);
}

void QVR_Stage::hideLoadingScreen() { clearScreen(LOADING_SLOT); }
std::shared_ptr<LoadingScreen> QVR_Stage::loadingScreen() const { return screenAs<LoadingScreen>(LOADING_SLOT); }

void QVR_Stage::releaseLoadingScreen() {
    // A level waiting for the file and the level-file message keep the overlay: without it there
    // may be nothing at all on screen.
    if (pendingStart_ || levelFile_ == LevelFile::FAILED) return;
    hideLoadingScreen();
}

// ---- Reachability ----

void QVR_Stage::checkNetConnection() {
    const auto& reachability = context_.services.reachability;
    if (!reachability) {
        logLine("shell: no reachability monitor; the network counts as unavailable");
        netConnectionAvailable = false;
        return;
    }
    const unsigned generation = ++probeGeneration_;
    const std::weak_ptr<DisplayObject> weak = weak_from_this();
    reachability->probe([weak, generation](bool reachable) {
        const auto shell = std::static_pointer_cast<QVR_Stage>(weak.lock());
        // Only the most recent probe counts.
        if (!shell || generation != shell->probeGeneration_) return;
        shell->netConnectionAvailable = reachable;
    });
}

// ---- Rewarded video ----

void QVR_Stage::initRewardedVideoHelper(const std::string& appId, const std::string& zoneId) {
    videoZoneId_ = zoneId;
    const auto& video = context_.services.video;
    if (!video) {
        logLine("shell: no rewarded-video client");
    } else if (!video->isSupported()) {
        logLine("shell: rewarded video is not supported on this device; the client stays unconfigured");
    } else {
        video->configure(VIDEO_CLIENT_VERSION, appId, zoneId);
    }
    videoTimer_.reset();
    videoTimer_.start();
}

void QVR_Stage::onVideoPollTick() {
    const auto& video = context_.services.video;
    if (video && video->isZoneReady(videoZoneId_) && video->isReady()) {
        videoTimer_.reset();
        onVideoAvailSuccess();
        return;
    }
    if (videoTimer_.currentCount() >= VIDEO_POLL_CHECKS) {
        videoTimer_.reset();
        onVideoAvailFail();
    }
}

void QVR_Stage::onVideoAvailSuccess() { videoAvailable = true; }

void QVR_Stage::onVideoAvailFail() {
    releaseLoadingScreen();
    videoAvailable = false;
}

// ---- Device class and ads ----

void QVR_Stage::setADID() {
    ScreenMetrics screenMetrics;
    if (context_.services.app) {
        screenMetrics = context_.services.app->screen();
    } else {
        logLine("shell: no application to ask for the screen; a 640 x 960 screen at 240 DPI is assumed");
    }
    if (screenMetrics.widthPx <= 0 || screenMetrics.heightPx <= 0 || !(screenMetrics.dpi > 0)) {
        logLine("shell: the screen reports " + std::to_string(screenMetrics.widthPx) + " x " +
                std::to_string(screenMetrics.heightPx) + " pixels at " + std::to_string(screenMetrics.dpi) +
                " DPI; the device class is decided on that");
    }
    isPhone = util::isPhone(screenMetrics.widthPx, screenMetrics.heightPx, screenMetrics.dpi);

    const auto& ads = context_.services.ads;
    if (!ads) {
        logLine("shell: no ad network; no banner and no interstitial");
        return;
    }
    banner_ = ads->createBanner(isPhone ? PHONE_BANNER_UNIT : TABLET_BANNER_UNIT, BannerSize::Standard);
    interstitial_ = ads->createInterstitial(isPhone ? PHONE_INTERSTITIAL_UNIT : TABLET_INTERSTITIAL_UNIT);
    if (!banner_) {
        logLine("shell: the ad network made no banner");
        return;
    }
    // The ad network may keep its banners beyond the shell, so these hold neither.
    const std::weak_ptr<AdBanner> weakBanner = banner_;
    const int screenWidth = screenMetrics.widthPx;
    const auto align = [weakBanner, screenWidth] {
        const auto banner = weakBanner.lock();
        if (!banner) return;
        const int w = banner->creativeWidth(), h = banner->creativeHeight();
        banner->setPlacement({(screenWidth - w) / 2, 0, w, h});   // top edge, centred
    };
    const auto log = context_.services.log;
    banner_->onLoaded.add(align);
    banner_->onLoadFailed.add([log](const std::string&) {
        if (log) log->write("Banner Loading Failed. No Ad available");
    });
    banner_->onClicked.add([log] {
        if (log) log->write("Banner was clicked");
    });
    align();
    banner_->load();
    banner_->remove();   // no banner until a screen asks for one
    if (!bannerVisibility) {
        bannerVisibility = [weakBanner](bool shown) {
            const auto banner = weakBanner.lock();
            if (!banner) return;
            if (shown) {
                banner->show();
            } else {
                banner->remove();
            }
        };
    }
}

// ---- Rate prompt ----

void QVR_Stage::initRatePopUp() {
    const auto prompt = context_.services.ratePrompt;
    if (!prompt) {
        logLine("shell: no rate prompt");
        return;
    }
    RatePromptSettings settings;
    settings.appId = config::RATE_APP_ID;
    settings.title = "Rate This App";
    settings.message = "If you like this app, please rate it!";
    settings.rateLabel = "Rate Now";
    settings.laterLabel = "Ask Me Later";
    settings.neverLabel = "Don't ask again";
    settings.conditions = {0, 11, 0};
    settings.autoPrompt = false;
    prompt->configure(settings);
    const auto analytics = context_.services.analytics;
    const auto shown = prompt->onShown.add([analytics] {
        if (analytics) analytics->logEvent("RatePopup Show");
    });
    const auto chosen = prompt->onChosen.add([analytics](RateChoice choice) {
        if (!analytics) return;
        switch (choice) {
            case RateChoice::Rate: analytics->logEvent("RatePopup Rate Clicked"); break;
            case RateChoice::Later: analytics->logEvent("RatePopup Later Clicked"); break;
            case RateChoice::Never: analytics->logEvent("RatePopup Never Clicked"); break;
        }
    });
    unsubscribes_.push_back([prompt, shown, chosen] {
        prompt->onShown.remove(shown);
        prompt->onChosen.remove(chosen);
    });
    prompt->setAutoPrompt(false);
}

// ---- The back key and the background ----

void QVR_Stage::handleKeys(BackKeyEvent& event) {
    // The key never closes the app by itself: quitting goes through the dialog.
    event.preventDefault();
    releaseLoadingScreen();
    // The first screen that is open decides; one that is open but not in its layer does nothing.
    if (screen(INTRO_SLOT)) {
        if (isScreenShown(INTRO_SLOT)) showQuitDialog();
        return;
    }
    if (screen(GAME_MODE_SLOT)) {
        if (isScreenShown(GAME_MODE_SLOT)) {
            clearAllScreens();
            setBannerVisible(false);
            createIntroScreen();
        }
        return;
    }
    if (screen(LEVEL_MAP_SLOT)) {
        if (isScreenShown(LEVEL_MAP_SLOT)) showGameModeScreen();
        return;
    }
    if (gridGame_) {
        if (gridGame_->parent() != gameClip_.get()) return;
        if (!LevelData::pauseGameStatus) {
            gridGame_->onPauseClick();
        } else if (isScreenShown(PAUSE_MENU_SLOT)) {
            showQuitLevelDialog();
        }
        return;
    }
    for (const char* slot : {SETTING_SLOT, STORE_SLOT}) {
        if (screen(slot)) {
            if (isScreenShown(slot)) showGameModeScreen();
            return;
        }
    }
    if (screen(LEVEL_WIN_SLOT) && isScreenShown(LEVEL_WIN_SLOT)) showLevelMapScreen();
}

void QVR_Stage::showQuitDialog() {
    const auto& alerts = context_.services.alerts;
    if (!alerts || !alerts->supported()) return;
    const auto app = context_.services.app;
    alerts->show("", QUIT_MESSAGE, {"Yes", "No"}, [app](int button) {
        if (button == 0 && app) app->requestExit();
    });
}

void QVR_Stage::showQuitLevelDialog() {
    const auto& alerts = context_.services.alerts;
    if (!alerts || !alerts->supported()) return;
    const std::weak_ptr<DisplayObject> weak = weak_from_this();
    alerts->show("", QUIT_LEVEL_MESSAGE, {"Yes", "No"}, [weak](int button) {
        const auto shell = std::static_pointer_cast<QVR_Stage>(weak.lock());
        if (!shell) return;
        shell->alertShown = false;
        if (button == 0) {
            if (auto board = GridMC::getInstance()) board->onLevelSelection();
        }
    });
}

void QVR_Stage::handleActivate() {
    if (context_.services.analytics) context_.services.analytics->startSession(config::ANALYTICS_KEY);
    if (pauseMuteStatus) SoundManager::callBack().unmuteAfterBackground(pauseMuteStatus);
    if (isScreenShown(FLASH_SLOT)) {
        context_.tweens.killTweensOf(*flashEffect_);
        clearScreen(FLASH_SLOT);
    }
}

void QVR_Stage::handleDeactivate() {
    if (context_.services.analytics) context_.services.analytics->endSession();
    releaseLoadingScreen();
    const auto& alerts = context_.services.alerts;
    if (alerts && alerts->supported()) alerts->closeAll();
    alertShown = false;
    if (gridGame_ && gridGame_->parent() == gameClip_.get()) {
        gridGame_->pauseGame();
        if (LevelData::InGame) showPauseMenu();
    }
    SoundManager::callBack().muteForBackground(pauseMuteStatus);
}

}  // namespace zembra
