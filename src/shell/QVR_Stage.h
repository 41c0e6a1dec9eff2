// The root of the game's display tree and the owner of every screen, bar and popup. It holds
// the layers (menu backdrop, game layer, overlays), builds a fresh board for every level start,
// writes the saved state, and opens and closes screens through ONE mechanism: a table of slots,
// each a name, the layer it goes into, a builder and the reference to the object while it
// exists. show builds the object if the slot holds none and adds it on top of its layer if it is
// not there; clear removes it and forgets it, so the next show builds a fresh one. Parts that
// own a screen register its slot (registerScreen); a show of a slot nobody registered is logged
// and changes nothing.
//
// The board reaches the shell only through the operations below; the board itself and its
// backdrop are not slots, since startGame places and numbers them.
//
// Start-up (init, QVR_StageStartUp.cpp) runs once, when the shell is first on the stage, and
// awaits nothing: the level file loads in the background and its arrival reads the saved state.
// A level asked for before then waits on the loading overlay; a level file that cannot be read
// leaves a message on screen and the store untouched.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/services/AdBanner.h"
#include "runtime/services/AdInterstitial.h"
#include "runtime/services/LocalStore.h"
#include "runtime/time/Timer.h"
#include "shell/GameContext.h"
#include "shell/SavedState.h"

namespace zembra {

class AchievementsObject;
class BackKeyEvent;
class GridMC;
class HUD;
class IntroScreen;
class LoadingScreen;
class Navigation;
class VolumeControl;

class QVR_Stage : public Container {
public:
    enum class Layer {
        BACKDROP,   // the root, just below the game layer (the splash, the menu backdrop)
        GAME,       // the game layer: screens, bars, popups, board
        OVERLAY,    // the root, on top of everything (flash, loading)
    };
    using Builder = std::function<std::shared_ptr<DisplayObject>()>;

    // Slot names; also the display names of what they hold.
    static constexpr const char* HUD_SLOT = "hud";
    static constexpr const char* NAVIGATION_SLOT = "navigation";
    static constexpr const char* LEVEL_WIN_SLOT = "levelWin";
    static constexpr const char* LEVEL_LOSE_SLOT = "levelLosePopUp";
    static constexpr const char* FLASH_SLOT = "flashEffect";
    static constexpr const char* PAUSE_MENU_SLOT = "pauseMenu";
    static constexpr const char* GAME_MODE_SLOT = "gameModeScreen";
    static constexpr const char* LEVEL_MAP_SLOT = "levelMapScreen";
    static constexpr const char* STORE_SLOT = "store";
    static constexpr const char* VALET_BAR_SLOT = "valetBar";
    static constexpr const char* ASK_STORE_SLOT = "askStorePopUp";
    static constexpr const char* SPECIAL_VALET_1_SLOT = "specialValet1BeginPopUp";
    static constexpr const char* SPECIAL_VALET_2_SLOT = "specialValet2BeginPopUp";
    static constexpr const char* SPECIAL_VALET_END_SLOT = "specialValetEndPopUp";
    static constexpr const char* GAME_BG_SLOT = "gameBG";
    static constexpr const char* SETTING_SLOT = "setting";
    static constexpr const char* SPLASH_SLOT = "splashScreen";
    static constexpr const char* INTRO_SLOT = "introScreen";
    static constexpr const char* LOADING_SLOT = "loadingScreen";

    static constexpr const char* STORE_NAME = SavedState::STORE_NAME;
    static constexpr const char* VERSION_NUM = SavedState::VERSION;

    // The rewarded-video availability poll: one check a second, twenty checks.
    static constexpr double VIDEO_POLL_MS = 1000;
    static constexpr int VIDEO_POLL_CHECKS = 20;
    static constexpr const char* VIDEO_CLIENT_VERSION = "1.0";

    // Board placement on the design area.
    static constexpr double BOARD_WIDTH = 580;
    static constexpr double BOARD_LEFT = 30;
    static constexpr double BOARD_TOP = 240;
    static constexpr double HUD_TOP = 120;
    static constexpr double NAVIGATION_TOP = 850;
    static constexpr double FLASH_SECONDS = 0.5;
    static constexpr int BG_CYCLE = 10;   // the backdrop number wraps to 1 at each multiple of this

    // Shell flags shared with the other parts.
    // Puts every class-wide value of the game (catalogue, progress, shell flags, mute) back to
    // its launch value, so a second run in one process starts as a fresh launch does.
    static void resetRunState();

    static inline bool pauseMuteStatus = false;
    static inline int valetUsedCount = 0;
    static inline bool specialValet1PopUpShown = false;
    static inline bool specialValet2PopUpShown = false;
    static inline bool specialValet1 = false;
    static inline bool specialValet2 = false;
    // The device class chosen at start-up (setADID).
    static inline bool isPhone = false;

    // Where the level file stands in this run.
    enum class LevelFile { LOADING, LOADED, FAILED };

