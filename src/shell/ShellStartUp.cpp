/*
 * Runs the shell's start-up steps in a fixed order, then handles what arrives later: the level
 * file, network probes, sign-in changes and the rate prompt's answers. Boot choices are stored
 * beforehand and read in the last step of init. The level file ends either in levelDataLoaded,
 * which reads the saved state, restores achievements and runs a waiting start, or in
 * levelFileFailed, which records the problem and drops that start. Subscriptions to services leave
 * an undo function in one shared list, which the destructor runs.
 */
#include "shell/ShellStartUp.h"

#include <memory>
#include <string>

#include "BuildConfig.h"
#include "achievements/AchievementList.h"
#include "achievements/AchievementsClass.h"
#include "assets/SoundManager.h"
#include "board/AchievementNames.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/services/FileReader.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Stage.h"
#include "screens/IntroScreen.h"
#include "popups/LevelWinPopUp.h"
#include "screens/LoadingScreen.h"
#include "shell/LevelFlow.h"
#include "shell/QVR_Stage.h"
#include "shell/ShellKeys.h"
#include "shell/ShellLinks.h"
#include "shell/ShellAds.h"
#include "shell/util.h"

namespace zembra {

namespace {

const char* const LEVEL_FILE_MESSAGE = "The levels could not be loaded.\nPlease reinstall the game.";

}  // namespace

ShellStartUp::ShellStartUp(QVR_Stage& shell) : shell_(shell), context_(shell.context()) {}

ShellStartUp::~ShellStartUp() {
    // The undo functions own copies of the service pointers they need, so they do not depend on
    // the context still holding those services.
    for (const auto& unsubscribe : unsubscribes_) unsubscribe();
    unhookTouchDown();
    // init installs this listener, by way of loadLevelData. An object that never started leaves
    // the catalogue's listener alone.
    if (started_) shell_.levelData.levelDataListener = nullptr;
}

// Takes effect only before init, whose last step reads the value. The number is stored as given,
// with no range check here.
void ShellStartUp::setBootLevel(int n) {
    if (started_) {
        shell_.logLine("shell: a level to boot into was given after start-up; ignored");
        return;
    }
    bootLevel_ = n;
}

// A lot given here takes precedence over a boot level, because init tests bootGuest_ before
// bootLevel_. A late call is logged and the lot dropped.
void ShellStartUp::setBootGuestLot(GuestLot lot) {
    if (started_) {
        shell_.logLine("shell: a lot to boot into was given after start-up; ignored");
        return;
    }
    bootGuest_ = std::move(lot);
}

// A second call returns at once, so listeners are not added twice and the level file is not
// requested again from here.
void ShellStartUp::init() {
    if (started_) return;
    // Must be set before the steps run: hookTouchDown returns without hooking while started_ is
    // false.
    started_ = true;
    const Services& services = context_.services;

    // 1. Every touch-down asks for immersive mode.
    hookTouchDown();

    // 2. The achievements object, the lowest layer; making it starts the sign-in. Grants
    // report to it from now on.
    achievementClass_ = std::make_shared<AchievementsClass>(
        *shell_.links_, AchievementsClass::Services{services.gameServices, services.stores, services.analytics, services.log});
    shell_.addChildAt(achievementClass_, 0);
    {
        // The listener captures this plainly and so must be removed before this object goes. The
        // undo function shares ownership of the achievements object, which keeps it alive until
        // the removal has run.
        const auto id = achievementClass_->signInChanged.add([this](bool signedIn) { shell_.signInChanged_.dispatch(signedIn); });
        unsubscribes_.push_back([cls = achievementClass_, id] { cls->signInChanged.remove(id); });
    }
    // A reporter that is already set is kept. The one made here lives in the shell, so it holds
    // the achievements object weakly: once that object is gone, a report does nothing.
    if (!shell_.achievementReporter) {
        const std::weak_ptr<AchievementsClass> weak = achievementClass_;
        const auto log = services.log;
        shell_.achievementReporter = [weak, log](const std::string& name) {
            const auto cls = weak.lock();
            if (!cls) return;
            // Callers report by name, but sendAchievement wants the identifier. An empty
            // identifier means the name is not in the list, so the report is logged and goes no
            // further.
            const std::string identifier = AchievementList::identifierOf(name);
            if (identifier.empty()) {
                if (log) log->write("achievements: \"" + name + "\" is none of the game's achievements; not reported");
                return;
            }
            cls->sendAchievement(identifier);
        };
    }

    // 3. Local notifications that fire while the game runs are only noted.
    if (const auto notifications = services.notifications) {
        const auto id = notifications->onReceived.add([this](const LocalNotification& note) {
            shell_.logLine("shell: local notification " + std::to_string(note.id) + " received: " + note.title);
        });
        unsubscribes_.push_back([notifications, id] { notifications->onReceived.remove(id); });
    } else {
        shell_.logLine("shell: no local notification scheduler");
    }

    // 4. Push registration.
    shell_.adServices_->initPNS();

    // 5. The saved-state store.
    if (services.stores) {
        shell_.savedState_ = services.stores->open(QVR_Stage::STORE_NAME);
    } else {
        shell_.logLine("shell: no local stores; progress will not be kept");
    }
    // The helper receives savedState_ as it stands now, so the store has to be opened first. It is
    // made even when there are no stores.
    shell_.savedStateHelper_ = std::make_unique<SavedState>(shell_, shell_.savedState_, services.log);

    // 6. The level file, in the background.
    loadLevelData();

    // 7. The sounds.
    shell_.addAllGameSounds();

    // 8. The application's reports.
    if (const auto reachability = services.reachability) {
        // A network change does not set the availability flag itself. It starts a fresh probe, and
        // the probe's answer sets the flag.
        const auto id = reachability->onNetworkChange.add([this] { checkNetConnection(); });
        unsubscribes_.push_back([reachability, id] { reachability->onNetworkChange.remove(id); });
    }
    if (const auto app = services.app) {
        // The three handlers capture the shell rather than this, and share one undo entry, so they
        // are removed together.
        QVR_Stage& shell = shell_;
        const auto activate = app->onActivate.add([&shell] { shell.keys_->handleActivate(); });
        const auto deactivate = app->onDeactivate.add([&shell] { shell.keys_->handleDeactivate(); });
        const auto back = app->onBackKey.add([&shell](BackKeyEvent& e) { shell.keys_->handleKeys(e); });
        unsubscribes_.push_back([app, activate, deactivate, back] {
            app->onActivate.remove(activate);
            app->onDeactivate.remove(deactivate);
            app->onBackKey.remove(back);
        });
    } else {
        shell_.logLine("shell: no application reports; the back key and the background are not handled");
    }

    // 9. The first reachability probe.
    checkNetConnection();

    // 10. The rewarded-video client and its first availability poll.
    shell_.adServices_->initRewardedVideoHelper(config::VIDEO_APP_ID, config::VIDEO_ZONE_ID);

    // 11. The device class and the ads.
    setADID();

    // 12. The rate prompt.
    initRatePopUp();

    // 13. The splash, or straight into a level.
    // The menu backdrop the splash's end would have made: the menus reached from a level or lot
    // started straight away stand on it, with its corner buttons.
    if (bootGuest_ || bootAwaiting_ || bootLevel_) shell_.showScreen(QVR_Stage::GAME_BG_SLOT);
    // One branch runs, tested in the order lot in hand, lot awaited, level number, splash. If both
    // a lot and level 5 were given, the lot starts and the 5 is not used.
    if (bootGuest_) {
        shell_.createVolumeControl();
        shell_.playGuestLot(*bootGuest_);
    } else if (bootAwaiting_) {
        // The lot's answer hides the overlay and starts it, or the menu.
        shell_.createVolumeControl();
        shell_.showLoadingScreen();
    } else if (bootLevel_) {
        shell_.createVolumeControl();
        shell_.bootLevel(*bootLevel_);
    } else {
        shell_.createSplashScreen();
    }
}

// ---- Touch-downs ----

void ShellStartUp::hookTouchDown() {
    // Listener id 0 stands for "not hooked". Together with the started_ test this keeps repeated
    // calls down to a single listener, and a call made off the stage changes nothing.
    if (!started_ || touchListener_ != 0) return;
    Stage* onStage = shell_.stage();
    if (!onStage) return;
    // Remembered because shell_.stage() may give null or a different stage by the time the
    // listener has to be removed.
    touchStage_ = onStage;
    // Capture, so a touch that some object stops on its way still counts.
    touchListener_ = onStage->addEventListener(
        EventType::POINTER_DOWN,
        [this](Event&) {
            const auto& immersive = context_.services.immersive;
            // Interactive full screen is the fallback, asked for only when setImmersive returns
            // false.
            if (immersive && !immersive->setImmersive(true)) immersive->setInteractiveFullScreen();
        },
        true);
}

// Clearing both fields lets a later hookTouchDown attach again, to whichever stage the shell is on
// then. Calling this while unhooked is harmless.
void ShellStartUp::unhookTouchDown() {
    if (touchStage_ && touchListener_ != 0) touchStage_->removeEventListener(touchListener_);
    touchStage_ = nullptr;
    touchListener_ = 0;
}

// ---- The level file ----

void ShellStartUp::loadLevelData() {
    levelFile_ = LevelFile::LOADING;
    // The callbacks below may run after the shell has gone. self() then gives null and they return
    // without touching this object, which they reach only through the shell.
    const std::weak_ptr<DisplayObject> weak = shell_.weak_from_this();
    const auto self = [weak] { return std::static_pointer_cast<QVR_Stage>(weak.lock()); };
    // Installed before the read is requested, because a successful loadParsed reports through this
    // listener.
    shell_.levelData.levelDataListener = [self] {
        if (const auto shell = self()) shell->startUp_->levelDataLoaded();
    };
    const auto& files = context_.services.files;
    if (!files) {
        // This failure is reported at once, inside the sixth step of init, so the remaining steps
        // run with the state already FAILED.
        levelFileFailed("cannot be read: the platform has no file reader");
        return;
    }
    // Parsed where it is read, so the main thread only takes the finished catalogue.
    const auto parse = [](const std::string& text) -> FileReader::Prepared {
        // The parser captures nothing and returns a new object, so the work done off the main
        // thread shares no state with the shell.
        return std::make_shared<LevelData::ParsedFile>(LevelData::parseFile(text));
    };
    files->readAndPrepare(LevelData::LEVEL_FILE, parse, [self](bool ok, const std::string& error, FileReader::Prepared prepared) {
        const auto shell = self();
        if (!shell) return;
        // A missing result counts as a failed read even when ok is true, since there would be
        // nothing to hand to the catalogue.
        if (!ok || !prepared) {
            shell->startUp_->levelFileFailed("could not be read (" + error + ")");
            return;
        }
        // The catalogue calls levelDataLoaded itself when the text is a level file.
        auto& parsed = *std::static_pointer_cast<LevelData::ParsedFile>(prepared);
        if (!shell->levelData.loadParsed(std::move(parsed))) shell->startUp_->levelFileFailed("is not a level file (not a JSON object)");
    });
}

void ShellStartUp::levelDataLoaded() {
    // A file can parse and still hold no levels for the current lot mode. That takes the failure
    // path, so a waiting start is dropped instead of run against an empty catalogue.
    if (shell_.levelData.levelCount(shell_.levelData.currentLotMode) == 0) {
        levelFileFailed("holds no levels");
        return;
    }
    if (levelFile_ == LevelFile::LOADED) {
        shell_.logLine("shell: the level file arrived a second time; the catalogue is rebuilt, the saved state is not read again");
        return;
    }
    // Set before the steps below, so that anything they reach which asks levelFileState sees
    // LOADED.
    levelFile_ = LevelFile::LOADED;
    // The order matters: earnedByProgress looks at the stars, valet count and rating, so the saved
    // state comes first. The waiting start comes last, when progress and achievements are in
    // place.
    shell_.initSavedState();
    // The progress just read proves some achievements; a table that lost them gets them back.
    if (achievementClass_) achievementClass_->restoreEarned(earnedByProgress());
    shell_.levels_->runWaitingStart();
}

// The problem text completes a log sentence that begins with the file's name, so it should start
// with a verb, as in "holds no levels". It goes to the log only; the screens get the fixed
// LEVEL_FILE_MESSAGE.
void ShellStartUp::levelFileFailed(const std::string& problem) {
    levelFile_ = LevelFile::FAILED;
    levelFileProblem_ = LEVEL_FILE_MESSAGE;
    shell_.logLine(std::string("shell: the level file \"") + LevelData::LEVEL_FILE + "\" " + problem +
                   "; no level can start, and the saved state is neither read nor written in this run");
    shell_.levels_->dropWaitingStart();
    if (auto intro = shell_.introScreen()) intro->showLevelFileProblem(levelFileProblem_);
    // Where nothing else would say it (a level was waiting, or the run boots into a level), the
    // overlay does.
    if (shell_.isScreenShown(QVR_Stage::LOADING_SLOT) || bootsIntoLevel()) shell_.showLoadingScreen();
}

OfflineTable::Flags ShellStartUp::earnedByProgress() const {
    OfflineTable::Flags proven{};
    const auto set = [&proven](int index) { proven[static_cast<std::size_t>(index)] = true; };
    const std::string& lot = shell_.levelData.currentLotMode;
    const int levels = shell_.levelData.levelCount(lot);
    // Levels count from 1 here and in wonBy, but getLevelStars takes an index from 0: level 5 is
    // looked up as index 4. Levels without an achievement give a null entry and are passed over.
    for (int level = 1; level <= levels; ++level) {
        const AchievementNames::Row* entry = AchievementNames::wonBy(level);
        if (entry && shell_.levelData.getLevelStars(lot, level - 1) > 0) set(entry->index);
    }
    // The two valet tests are independent, so a count that reaches BIG_TIPPER_VALETS sets both
    // flags, not just the higher one.
    if (shell_.flags.valetUsedCount >= 1) set(AchievementNames::ROOKIE);
    if (shell_.flags.valetUsedCount >= GridMC::BIG_TIPPER_VALETS) set(AchievementNames::BIG_TIPPER);
    if (shell_.levelData.userRated) set(AchievementNames::THE_GOOD_SAMARITAN);
    return proven;
}

// ---- Reachability ----

void ShellStartUp::checkNetConnection() {
    const auto& reachability = context_.services.reachability;
    if (!reachability) {
        shell_.logLine("shell: no reachability monitor; the network counts as unavailable");
        shell_.netConnectionAvailable = false;
        return;
    }
    // Numbers the probes so that late answers can be told apart. If probe 1 is still out when a
    // network change starts probe 2, the counter stands at 2, and the answer to probe 1 is dropped
    // whether it comes before or after the other.
    const unsigned generation = ++probeGeneration_;
    const std::weak_ptr<DisplayObject> weak = shell_.weak_from_this();
    reachability->probe([weak, generation](bool reachable) {
        const auto shell = std::static_pointer_cast<QVR_Stage>(weak.lock());
        // Only the most recent probe counts.
        if (!shell || generation != shell->startUp_->probeGeneration_) return;
        shell->netConnectionAvailable = reachable;
    });
}

// ---- Device class and ads ----

void ShellStartUp::setADID() {
    ScreenMetrics screenMetrics;
    if (context_.services.app) {
        screenMetrics = context_.services.app->screen();
    } else {
        shell_.logLine("shell: no application to ask for the screen; a 640 x 960 screen at 240 DPI is assumed");
    }
    // Written as !(dpi > 0) so that a NaN density is caught too. The test only logs: the values
    // still go to util::isPhone, which takes such a density as 160 and negative sizes as 0.
    if (screenMetrics.widthPx <= 0 || screenMetrics.heightPx <= 0 || !(screenMetrics.dpi > 0)) {
        shell_.logLine("shell: the screen reports " + std::to_string(screenMetrics.widthPx) + " x " +
                std::to_string(screenMetrics.heightPx) + " pixels at " + std::to_string(screenMetrics.dpi) +
                " DPI; the device class is decided on that");
    }
    // The platform's own answer wins when it has one: 1 is a phone, 0 is not, whatever the pixels
    // say. A negative value means no answer, and the size and density decide. The flag must be set
    // before setUpAds, which is given it.
    shell_.flags.isPhone = screenMetrics.phone >= 0
                               ? screenMetrics.phone == 1
                               : util::isPhone(screenMetrics.widthPx, screenMetrics.heightPx, screenMetrics.dpi);

    shell_.adServices_->setUpAds(shell_.flags.isPhone);
}

// ---- Rate prompt ----

void ShellStartUp::initRatePopUp() {
    const auto prompt = context_.services.ratePrompt;
    if (!prompt) {
        shell_.logLine("shell: no rate prompt");
        return;
    }
    RatePromptSettings settings;
    settings.appId = config::RATE_APP_ID;
    settings.title = ShellLinks::RATE_TITLE;
    settings.message = ShellLinks::RATE_MESSAGE;
    settings.rateLabel = "Rate Now";
    settings.laterLabel = "Ask Me Later";
    settings.neverLabel = "Don't ask again";
    settings.conditions = {0, 11, 0};
    settings.autoPrompt = false;
    prompt->configure(settings);
    const auto analytics = context_.services.analytics;
    // Both listeners capture the analytics pointer, not this. It may be null, so they test it when
    // called and the prompt works without analytics.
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

}  // namespace zembra
