// The shell's panel table: every screen, bar, popup and overlay of the game, each declared once
// with its layer, what the back key does while it is the panel the key reaches, and whether
// "clear all screens" removes it. The panels that clear register first, in the order they are
// cleared. A new popup is one declaration here beside its class.
#include "achievements/AchievementsClass.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "popups/AskStorePopUp.h"
#include "popups/LevelLosePopUp.h"
#include "popups/LevelWinPopUp.h"
#include "popups/PauseMenu.h"
#include "popups/SpecialValetPopUps.h"
#include "runtime/display/EventType.h"
#include "screens/CodeFieldScreen.h"
#include "screens/GameBG.h"
#include "screens/GameModeScreen.h"
#include "screens/HUD.h"
#include "screens/HelpScreen.h"
#include "screens/IntroScreen.h"
#include "screens/LevelMapScreen.h"
#include "screens/LotEditorScreen.h"
#include "screens/MadeLotsScreen.h"
#include "screens/LoadingScreen.h"
#include "screens/Navigation.h"
#include "screens/SettingScreen.h"
#include "screens/SplashScreen.h"
#include "screens/Store.h"
#include "screens/ValetBar.h"
#include "shell/LevelFlow.h"
#include "shell/QVR_Stage.h"
#include "shell/ShellAds.h"
#include "shell/ShellLinks.h"

