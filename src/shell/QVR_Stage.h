// The root of the game's display tree: the layers (menu backdrop, game layer, overlays) and every
// operation the board and the screens ask of the game. It keeps the operations; the work is done
// by collaborators split by concern, each in its own file:
//   ScreenManager   the stack of panels every screen, bar, popup and dialog comes and goes
//                   through, and where the back key goes (the panel table: ShellPanels.cpp)
//   LevelFlow       level starts, the board and its backdrop, waiting for the level file
//   ShellStartUp    the thirteen start-up steps, the level file, reachability, video, ads, rating
//   ShellKeys       the back key, activation and deactivation
//   SavedState      the "Zembra" store
//   ShellLinks      the shell's alerts, rating, sharing, more games, the achievement grants
//   ShellAds        the banner, the interstitial, the rewarded video, push and the reminder
// The achievements object (achievements/AchievementsClass) is made at start-up and reaches the
// shell's links through AchievementsHost.
// Popups live in popups/ and screens in screens/. Each takes only the narrow hosts it uses, and
// the shell wires them to the part that does the work: PanelHost is the panel stack itself,
// LevelHost the level flow, LinksHost the links, AdsHost the ad services; the shell itself
// answers ScreenNavigator, SavedFlags and SignInHost, whose work spans several parts. The board
// reaches the shell through BoardHost; screens see the board only as BoardControls. A new screen
// or popup is one panel declared in ShellPanels.cpp.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardHost.h"
#include "board/RunState.h"
#include "runtime/GameContext.h"
#include "runtime/Signal.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/services/LocalStore.h"
#include "runtime/tween/TweenGroup.h"
#include "lots/LotEditor.h"
#include "screens/EditorHost.h"
#include "screens/LevelHost.h"
#include "screens/SavedFlags.h"
#include "screens/ScreenNavigator.h"
#include "screens/SignInHost.h"
#include "screens/ScreenNames.h"
#include "shell/SavedState.h"
#include "shell/ScreenManager.h"

