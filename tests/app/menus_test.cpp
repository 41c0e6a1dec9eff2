// The menus as a player walks them, on the headless game: which corner buttons the menu
// backdrop shows on each screen and where its back button leads, and what the back key does on
// every screen of its table. Each case is a script from a fresh start.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/HeadlessHost.h"
#include "app/lib/Options.h"
#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"

namespace zembra {
namespace {

// Plays scripts on a headless game and checks the screens they lead to. Each way below is script
// text that extends an earlier one, so a case is its way plus a key press or tap. play() runs that
// text on a new host and returns the exit code, the error text and the final state, which the
// tests then inspect.
struct Played {
    // Stays -1 when the script does not parse, so a check for 0 fails and prints the parse error.
    int code = -1;
    std::string errors;
    nlohmann::json state;
};

// Plays `script` from a fresh start on the one-car levels.
Played play(const std::string& script) {
    AppOptions options;
    options.headless = true;
    // Built from the source folder, so the test does not depend on the directory it is started in.
    options.levels = (std::filesystem::path(ZEMBRA_SOURCE_DIR) / "tests" / "e2e" / "levels" / "one_car.js").string();
    HeadlessHost host(options);
    host.start();
    std::ostringstream out, err;
    ScenarioRunner runner(host, out, err);
    const ScriptParseResult parsed = parseScript(script);
    Played result;
    if (!parsed.ok()) {
        result.errors = parsed.error;
        return result;
    }
    result.code = runner.run(parsed.commands, "case");
    result.errors = err.str();
    // Read even when the script failed, and before the host goes out of scope.
    result.state = host.state();
    return result;
}

// The ways to each screen, each from the start of a first run.
const std::string INTRO = "frames 300\n";
// These strings are built in the order they stand in, so each must come after the one it extends;
// moved above it, it would start from an empty string.
const std::string MENU = INTRO + "tap root/gameClip/introScreen/introBtn\n";
// On a first run puzzleMode opens the help before the map, so this same tap leads elsewhere the
// second time.
const std::string FIRST_HELP = MENU + "tap root/gameClip/gameModeScreen/puzzleMode\n";
const std::string MAP_AFTER_HELP = FIRST_HELP + "tap root/gameClip/helpScreen/closeBtn\n";
// Goes back to the main menu and enters again, because a map reached that way shows
// achievementBtn, while the one straight after the first help shows no corner button.
const std::string MAP = MAP_AFTER_HELP + "key back\ntap root/gameClip/gameModeScreen/puzzleMode\n";
const std::string LEVEL = MAP + "advance 1200\ntap root/gameClip/levelMapScreen/container/level_1\nadvance 100\n";
const std::string PAUSED = LEVEL + "tap root/gameClip/hud/pauseBtn\n";
const std::string IN_GAME_HELP = PAUSED + "tap root/gameClip/pauseMenu/helpBtn\n";
// Drags along row 3 from column 1 to column 4, which wins this one-car level, then lets four
// seconds pass so that the win screen is up.
const std::string WON = LEVEL + "cells 1 3 2 3 3 3 4 3\nadvance 4000\n";
const std::string HELP = MENU + "tap root/gameClip/gameModeScreen/help\n";
const std::string SETTINGS = MENU + "tap root/gameClip/gameModeScreen/setting\n";
const std::string STORE = MENU + "tap root/gameClip/gameModeScreen/store\n";

TEST(Menus, TheBackdropShowsTheCornerButtonsOfEachScreenAndItsBackButtonLeadsHome) {
    struct Case {
        const char* screen;
        std::string way;
        nlohmann::json corners;
        bool backLeadsHome = false;   // pressing the back corner (under what the screen draws)
    };
    // The order of the names matters, since JSON arrays compare element by element. An empty list
    // is written as json::array() because empty braces would make null, which is not equal to it.
    // The intro gains achievementBtn once it is reached from the main menu.
    const Case cases[] = {
        {"intro", INTRO, {"muteBtn", "moreGamesBtn"}},
        {"main menu", MENU, {"muteBtn", "achievementBtn", "moreGamesBtn"}},
        {"intro again, from the main menu", MENU + "key back\n", {"muteBtn", "achievementBtn", "moreGamesBtn"}},
        {"help from the menu", HELP, {"backBtn"}, true},
        {"first-play help", FIRST_HELP, nlohmann::json::array()},
        {"map after the first-play help", MAP_AFTER_HELP, nlohmann::json::array()},
        {"map from the main menu", MAP, {"achievementBtn"}},
        {"settings", SETTINGS, {"backBtn", "muteBtn", "achievementBtn", "moreGamesBtn"}, true},
        {"store from the menu", STORE, {"backBtn"}},
        {"in-game help", IN_GAME_HELP, nlohmann::json::array()},
        // The popup carries its own; none peeks out from behind it.
        {"level complete", WON, nlohmann::json::array()},
    };
    for (const Case& c : cases) {
        const Played shown = play(c.way);
        ASSERT_EQ(shown.code, 0) << c.screen << ": " << shown.errors;
        // A state with no "gameBG" entry counts as a backdrop without buttons.
        EXPECT_EQ(shown.state["shell"]["buttons"].value("gameBG", nlohmann::json::array()), c.corners) << c.screen;
        // The store also shows backBtn but leaves the flag false, so its press is not tried here.
        if (c.backLeadsHome) {
            // Plays the whole way again on a new game and adds the tap; the state in `shown` is
            // from the first run.
            const Played back = play(c.way + "tap root/gameBG/backBtn\n");
            ASSERT_EQ(back.code, 0) << c.screen << ": " << back.errors;
            EXPECT_TRUE(back.state["shell"]["screens"]["gameModeScreen"].get<bool>()) << c.screen;
            // The visible screen and the recorded one are kept in different places, so both are
            // checked. The corners must then equal those of the main menu's own row.
            EXPECT_EQ(back.state["LevelData"]["currentScreen"], "GameModeScreen") << c.screen;
            EXPECT_EQ(back.state["shell"]["buttons"]["gameBG"],
                      nlohmann::json({"muteBtn", "achievementBtn", "moreGamesBtn"}))
                << c.screen;
        }
    }
}

TEST(Menus, TheBackKeyOnEachScreenGoesWhereItsTableSays) {
    struct Case {
        const char* screen;
        std::string way;
        std::string then;   // checks after the key, as script lines
    };
    // In play the key pauses, and in the pause menu it asks before leaving the level. On the help
    // screens it must change nothing, so those rows check that the same screen is still up and no
    // dialog has opened.
    const Case cases[] = {
        {"intro", INTRO,
         "expect /alerts/0/message \"Are you sure you want to quit?\"\nexpect /alerts/0/buttons [\"Yes\", \"No\"]\n"
         "alert No\nexpect /alerts []\nexpect /shell/screens/introScreen true\n"},
        {"main menu", MENU, "expect /shell/screens/introScreen true\nexpect /shell/screens/gameModeScreen false\n"},
        {"level map", MAP, "expect /shell/screens/gameModeScreen true\nexpect /shell/screens/levelMapScreen false\n"},
        {"level in play", LEVEL, "expect /LevelData/pauseGameStatus true\nexpect /shell/screens/pauseMenu true\n"},
        {"pause menu, then yes", PAUSED,
         "expect /alerts/0/message \"Are you sure you want to quit the level?\"\nalert Yes\n"
         "expect /shell/screens/levelMapScreen true\nexpect /shell/screens/hud false\nexpect /shell/alertShown false\n"},
        {"pause menu, then no", PAUSED,
         "alert No\nexpect /alerts []\nexpect /shell/screens/pauseMenu true\nexpect /LevelData/pauseGameStatus true\n"},
        {"in-game help", IN_GAME_HELP, "expect /alerts []\nexpect /shell/screens/helpScreen2 true\n"},
        {"settings", SETTINGS, "expect /shell/screens/gameModeScreen true\n"},
        {"store from the menu", STORE, "expect /shell/screens/gameModeScreen true\n"},
        {"level complete", WON, "expect /shell/screens/levelWin false\nexpect /shell/screens/levelMapScreen true\n"},
        {"help from the menu", HELP, "expect /shell/screens/helpScreen true\nexpect /alerts []\n"},
        {"first-play help", FIRST_HELP, "expect /shell/screens/helpScreen true\nexpect /alerts []\n"},
    };
    for (const Case& c : cases) {
        // No frame runs between the key and the checks, so the change must show at once. A failed
        // expect makes the code 1 and names its line in `errors`.
        const Played played = play(c.way + "key back\n" + c.then);
        EXPECT_EQ(played.code, 0) << c.screen << ": " << played.errors;
    }
}

TEST(Menus, YesToTheIntrosQuitDialogEndsTheGameAndTheRestOfTheScriptIsNotRun) {
    const Played quit = play(INTRO + "key back\nalert Yes\nexpect /shell/screens/introScreen false\n");
    EXPECT_EQ(quit.code, 0) << quit.errors;
    // Ending the game this way is not a failure: the code stays 0 and the note goes to the error
    // stream. The 1 is the expect after "alert Yes", the only command left.
    EXPECT_NE(quit.errors.find("the game ended here; 1 more commands not run"), std::string::npos) << quit.errors;
}

}  // namespace
}  // namespace zembra