namespace zembra {

namespace {

const char* const QUIT_MESSAGE = "Are you sure you want to quit?";
const char* const QUIT_LEVEL_MESSAGE = "Are you sure you want to quit the level?";

// The keyboard's focus starts on a panel's main action.
ScreenManager::Focus startOn(std::string control) {
    return {.start = [control = std::move(control)] { return control; }};
}

// The back key's ranks: the first panel held in this order takes the key.
enum BackRank { INTRO = 1, MAIN_MENU, LEVEL_MAP, BOARD, SETTINGS, STORE, LEVEL_WIN, LOT_EDITOR, CODE_FIELD, MADE_LOTS };

}  // namespace

void QVR_Stage::registerOwnScreens() {
    ScreenManager& panels = *screens_;
    const auto toMainMenu = BackRule::goTo(GAME_MODE_SLOT, [this] { showGameModeScreen(); });

    // ---- Cleared by clearAllScreens, in this order ----
    panels.registerPanel(INTRO_SLOT, {
        .build = [this] { return std::make_shared<IntroScreen>(context_, run_, *screens_, *levels_, *this, *this); },
        .backRank = INTRO,
        .back = BackRule::ask(QUIT_MESSAGE, [app = context_.services.app] { if (app) app->requestExit(); }),
        .clearedWithAll = true,
        .focus = startOn("introBtn"),
    });
    panels.registerPanel(GAME_MODE_SLOT, {
        .build = [this] { return std::make_shared<GameModeScreen>(context_, run_, *this, *this, *this); },
        .backRank = MAIN_MENU,
        // The menu backdrop stays as it was.
        .back = BackRule::goTo(INTRO_SLOT, [this] {
            clearAllScreens();
            setBannerVisible(false);
            createIntroScreen();
        }),
        .clearedWithAll = true,
        .focus = startOn("puzzleMode"),
    });
    panels.registerPanel(LEVEL_MAP_SLOT, {
        .build = [this] {
            // The map's origin is the bottom centre of the stage; set before it joins, as its
            // set-up runs then.
            auto map = std::make_shared<LevelMapScreen>(context_, run_, *levels_, *this, *this, *this);
            map->x = STAGE_WIDTH / 2.0;
            map->y = STAGE_HEIGHT;
            return map;
        },
        .backRank = LEVEL_MAP,
        .back = toMainMenu,
        .clearedWithAll = true,
        // Along the road from level 1, starting on the level the player is at; a level out of
        // view scrolls into it.
        .focus = {.start = [this] { return "level_" + std::to_string(levelData.currentLevelNum); },
                  .order =
                      [this] {
                          const auto map = levelMapScreen();
                          return map ? map->openLevelButtons() : std::vector<std::shared_ptr<DisplayObject>>{};
                      },
                  .reveal =
                      [this](DisplayObject& button) {
                          if (const auto map = levelMapScreen()) map->scrollToShow(button);
                      }},
    });
    panels.registerPanel(SETTING_SLOT, {
        .build = [this] { return std::make_shared<Setting>(context_, run_, *this, *this); },
        .backRank = SETTINGS,
        .back = toMainMenu,
        .clearedWithAll = true,
        .focus = startOn("toggleClip"),
    });
    panels.registerPanel(SPLASH_SLOT, {
        .layer = Layer::BACKDROP,
        .build = [this] { return std::make_shared<SplashScreen>(*this); },
        .clearedWithAll = true,
    });
    // One store for the run: every opening adds the same object again. Opened from a level, the
    // board keeps the key.
    panels.registerPanel(STORE_SLOT, {
        .build = [this] {
            if (!store_) store_ = std::make_shared<Store>(context_, run_, *screens_, *levels_, *this, *this, *links_, *adServices_);
            return store_;
        },
        .backRank = STORE,
        .back = toMainMenu,
        .clearedWithAll = true,
        .focus = startOn("storeList"),
    });
    // The editor and the code field: one of each for the run. Back from the editor goes to the
    // menu; from the code field, to whichever of the two opened it.
    panels.registerPanel(ScreenNames::LOT_EDITOR, {
        .build = [this] {
            if (!lotEditorScreen_) lotEditorScreen_ = std::make_shared<LotEditorScreen>(*this);
            return lotEditorScreen_;
        },
        .backRank = LOT_EDITOR,
        .back = toMainMenu,
        .clearedWithAll = true,
    });
    panels.registerPanel(ScreenNames::CODE_FIELD, {
        .build = [this] {
            if (!codeFieldScreen_) codeFieldScreen_ = std::make_shared<CodeFieldScreen>(*this);
            return codeFieldScreen_;
        },
        .backRank = CODE_FIELD,
        .back = BackRule::act("back to the editor or the menu, whichever opened it", [this] { showCodeFieldOrigin(); }),
        .clearedWithAll = true,
    });
    panels.registerPanel(ScreenNames::MADE_LOTS, {
        .build = [this] {
            if (!madeLotsScreen_) madeLotsScreen_ = std::make_shared<MadeLotsScreen>(*this);
            return madeLotsScreen_;
        },
        .backRank = MADE_LOTS,
        .back = BackRule::goTo(ScreenNames::LOT_EDITOR, [this] { showLotEditor(); }),
        .clearedWithAll = true,
    });
    // The help pages from the menu keep the key and do nothing with it.
    panels.registerPanel(ScreenNames::HELP, {
        .build = [this] { return std::make_shared<HelpScreen>(context_, run_, *levels_, *this, *this); },
        .clearedWithAll = true,
        .focus = startOn("right_arrow"),
    });
    panels.registerPanel(LEVEL_LOSE_SLOT, {
        .build = [this] { return std::make_shared<LevelLosePopUp>(context_, run_, *screens_, *levels_); },
        .clearedWithAll = true,
        .focus = startOn("retryBtn"),
    });
    panels.registerPanel(LEVEL_WIN_SLOT, {
        .build = [this] { return std::make_shared<LevelWinPopUp>(context_, run_, *levels_, *this, *links_, *adServices_, *this); },
        .backRank = LEVEL_WIN,
        .back = BackRule::goTo(LEVEL_MAP_SLOT, [this] { showLevelMapScreen(); }),
        .clearedWithAll = true,
        .focus = startOn("nextBtn"),
    });
    // The pause menu's question is the board's: the board takes the key while it is held.
    panels.registerPanel(PAUSE_MENU_SLOT, {
        .build = [this] { return std::make_shared<PauseMenu>(context_, run_, *screens_, *levels_, *this, *links_); },
        .clearedWithAll = true,
        .focus = startOn("resumeBtn"),
    });
    panels.registerPanel(VALET_BAR_SLOT, {
        .build = [this] { return std::make_shared<ValetBar>(context_, run_, *screens_, *levels_); },
        .clearedWithAll = true,
    });
    panels.registerPanel(ScreenNames::HELP_2, {
        .build = [this] { return std::make_shared<HelpScreen2>(context_, run_, *levels_, *this, *this); },
        .clearedWithAll = true,
        .focus = startOn("right_arrow"),
    });
    panels.registerPanel(HUD_SLOT, {
        .build = [this] {
            auto hud = std::make_shared<HUD>();
            // The bar dies with its listener; the click reaches whatever board is up then.
            hud->pauseBtn().addEventListener(EventType::CLICK, [this](Event& e) {
                if (auto board = gridGame()) board->onPauseClick(&e);
            });
            return hud;
        },
        .clearedWithAll = true,
    });
    panels.registerPanel(NAVIGATION_SLOT, {
        .build = [this] { return std::make_shared<Navigation>(context_, run_, *levels_); },
        .clearedWithAll = true,
    });
    panels.registerPanel(ASK_STORE_SLOT, {
        .build = [this] { return AskStorePopUp::build(run_, *screens_, *levels_); },
        .clearedWithAll = true,
    });
    // The tips drop their flags when they go with the rest.
    panels.registerPanel(SPECIAL_VALET_1_SLOT, {
        .build = [this] { return SpecialValetPopUps::buildBegin(context_, run_, *screens_, *levels_, 1); },
        .clearedWithAll = true,
        .afterClearAll = [this] { flags.specialValet1 = false; },
    });
    panels.registerPanel(SPECIAL_VALET_2_SLOT, {
        .build = [this] { return SpecialValetPopUps::buildBegin(context_, run_, *screens_, *levels_, 2); },
        .clearedWithAll = true,
        .afterClearAll = [this] { flags.specialValet2 = false; },
    });
    panels.registerPanel(SPECIAL_VALET_END_SLOT, {
        .build = [this] { return SpecialValetPopUps::buildEnd(run_, *screens_); },
        .clearedWithAll = true,
    });

    // ---- Kept by clearAllScreens ----
    // The flash is made once and comes back each time.
    panels.registerPanel(FLASH_SLOT, {.layer = Layer::OVERLAY, .build = [this] { return flashEffect_; }});
    panels.registerPanel(GAME_BG_SLOT, {
        .layer = Layer::BACKDROP,
        .build = [this] {
            return std::make_shared<GameBG>(context_, run_, *screens_, *this, *this, *links_, *adServices_, *this);
        },
    });
    panels.registerPanel(LOADING_SLOT, {.layer = Layer::OVERLAY, .build = [] { return std::make_shared<LoadingScreen>(); }});

    // The board, which the level flow owns. Playing, the key pauses as the pause button does;
    // paused under the pause menu it asks to quit the level; paused under anything else (the
    // store opened from the level, the in-game help) nothing happens.
    panels.registerPanel(ScreenNames::BOARD, {
        .backRank = BOARD,
        .back = BackRule::act("pause, or ask to quit the level",
                              [this] {
                                  const auto board = gridGame();
                                  if (!board) return;
                                  if (!levelData.pauseGameStatus) {
                                      board->onPauseClick();
                                  } else if (isScreenShown(PAUSE_MENU_SLOT)) {
                                      screens_->ask(quitLevelQuestion());
                                  }
                              }),
        .held = [this]() -> std::shared_ptr<DisplayObject> { return gridGame(); },
    });
}

BackRule QVR_Stage::quitLevelQuestion() {
    // The answer may come after the shell went: it holds the shell weakly.
    const std::weak_ptr<DisplayObject> weak = weak_from_this();
    return BackRule::ask(
        QUIT_LEVEL_MESSAGE,
        [weak] {
            const auto shell = std::static_pointer_cast<QVR_Stage>(weak.lock());
            if (!shell) return;
            // As the pause menu's level-selection button: the level is hidden before the map opens.
            if (auto menu = shell->screenAs<PauseMenu>(PAUSE_MENU_SLOT)) {
                menu->onLevelSelectionClick();
            } else if (auto board = shell->gridGame()) {
                board->visible = false;
                shell->setLevelLayersVisible(false);
                board->onLevelSelection();
            }
        },
        [weak] {
            if (const auto shell = std::static_pointer_cast<QVR_Stage>(weak.lock())) shell->alertShown = false;
        });
}

}  // namespace zembra
