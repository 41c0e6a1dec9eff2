// The game's named sounds: the seventeen names in the order they are registered with the sound
// library, the asset class behind each, and which name goes with a car colour. Game parts play
// sounds by these constants, never by string literals, so a misspelt name cannot go unheard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/services/Log.h"
#include "runtime/services/SoundLibrary.h"

namespace zembra {

class SoundTable {
public:
    struct Entry {
        std::string_view name;        // what the game plays it by
        std::string_view className;   // the asset the art builds for it
    };

    static constexpr std::string_view RED_SOUND = "redSound";
    static constexpr std::string_view BLUE_SOUND = "blueSound";
    static constexpr std::string_view ORANGE_SOUND = "orangeSound";
    static constexpr std::string_view GREEN_SOUND = "greenSound";
    static constexpr std::string_view PURPLE_SOUND = "purpleSound";
    static constexpr std::string_view YELLOW_SOUND = "yellowSound";
    static constexpr std::string_view TICK_TOCK = "tickTock";
    static constexpr std::string_view LEVEL_BUTTON_CLICK = "levelButtonClick";
    static constexpr std::string_view BUTTON_TAP = "buttonTap";
    static constexpr std::string_view SUCCESS_PREFIX = "success";   // success1 .. success4
    static constexpr std::string_view CRASH_PREFIX = "crash";       // crash1 .. crash4
    static constexpr int VARIANTS = 4;

    // All seventeen, in registration order.
    static const std::vector<Entry>& entries();

    // The driving sound of a colour, compared after upper-casing; "" for any other colour.
    static std::string drivingSoundOf(std::string_view colorName);

    // Registers every sound of the table with the library, building each asset through the art.
    // An asset the art cannot build is logged and left out; the rest still register.
    static void registerAll(SoundLibrary& library, Log* log);
};

}  // namespace zembra