    explicit QVR_Stage(GameContext& context);
    ~QVR_Stage() override;

    GameContext& context() const { return context_; }

    // ---- Start-up (QVR_StageStartUp.cpp) ----
    // Instead of the splash, start-up ends by starting level n (the command line's --level).
    // Only before the shell is on the stage.
    void setBootLevel(int n);
    // The thirteen steps; run by the first added-to-stage, once.
    void init();
    bool isStarted() const { return started_; }
    // Reads the level file; its arrival calls levelDataLoaded, or fails with a message.
    void loadLevelData();
    // The catalogue is built: read the saved state and start a level that was waiting for it.
    void levelDataLoaded();
    LevelFile levelFileState() const { return levelFile_; }
    // What went wrong with the level file, for the screens; empty unless it failed.
    const std::string& levelFileProblem() const { return levelFileProblem_; }
    // The splash has ended: the menu backdrop, the game layer, the intro screen, the mute control.
    void endIntro();
    void initGame();
    void checkNetConnection();
    void initRewardedVideoHelper(const std::string& appId, const std::string& zoneId);
    bool isVideoPollRunning() const { return videoTimer_.running(); }
    void setADID();
    void initRatePopUp();
    // The application's reports.
    void handleKeys(BackKeyEvent& event);
    void handleActivate();
    void handleDeactivate();
    AchievementsObject* achievementClass() const { return achievementClass_.get(); }
    std::shared_ptr<AdBanner> banner() const { return banner_; }
    std::shared_ptr<AdInterstitial> interstitial() const { return interstitial_; }

    // ---- Splash, intro and loading overlay ----
    void createSplashScreen();
    void clearSplashScreen();
    void createIntroScreen();
    void clearIntroScreen();
    std::shared_ptr<IntroScreen> introScreen() const;
    void showLoadingScreen();
    void hideLoadingScreen();
    std::shared_ptr<LoadingScreen> loadingScreen() const;

    // ---- The slot table ----
    // Adds or replaces a slot's builder; an object already held stays until it is cleared.
    void registerScreen(const std::string& slotName, Layer layer, Builder builder);
    bool hasScreen(const std::string& slotName) const;
    // The object, built and added on top of its layer if need be; null for an unknown slot.
    std::shared_ptr<DisplayObject> showScreen(const std::string& slotName);
    void clearScreen(const std::string& slotName);
    // The object the slot holds, shown or not; null when it holds none.
    std::shared_ptr<DisplayObject> screen(const std::string& slotName) const;
    template <typename T>
    std::shared_ptr<T> screenAs(const std::string& slotName) const {
        return std::dynamic_pointer_cast<T>(screen(slotName));
    }
    // Whether the slot holds an object that is in its layer.
    bool isScreenShown(const std::string& slotName) const;
    // The names of the slots whose object is in its layer, sorted.
    std::vector<std::string> shownScreens() const;
    // Every registered slot, sorted.
    std::vector<std::string> registeredScreens() const;
    // Shows or hides what the slot holds, if anything.
    void setScreenVisible(const std::string& slotName, bool shown);
    // Clears every screen, bar and popup; the board, its backdrop, the menu backdrop and the
    // overlays stay.
    void clearAllScreens();

    // ---- Bars ----
    void showHUD();
    void clearHUD();
    std::shared_ptr<HUD> hud() const;
    void showNavigation();
    void clearNavigation();
    std::shared_ptr<Navigation> navigation() const;

    // ---- Result popups (QVR_StagePopUps.cpp) ----
    // Removes the board, its backdrop and every screen, then shows the level-complete popup.
    void showLevelWinTrans();
    void showLevelWinPopUp();
    void clearLevelWinPopUp();
    void showLevelLosePopUp();
    void clearLevelLosePopUp();
    bool hasLevelLosePopUp() const { return isScreenShown(LEVEL_LOSE_SLOT); }

    // ---- Screens of other parts, through their slots ----
    void showPauseMenu();
    void clearPauseMenu();
    void showGameModeScreen();
    void showLevelMapScreen();
    void showStoreScreen2();
    void clearStoreScreen();
    void showValetBar();
    void clearValetBar();
    void showAskStorePopUp();
    void clearAskStorePopUp();
    void showSpecialValet1BeginPopUp();
    void showSpecialValet2BeginPopUp();
    void clearSpecialValet1BeginPopUp();
    void clearSpecialValet2BeginPopUp();
    void showSpecialValetEndPopUp();
    void clearSpecialValetEndPopUp();

