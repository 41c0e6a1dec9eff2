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
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/services/LocalStore.h"
#include "shell/GameContext.h"

namespace zembra {

class GridMC;
class HUD;
class Navigation;
class VolumeControl;

class QVR_Stage : public Container {
public:
    enum class Layer {
        BACKDROP,   // the root, just below the game layer (the menu backdrop)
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

    static constexpr const char* STORE_NAME = "Zembra";
    static constexpr const char* VERSION_NUM = "1.4";

    // Board placement on the design area.
    static constexpr double BOARD_WIDTH = 580;
    static constexpr double BOARD_LEFT = 30;
    static constexpr double BOARD_TOP = 240;
    static constexpr double HUD_TOP = 120;
    static constexpr double NAVIGATION_TOP = 850;
    static constexpr double FLASH_SECONDS = 0.5;
    static constexpr int BG_CYCLE = 10;   // the backdrop number wraps to 1 at each multiple of this

    // Shell flags shared with the other parts.
    static inline bool pauseMuteStatus = false;
    static inline int valetUsedCount = 0;
    static inline bool specialValet1PopUpShown = false;
    static inline bool specialValet2PopUpShown = false;
    static inline bool specialValet1 = false;
    static inline bool specialValet2 = false;

    explicit QVR_Stage(GameContext& context);
    ~QVR_Stage() override;

    GameContext& context() const { return context_; }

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
    // All start LevelData.currentLevelNum, which the caller has already moved.
    void startLevel();
    void showNextLevel();
    void showPrevLevel();
    void startLevelTransition();
    // Straight into level n (the command line's --level); waits for the catalogue if need be.
    void bootLevel(int n);
    // The catalogue is built: restore the saved state and start a level that was waiting for it.
    void levelDataLoaded();
    void clearGridGame();
    void clearGridGameBG();
    std::shared_ptr<GridMC> gridGame() const { return gridGame_; }
    Clip& bg() const { return *bg_; }
    Container& gameClip() const { return *gameClip_; }

    // ---- Overlays ----
    // Adds the white flash on top at full opacity (if it is not up) and fades it out.
    void startFlashing();

    // ---- Saved state ----
    // Writes the progress records, the current level, the valet stock and the valet flags into
    // the "Zembra" store and flushes.
    void updateSavedState();
    // Reads back what updateSavedState wrote; a first run gets fresh progress records.
    void restoreSavedState();
    std::shared_ptr<LocalStore> savedState() const { return savedState_; }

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
    // "PlayCount" and the start-level event after a level start.
    void logLevelStart();
    void trackStartLevel();
    void logLine(const std::string& line) const;

    GameContext& context_;
    std::map<std::string, ScreenSlot, std::less<>> slots_;
    std::shared_ptr<Container> gameClip_;
    std::shared_ptr<Clip> bg_;
    std::shared_ptr<Clip> flashEffect_;
    std::shared_ptr<GridMC> gridGame_;
    std::shared_ptr<VolumeControl> vc_;
    std::shared_ptr<LocalStore> savedState_;
    std::optional<int> pendingBootLevel_;
};

}  // namespace zembra
