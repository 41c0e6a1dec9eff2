// The names of the shell's screen slots, which are also the display names of what they hold
// (the runner's paths and the state's "screens" read them).
#pragma once

namespace zembra::ScreenNames {

inline constexpr const char* HUD = "hud";
inline constexpr const char* NAVIGATION = "navigation";
inline constexpr const char* LEVEL_WIN = "levelWin";
inline constexpr const char* LEVEL_LOSE = "levelLosePopUp";
inline constexpr const char* FLASH = "flashEffect";
inline constexpr const char* PAUSE_MENU = "pauseMenu";
inline constexpr const char* GAME_MODE = "gameModeScreen";
inline constexpr const char* LEVEL_MAP = "levelMapScreen";
inline constexpr const char* STORE = "store";
inline constexpr const char* VALET_BAR = "valetBar";
inline constexpr const char* ASK_STORE = "askStorePopUp";
inline constexpr const char* SPECIAL_VALET_1 = "specialValet1BeginPopUp";
inline constexpr const char* SPECIAL_VALET_2 = "specialValet2BeginPopUp";
inline constexpr const char* SPECIAL_VALET_END = "specialValetEndPopUp";
inline constexpr const char* GAME_BG = "gameBG";
inline constexpr const char* SETTING = "setting";
inline constexpr const char* SPLASH = "splashScreen";
inline constexpr const char* INTRO = "introScreen";
inline constexpr const char* LOADING = "loadingScreen";
inline constexpr const char* HELP = "helpScreen";
inline constexpr const char* HELP_2 = "helpScreen2";
inline constexpr const char* LOT_EDITOR = "lotEditorScreen";
inline constexpr const char* CODE_FIELD = "codeFieldScreen";
inline constexpr const char* MADE_LOTS = "madeLotsScreen";
// The board: a panel for the back key only; the level flow owns it.
inline constexpr const char* BOARD = "gridGame";

}  // namespace zembra::ScreenNames