    // ---- Levels (QVR_StageLevels.cpp) ----
    // A new board for the level: backdrop frame, placement, initLevel.
    void startGame(const std::string& mode, int levelNum);
    // All start LevelData.currentLevelNum, which the caller has already moved. Before the level
    // file has loaded they wait on the loading overlay and go on when it has; once it has failed
    // they do nothing (the message is on screen).
    void startLevel();
    void showNextLevel();
    void showPrevLevel();
    void startLevelTransition();
    // Straight into level n (1 when the lot has no such level), waiting like the others.
    void bootLevel(int n);
    // Whether a level start is waiting for the level file.
    bool isLevelStartWaiting() const { return static_cast<bool>(pendingStart_); }
    void clearGridGame();
    void clearGridGameBG();
    std::shared_ptr<GridMC> gridGame() const { return gridGame_; }
    Clip& bg() const { return *bg_; }
    Container& gameClip() const { return *gameClip_; }

    // ---- Overlays ----
    // Adds the white flash on top at full opacity (if it is not up) and fades it out.
    void startFlashing();

    // ---- Saved state ----
    // Reads the "Zembra" store into memory or creates it; run by levelDataLoaded.
    void initSavedState();
    // Writes every saved key from memory and flushes (refused, and logged, before the read).
    void updateSavedState();
    // The open store; null before start-up opened it or when the platform has none.
    std::shared_ptr<LocalStore> savedState() const { return savedState_; }
    const SavedState* savedStateHelper() const { return savedStateHelper_.get(); }
    // The colour-blind aid's switch (the settings screen's, a desktop key's): sets the saved
    // value, updates the board on screen, logs "Colour Aid - ON" or "- OFF" and saves.
    void setColourAid(bool on);
    // The last value setColourAid set this run: it wins over the store when it came before the
    // read.
    std::optional<bool> colourAidSwitchedTo;

    // Saved values that live in the shell.
    bool showHelp = true;
    bool firstTimeUser = true;
    // Shell flags of the links outside the game and the rewarded video.
    bool netConnectionAvailable = false;
    bool alertShown = false;
    bool videoAvailable = false;
    bool videoCallFromStore = false;
    std::string helpFrom;

    // ---- Sound ----
    void addAllGameSounds();
    void createVolumeControl();
    std::shared_ptr<VolumeControl> vc() const { return vc_; }

    // ---- Seams for parts that come later ----
    // The achievements object marks the entry in its offline table and reports it; until one
    // is plugged in the grant is written to the diagnostic log.
    std::function<void(const std::string& achievementId)> achievementReporter;
    void reportAchievement(const std::string& achievementId);
    // The banner of the ad helper; nothing to show until one is plugged in.
    std::function<void(bool shown)> bannerVisibility;
    void setBannerVisible(bool shown);

    // The store was opened from a level, so closing it returns to the board.
    bool storeOpenedFromLevel = false;

    const char* typeName() const override { return "QVR_Stage"; }

private:
    struct ScreenSlot {
        Layer layer = Layer::GAME;
        Builder build;
        std::shared_ptr<DisplayObject> ref;
    };

    Container& layerOf(Layer layer);
    const Container& layerOf(Layer layer) const;
    void registerOwnScreens();
    std::shared_ptr<DisplayObject> buildLevelWinPopUp();
    std::shared_ptr<DisplayObject> buildLevelLosePopUp();
    std::shared_ptr<DisplayObject> buildPauseMenu();
    // "PlayCount" and the start-level event after a level start.
    void logLevelStart();
    void trackStartLevel();
    // True when the level start must wait (it is then kept and run once the file has loaded) or
    // cannot happen at all.
    bool deferUntilLevelData(std::function<void()> start);
    void levelFileFailed(const std::string& problem);
    // Hides the loading overlay unless it holds a waiting level start or the level-file message.
    void releaseLoadingScreen();
    void showQuitDialog();
    void showQuitLevelDialog();
    void onVideoPollTick();
    void onVideoAvailSuccess();
    void onVideoAvailFail();
    void hookTouchDown();
    void unhookTouchDown();
    void logLine(const std::string& line) const;

    GameContext& context_;
    std::map<std::string, ScreenSlot, std::less<>> slots_;
    std::shared_ptr<Container> gameClip_;
    std::shared_ptr<Clip> bg_;
    std::shared_ptr<Clip> flashEffect_;
    std::shared_ptr<GridMC> gridGame_;
    std::shared_ptr<VolumeControl> vc_;
    std::shared_ptr<LocalStore> savedState_;
    std::unique_ptr<SavedState> savedStateHelper_;
    std::shared_ptr<AchievementsObject> achievementClass_;
    std::shared_ptr<AdBanner> banner_;
    std::shared_ptr<AdInterstitial> interstitial_;
    Timer videoTimer_;
    std::string videoZoneId_;
    std::optional<int> bootLevel_;
    std::function<void()> pendingStart_;
    LevelFile levelFile_ = LevelFile::LOADING;
    std::string levelFileProblem_;
    bool started_ = false;
    unsigned probeGeneration_ = 0;
    // The stage whose touch-downs switch to immersive mode, and that listener.
    DisplayObject* touchStage_ = nullptr;
    ListenerId touchListener_ = 0;
    // Undo the subscriptions to the services, which outlive the shell.
    std::vector<std::function<void()>> unsubscribes_;
};

}  // namespace zembra
