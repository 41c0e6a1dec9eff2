// A lot the board plays from outside the catalogue: a shared code's lot, the lot of the day or
// the editor's lot on test, proven before it got here (its budget is the least number of moves, its solution the valet's).
// While one is in play the catalogue's progress, current level and unlocks are left alone; the
// board keeps the result of a win here for the shell to hand on (the day's streak, a made
// lot's best result).
#pragma once

#include <optional>
#include <string>

#include "board/LevelRecord.h"

namespace zembra {

struct GuestLot {
    // The board's mode while a guest lot is in play.
    static constexpr const char* MODE = "guest";

    // Test: the editor's lot, whose every way off the board leads back to the editor.
    enum class Kind { Code, Daily, Test };
    Kind kind = Kind::Code;
    std::string key;       // the lot's code (also on test), or the day's date (YYYY-MM-DD)
    LevelRecord record;    // proven: budget and the valet's solution

    struct Win {
        int moves = 0;   // moves the win took
        int stars = 0;
    };
    std::optional<Win> won;   // set by the board at a win, for the result popup and the stores

    const char* kindName() const { return kind == Kind::Daily ? "daily" : kind == Kind::Test ? "test" : "code"; }
};

}  // namespace zembra
