/*
 * Turns a day number into a finished lot with its code and measures, and converts between day
 * numbers and date text. The day alone gives the weekday, the plan number and the generator's
 * seed. makeTask() draws a lot for that plan, loosening the plan when nothing fits, then has the
 * result proven and encoded. make() runs the same task on the calling thread. Failures come back
 * as a Day with ok false and a reason in why.
 */
#include "lots/DailyLot.h"

#include <array>
#include <charconv>

#include "lots/LotCode.h"
#include "runtime/services/CivilCalendar.h"
#include "solver/Curriculum.h"
#include "solver/Generator.h"
#include "solver/Sliced.h"

namespace zembra {

namespace lg = levelgen;

namespace {

constexpr std::array<const char*, 7> WEEKDAYS = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
// Within a block of the curve: the positions after the rest that opens its second half.
constexpr int FIRST_POSITION = 12;
// Counts both ends, positions 12 to BLOCK, so the week's remainder can reach the last level of the
// block but not the next block.
constexpr int POSITIONS = lg::Curriculum::BLOCK - FIRST_POSITION + 1;
// Draws per step of loosening; a plan that does not fit is loosened as the level tool does, so
// making the day's lot stays within a few seconds.
constexpr long ATTEMPTS = 6000;
// Loosening steps after the first try, so up to 5 rounds and 30000 draws in all. Changing this or
// ATTEMPTS can change which lot a date gets.
constexpr int STEPS = 4;
constexpr std::uint64_t SEED = 0x5A454D4252414441ULL;   // the day's stream family
constexpr double PROOF_SECONDS = 20;

}  // namespace

nlohmann::json DailyLot::Measures::toJson() const {
    return {{"cars", cars},           {"obstacles", obstacles}, {"gridSize", gridSize},
            {"leastMoves", leastMoves}, {"stops", stops},       {"bits", bits},
            {"carelessWin", carelessWin}, {"winningOrders", winningOrders}};
}

std::optional<std::int64_t> DailyLot::parseDate(std::string_view text, std::string* why) {
    const auto fail = [&](std::string reason) -> std::optional<std::int64_t> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    int y = 0, m = 0, d = 0;
    // Reads exactly len digits. from_chars accepts a minus sign and stops early at a non-digit,
    // hence the tests on the first character and on where it stopped.
    const auto field = [&](std::size_t at, std::size_t len, int& out) {
        if (at + len > text.size()) return false;
        const char* first = text.data() + at;
        const auto [ptr, ec] = std::from_chars(first, first + len, out);
        return ec == std::errc() && ptr == first + len && first[0] != '-' && first[0] != '+';
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !field(0, 4, y) || !field(5, 2, m) || !field(8, 2, d))
        return fail("a date is written YYYY-MM-DD");
    const std::int64_t day = CivilCalendar::daysFromCivil(y, m, d);
    const LocalTime back = CivilCalendar::civilFromDays(day);
    // The round trip catches days a month does not have: no day number turns back into 30
    // February, so "2023-02-30" is refused here.
    if (back.year != y || back.month != m || back.day != d) return fail(std::string(text) + " is not a date of the calendar");
    if (day < FIRST_DAY || day > LAST_DAY) return fail("the lot of the day is made for dates from 2000-01-01 to 2099-12-31");
    return day;
}

// Writes exactly ten characters without a terminator, so the year must lie within 0 to 9999.
std::string DailyLot::dateText(std::int64_t day) {
    const LocalTime t = CivilCalendar::civilFromDays(day);
    char buf[16];
    const auto two = [](char* at, int v) {
        at[0] = static_cast<char>('0' + v / 10);
        at[1] = static_cast<char>('0' + v % 10);
    };
    two(buf, t.year / 100);
    two(buf + 2, t.year % 100);
    buf[4] = '-';
    two(buf + 5, t.month);
    buf[7] = '-';
    two(buf + 8, t.day);
    return std::string(buf, 10);
}

int DailyLot::weekdayOf(std::int64_t day) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((day + 3) % 7 + 7) % 7);
}

int DailyLot::planNumberFor(std::int64_t day) {
    const int block = weekdayOf(day);
    const std::int64_t week = (day + 3) / 7;   // weeks starting on Mondays
    // Plan numbers count from 1. Day 10957, a Saturday, has weekday 5 and week 10960 / 7 = 1565,
    // giving 5 * BLOCK + 12 + 1565 % POSITIONS. The plan moves on by one position each week and
    // wraps.
    return block * lg::Curriculum::BLOCK + FIRST_POSITION + static_cast<int>(week % POSITIONS);
}

DailyLot::Day DailyLot::make(std::int64_t day, const std::atomic<bool>* cancel) {
    if (std::optional<Day> made = lg::runUnless(makeTask(day), cancel)) return std::move(*made);
    // A stopped making carries only the day, its date and the reason; ok keeps its default of
    // false.
    Day stopped;
    stopped.day = day;
    stopped.date = dateText(day);
    stopped.why = "the making of the day's lot was stopped";
    return stopped;
}

lg::Task<DailyLot::Day> DailyLot::makeTask(std::int64_t day) {
    Day out;
    out.day = day;
    out.date = dateText(day);
    out.weekday = WEEKDAYS[static_cast<std::size_t>(weekdayOf(day))];
    out.planNumber = planNumberFor(day);
    if (day < FIRST_DAY || day > LAST_DAY) {
        out.why = "the lot of the day is made for dates from 2000-01-01 to 2099-12-31";
        co_return out;
    }
    lg::LevelPlan plan = lg::Curriculum::planFor(out.planNumber);
    // XOR with a fixed seed keeps the seeds of different days different.
    const lg::Generator generator(SEED ^ static_cast<std::uint64_t>(day));
    std::optional<lg::GeneratedLevel> made;
    for (int step = 0; step <= STEPS && !made; ++step) {
        // Loosening builds up: each step relaxes the plan left by the step before, not the day's
        // first plan.
        if (step > 0) plan = lg::Generator::relax(plan, step);
        made = co_await generator.generateTask(plan, step, ATTEMPTS);
        // A round that found nothing counts as all its draws.
        out.attempts += made ? made->attempts : ATTEMPTS;
        out.loosened = step;
    }
    if (!made) {
        out.why = "no lot fitted the day's plan";
        co_return out;
    }
    // Proven again by the game's own solver: the lot is offered only at a budget it has proven.
    const LotProof::Result proof = co_await LotProof::proveTask(made->level.toRecord(), PROOF_SECONDS);
    if (proof.verdict != LotProof::Verdict::Winnable) {
        out.why = "the day's lot did not prove: " + proof.why;
        co_return out;
    }
    out.ok = true;
    // The proven record replaces the generated one, so budget and solution come from the proof.
    // The name set next is not part of the code.
    out.lot = proof.lot;
    out.lot.name = "daily " + out.date;
    out.code = LotCode::encode(out.lot).code;
    const lg::LevelMeasures& m = made->measures;
    out.measures = {static_cast<int>(out.lot.cars.size()), static_cast<int>(out.lot.obstacles.size()), out.lot.gridXY,
                    proof.leastMoves, m.stops, m.bits, m.carelessWin, m.winningOrders};
    co_return out;
}

}  // namespace zembra