namespace zembra {

class AchievementsClass;
class CodeFieldScreen;
class LotEditorScreen;
class MadeLotsScreen;
class GameBG;
class GridMC;
class HUD;
class IntroScreen;
class LevelFlow;
class LevelMapScreen;
class LoadingScreen;
class Navigation;
class ShellAds;
class ShellKeys;
class ShellLinks;
class Store;
class ShellStartUp;
class VolumeControl;

class QVR_Stage : public Container,
                  public BoardHost,
                  public ScreenNavigator,
                  public SavedFlags,
                  public SignInHost,
                  public EditorHost {
public:
    using Layer = ScreenManager::Layer;
    using Builder = ScreenManager::Builder;
    using LevelFile = LevelHost::LevelFile;

    static constexpr const char* HUD_SLOT = ScreenNames::HUD;
    static constexpr const char* NAVIGATION_SLOT = ScreenNames::NAVIGATION;
    static constexpr const char* LEVEL_WIN_SLOT = ScreenNames::LEVEL_WIN;
    static constexpr const char* LEVEL_LOSE_SLOT = ScreenNames::LEVEL_LOSE;
    static constexpr const char* FLASH_SLOT = ScreenNames::FLASH;
    static constexpr const char* PAUSE_MENU_SLOT = ScreenNames::PAUSE_MENU;
    static constexpr const char* GAME_MODE_SLOT = ScreenNames::GAME_MODE;
    static constexpr const char* LEVEL_MAP_SLOT = ScreenNames::LEVEL_MAP;
    static constexpr const char* STORE_SLOT = ScreenNames::STORE;
    static constexpr const char* VALET_BAR_SLOT = ScreenNames::VALET_BAR;
    static constexpr const char* ASK_STORE_SLOT = ScreenNames::ASK_STORE;
    static constexpr const char* SPECIAL_VALET_1_SLOT = ScreenNames::SPECIAL_VALET_1;
    static constexpr const char* SPECIAL_VALET_2_SLOT = ScreenNames::SPECIAL_VALET_2;
    static constexpr const char* SPECIAL_VALET_END_SLOT = ScreenNames::SPECIAL_VALET_END;
    static constexpr const char* GAME_BG_SLOT = ScreenNames::GAME_BG;
    static constexpr const char* SETTING_SLOT = ScreenNames::SETTING;
    static constexpr const char* SPLASH_SLOT = ScreenNames::SPLASH;
    static constexpr const char* INTRO_SLOT = ScreenNames::INTRO;
    static constexpr const char* LOADING_SLOT = ScreenNames::LOADING;
    static constexpr const char* HELP_SLOT = ScreenNames::HELP;
    static constexpr const char* HELP_2_SLOT = ScreenNames::HELP_2;

    static constexpr const char* STORE_NAME = SavedState::STORE_NAME;
    static constexpr const char* VERSION_NUM = SavedState::VERSION;

    // The rewarded-video availability poll: one check a second, twenty checks.
    static constexpr double VIDEO_POLL_MS = 1000;
    static constexpr int VIDEO_POLL_CHECKS = 20;
    static constexpr const char* VIDEO_CLIENT_VERSION = "1.0";
    // The store's video offer rests this long after each valet.
    static constexpr int WatchAAdHour = 4;
    static constexpr int WatchAAdMinute = 0;

    // Board placement on the design area.
    static constexpr double BOARD_WIDTH = 580;
    static constexpr double BOARD_LEFT = 30;
    static constexpr double BOARD_TOP = 240;
    static constexpr double HUD_TOP = 120;
    static constexpr double NAVIGATION_TOP = 850;
    static constexpr double FLASH_SECONDS = 0.5;
    static constexpr int BG_CYCLE = 10;   // the backdrop number wraps to 1 at each multiple of this

    // The run's state belongs to whoever runs the game and must outlive the shell; the shell
    // attaches the context's sound library to its sound manager.
    QVR_Stage(GameContext& context, RunState& run);
    ~QVR_Stage() override;

    GameContext& context() const override { return context_; }
    RunState& runState() const override { return run_; }

    // The run's catalogue and shared level values, its flags (shared with the board) and its
    // sound manager, under the names the game gives them.
    LevelData& levelData;
    RunFlags& flags;
    SoundManager& sound;

    // ---- Start-up (ShellStartUp) ----
    // Instead of the splash, start-up ends by starting level n (the command line's --level).
    // Only before the shell is on the stage.
    void setBootLevel(int n);
    // Instead of the splash, start-up ends by playing this proven lot (a shared code's, the
    // day's). Only before the shell is on the stage.
    void setBootGuestLot(GuestLot lot);
    // While a lot to boot into is still being proven, start-up ends on the loading overlay.
    void setBootAwaitingLot(bool awaiting);
    // Plays a proven lot from outside the catalogue on the board (see LevelFlow::startGuestLot).
    void playGuestLot(GuestLot lot) override;
    // Called once for each win of such a lot, before its result popup, with the lot and its
    // result: the app keeps the day's streak and a made lot's best result.
    std::function<void(const GuestLot&)> onGuestLotWon;
    bool isStarted() const;
    LevelFile levelFileState() const;
    // The splash has ended: the menu backdrop, the game layer, the intro screen, the mute control.
    void endIntro() override;
    void initGame();
    bool isVideoPollRunning() const;
    AchievementsClass* achievementClass() const;

    // ---- Splash, intro and loading overlay ----
    void createSplashScreen();
    void createIntroScreen();
    std::shared_ptr<IntroScreen> introScreen() const;
    void showLoadingScreen() override;
    void hideLoadingScreen() override;
    // Hides the loading overlay unless it holds a waiting level start or the level-file message.
    void releaseLoadingScreen();
    std::shared_ptr<LoadingScreen> loadingScreen() const;

    // ---- The slot table (ScreenManager) ----
    void registerScreen(const std::string& slotName, Layer layer, Builder builder);
    std::shared_ptr<DisplayObject> showScreen(const std::string& slotName);
    void clearScreen(const std::string& slotName);
    std::shared_ptr<DisplayObject> screen(const std::string& slotName) const;
    template <typename T>
    std::shared_ptr<T> screenAs(const std::string& slotName) const {
        return std::dynamic_pointer_cast<T>(screen(slotName));
    }
    bool isScreenShown(const std::string& slotName) const;
    std::vector<std::string> shownScreens() const;
    std::vector<std::string> registeredScreens() const;
    void setScreenVisible(const std::string& slotName, bool shown);
    // Clears every screen, bar and popup; the board, its backdrop, the menu backdrop and the
    // overlays stay.
    void clearAllScreens();
    ScreenManager& screens() { return *screens_; }

    // ---- Bars ----
    void showHUD() override;
    void clearHUD() override;
    std::shared_ptr<HUD> hud() const;
    // The in-game bar, when it is up, shows whether the sound is off.
    void showMuteOnHUD();
    void showNavigation() override;
    void clearNavigation() override;
    std::shared_ptr<Navigation> navigation() const;
    void updateHUD(const HudValues& values) override;
    void setValetBlink(bool on) override;
    void updateNavigation() override;
    void showValetCount() override;
    void hideVolumeControl() override;

    // ---- Result popups ----
    void showLevelWinTrans() override;
    void showLevelWinPopUp();
    void clearLevelWinPopUp() override;
    void showLevelLosePopUp() override;
    void clearLevelLosePopUp() override;
    bool hasLevelLosePopUp() const override { return isScreenShown(LEVEL_LOSE_SLOT); }

    // ---- Screens of other parts, through their slots ----
    void showPauseMenu() override;
    void showGameModeScreen() override;
    // Hides the banner, clears every screen and opens a fresh map at the bottom centre of the
    // stage. The board, if any, stays under it until the next level start.
    void showLevelMapScreen() override;
    std::shared_ptr<LevelMapScreen> levelMapScreen() const;
    void showStoreScreen2() override;
    // The store from the menus: the board backdrop, the board and every screen go first.
    void showStore() override;
    void clearStoreScreen() override;
    // The store while it is open, else null.
    std::shared_ptr<Store> storeScreen() const;
    void showValetBar() override;
    void clearValetBar() override;
    void showAskStorePopUp() override;
    void showValetRefused() override;
    void showSpecialValet1BeginPopUp() override;
    void showSpecialValet2BeginPopUp() override;
    void clearSpecialValet1BeginPopUp() override;
    void clearSpecialValet2BeginPopUp() override;
    void showSpecialValetEndPopUp() override;
    void showHelpScreen2() override;
    // Drops the pages' listeners, then clears them.
    void clearHelpScreen2() override;

    // ---- The menus ----
    std::shared_ptr<GameBG> gameBG() const override;
    // The menu backdrop's corner buttons for the screen set up last.
    void setBackBtn();
    void createGameModeScreen();
    void showHelpScreen() override;
    void showSetting() override;
    bool isFirstTimeUser() const override { return firstTimeUser; }
    void setFirstTimeUser(bool first) override { firstTimeUser = first; }
    std::string getHelpFrom() const override { return helpFrom; }
    void setHelpFrom(const std::string& from) override { helpFrom = from; }

    bool isStoreOpenedFromLevel() const override { return storeOpenedFromLevel; }
    void setStoreOpenedFromLevel(bool fromLevel) override { storeOpenedFromLevel = fromLevel; }
    void setLevelLayersVisible(bool shown) override;

    // ---- Levels (LevelFlow) ----
    // A new board for the level: backdrop frame, placement, initLevel.
    void startGame(const std::string& mode, int levelNum);
    // All start levelData.currentLevelNum, which the caller has already moved. Before the level
    // file has loaded they wait on the loading overlay and go on when it has; once it has failed
    // they do nothing (the message is on screen).
    void startLevel();
    void showNextLevel() override;
    void showPrevLevel() override;
    // Straight into level n (1 when the lot has no such level), waiting like the others.
    void bootLevel(int n);
    // Whether a level start is waiting for the level file.
    bool isLevelStartWaiting() const;
    void clearGridGame();
    void clearGridGameBG();
    std::shared_ptr<GridMC> gridGame() const;
    Clip& bg() const;
    Container& gameClip() const { return *gameClip_; }

    // ---- Overlays ----
    // Adds the white flash on top at full opacity (if it is not up) and fades it out; it always
    // fades to its end and goes, whatever the board does meanwhile.
    void startFlashing() override;
    // Ends a flash at once (the game coming back from the background).
    void stopFlashing();

    // ---- Saved state ----
    // Reads the "Zembra" store into memory or creates it; run when the level file has loaded.
    void initSavedState();
    // Writes every saved key from memory and flushes (refused, and logged, before the read).
    void updateSavedState() override;
    bool getShowHelp() const override { return showHelp; }
    void setShowHelp(bool pending) override { showHelp = pending; }
    // The open store; null before start-up opened it or when the platform has none.
    std::shared_ptr<LocalStore> savedState() const { return savedState_; }
    const SavedState* savedStateHelper() const { return savedStateHelper_.get(); }
    // The colour-blind aid's switch (the settings screen's, a desktop key's): sets the saved
    // value, updates the board on screen, logs "Colour Aid - ON" or "- OFF" and saves.
    void setColourAid(bool on) override;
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
    // Toggles the sound through the mute control (made on first use when the splash was skipped).
    void onMute() override;
    std::shared_ptr<VolumeControl> vc() const { return vc_; }

    // ---- Achievements and the banner ----
    // Where a grant's report goes (a constant's name, "ID_ROOKIE"); start-up points it at the
    // achievements object. Without a reporter it is written to the diagnostic log.
    std::function<void(const std::string& achievementId)> achievementReporter;
    void reportAchievement(const std::string& achievementId) override;
    // Through the achievements object: the earned entries reported again, and its view.
    void sendOfflineAchievements() override;
    void showAchievements() override;
    // Shows or hides the ad banner; without one it does nothing.
    void setBannerVisible(bool shown) override;

    // ---- Links outside the game, rating (ShellLinks, which answers LinksHost) ----
    void unlockOfflineAchievements(int index) override;
    ShellLinks& links() { return *links_; }
    const ShellLinks& links() const { return *links_; }

    // ---- Sign-in (the achievements object) ----
    bool isSignedIn() const override;
    void signInToggle(const std::string& source) override;
    void signOutIfOffline() override;
    Signal<bool>& signInChanged() override { return signInChanged_; }

    // ---- The store's video offer, the reminder, the push badge, the interstitial and the
    // promotion (ShellAds, which answers AdsHost) ----
    static constexpr int NOTIFICATION_ID = 1092014;
    ShellAds& adServices() { return *adServices_; }
    const ShellAds& adServices() const { return *adServices_; }

    // ---- The lot editor and the code field (ShellLots.cpp) ----
    LotEditor& lotEditor() override { return lotEditor_; }
    const LotEditor& lotEditor() const { return lotEditor_; }
    // How the app runs the editor's work off the frame loop (its worker). Unset, a job runs on
    // the main thread from the queue, after the frame that asked for it.
    std::function<void(Job work, std::function<void()> done)> lotJobRunner;
    std::function<void()> lotJobCanceller;
    void runLotJob(Job work, std::function<void()> done) override;
    void cancelLotJob() override;
    // The editor's lot on the board, on test: every way off the board leads back to the editor.
    void testLot(const LevelRecord& proven) override;
    void showLotEditor() override;
    void showCodeField() override;
    void showCodeFieldOrigin() override;
    void showMadeLots() override;
    // The two screens while they are up, else null.
    std::shared_ptr<LotEditorScreen> lotEditorScreen() const;
    std::shared_ptr<CodeFieldScreen> codeFieldScreen() const;
    std::shared_ptr<MadeLotsScreen> madeLotsScreen() const;

    // The store was opened from a level, so closing it returns to the board.
    bool storeOpenedFromLevel = false;

    const char* typeName() const override { return "QVR_Stage"; }

private:
    friend class LevelFlow;
    friend class ShellStartUp;
    friend class ShellKeys;
    friend class ShellLinks;
    friend class ShellAds;

    // The panel table (ShellPanels.cpp).
    void registerOwnScreens();
    BackRule quitLevelQuestion();
    void logLine(const std::string& line) const { context_.log(line); }

    GameContext& context_;
    RunState& run_;
    // Before the screens, so it outlives them: the store calls it on its way out.
    std::unique_ptr<ShellAds> adServices_;
    TweenGroup overlayTweens_;
    std::shared_ptr<Container> gameClip_;
    std::shared_ptr<Clip> flashEffect_;
    std::shared_ptr<VolumeControl> vc_;
    std::unique_ptr<ScreenManager> screens_;
    std::shared_ptr<LocalStore> savedState_;
    std::unique_ptr<SavedState> savedStateHelper_;
    std::unique_ptr<LevelFlow> levels_;
    std::unique_ptr<ShellStartUp> startUp_;
    std::unique_ptr<ShellKeys> keys_;
    std::unique_ptr<ShellLinks> links_;
    Signal<bool> signInChanged_;
    // The one store screen of the run, added again at every opening.
    std::shared_ptr<Store> store_;
    // The editor's lot, and its two screens: one of each for the run, so a test play or a visit
    // to the code field comes back to them as they were.
    LotEditor lotEditor_;
    std::shared_ptr<LotEditorScreen> lotEditorScreen_;
    std::shared_ptr<CodeFieldScreen> codeFieldScreen_;
    std::shared_ptr<MadeLotsScreen> madeLotsScreen_;
    bool codeFieldFromEditor_ = false;
    // Whether a lot on test is being left: the ways off the board lead to the editor.
    bool leavingTest();
};

}  // namespace zembra
