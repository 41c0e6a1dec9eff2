// The lot of the day: made from the date alone by the graded generator, so every player gets the
// same lot on the same date on any machine, with no server. The week sets the difficulty in the
// measures the generator grades by: Monday draws from the gentlest block of the level curve,
// each day a block further, Sunday from the hardest; the date picks the plan within the block
// (never a rest or a first-lesson level) and seeds the draws. The lot is proven by the game's
// own solver before it is offered; its budget is the least number of moves.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "board/LevelRecord.h"
#include "lots/LotProof.h"
#include "solver/Task.h"

namespace zembra {

class DailyLot {
public:
    // Dates a day's lot is made for.
    static constexpr std::int64_t FIRST_DAY = 10957;    // 2000-01-01
    static constexpr std::int64_t LAST_DAY = 47481;     // 2099-12-31

    struct Measures {
        int cars = 0;
        int obstacles = 0;
        int gridSize = 0;
        int leastMoves = 0;
        int stops = 0;              // moves beyond one per car
        double bits = 0;            // the careless player's bits: the thinking it asks for
        double carelessWin = 0;     // the careless player's chance of winning
        int winningOrders = 0;
        nlohmann::json toJson() const;
    };

    struct Day {
        std::int64_t day = 0;       // days from 1970-01-01
        std::string date;           // YYYY-MM-DD
        std::string weekday;        // "Monday"...
        int planNumber = 0;         // the level of the curve whose plan it follows
        int loosened = 0;           // steps the plan was loosened by before a lot fitted
        long attempts = 0;          // candidates drawn
        bool ok = false;
        std::string why;            // when not ok
        LevelRecord lot;            // proven: budget and the valet's solution
        std::string code;
        Measures measures;
    };

    // A day number from "YYYY-MM-DD", or none with why (not a date, or out of range).
    static std::optional<std::int64_t> parseDate(std::string_view text, std::string* why = nullptr);
    static std::string dateText(std::int64_t day);
    // 0 Monday .. 6 Sunday.
    static int weekdayOf(std::int64_t day);
    static int planNumberFor(std::int64_t day);

    // Made to the end on the calling thread; a raised `cancel` stops it within a moment (then
    // not ok). makeTask() is the same making in a Stepper's slices.
    static Day make(std::int64_t day, const std::atomic<bool>* cancel = nullptr);
    static levelgen::Task<Day> makeTask(std::int64_t day);
};

}  // namespace zembra
