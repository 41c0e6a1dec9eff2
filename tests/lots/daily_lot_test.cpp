/*
 * Tests how a calendar date becomes a puzzle that is the same for everyone. A date text is parsed
 * to a day number, the weekday picks a stretch of the difficulty curve, and DailyLot::make builds
 * a lot with its code and its proven number of moves. The same work can run in slices through
 * Sliced or be cancelled through an atomic flag, and the tests hold both ways of running it to the
 * result or the refusal expected of a plain call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "board/BoardModel.h"
#include "lots/DailyLot.h"
#include "lots/LotCode.h"
#include "solver/RulesSolver.h"
#include "solver/Sliced.h"

namespace zembra {
namespace {

// The refused texts include February 29 of a common year and dates just outside 2000 to 2099.
// "+027-01-04" has the right length and would pass a number reader that allows a sign.
TEST(DailyLot, DatesAreReadStrictlyAndKeptInRange) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"2027-01-04", true},  {"2000-01-01", true},  {"2099-12-31", true},  {"2028-02-29", true},
        {"2027-02-29", false}, {"2027-13-01", false}, {"2027-00-10", false}, {"1999-12-31", false},
        {"2100-01-01", false}, {"2027-1-4", false},   {"27-01-04x", false},  {"", false},
        {"+027-01-04", false}, {"2027-01-04 ", false},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto day = DailyLot::parseDate(c.text, &why);
        EXPECT_EQ(day.has_value(), c.ok) << c.text << ": " << why;
        // An accepted date must print back as the very text it came from, and a refused one must
        // give a reason.
        if (day) EXPECT_EQ(DailyLot::dateText(*day), c.text);
        else EXPECT_FALSE(why.empty()) << c.text;
    }
    EXPECT_EQ(DailyLot::weekdayOf(*DailyLot::parseDate("2027-01-04")), 0) << "a Monday";
    EXPECT_EQ(DailyLot::weekdayOf(*DailyLot::parseDate("2027-01-10")), 6) << "a Sunday";
}

TEST(DailyLot, TheWeekClimbsFromMondayToSunday) {
    const std::int64_t monday = *DailyLot::parseDate("2027-01-04");
    int before = 0;
    for (int d = 0; d < 7; ++d) {
        const int plan = DailyLot::planNumberFor(monday + d);
        EXPECT_GT(plan, before) << DailyLot::dateText(monday + d);
        // Plans count from 1 in blocks of 20, so Monday gets 1 to 20 and Sunday 121 to 140.
        // Subtracting 1 first keeps plan 20 in Monday's block.
        EXPECT_EQ((plan - 1) / 20, d) << "one block of the curve a day";
        before = plan;
    }
}

TEST(DailyLot, TheSameDateMakesTheSameProvenLot) {
    const std::int64_t day = *DailyLot::parseDate("2027-01-05");
    const DailyLot::Day first = DailyLot::make(day);
    ASSERT_TRUE(first.ok) << first.why;
    EXPECT_EQ(first.weekday, "Tuesday");
    EXPECT_EQ(DailyLot::make(day).code, first.code);
    // A week later is the same weekday, so the code has to depend on the date itself.
    EXPECT_NE(DailyLot::make(day + 7).code, first.code);
    // What is offered plays by the game's rules at the proven budget.
    EXPECT_GT(first.lot.bestMoves, 0);
    EXPECT_EQ(first.lot.solutions.size(), static_cast<std::size_t>(first.lot.bestMoves));
    const LotCode::Decoded decoded = LotCode::decode(first.code);
    ASSERT_TRUE(decoded.lot) << decoded.error;
    EXPECT_EQ(decoded.lot->cars.size(), first.lot.cars.size());
    BoardModel board(first.lot);
    EXPECT_EQ(board.budget, first.lot.bestMoves);
}

// The first days of a week as they have always been made: slicing must not change a day's lot.
TEST(DailyLot, MadeInSlicesEachDayIsTheLotItAlwaysWas) {
    const struct {
        const char* date;
        const char* code;
    } days[] = {
        {"2027-01-04", "1DJH8-319G6-TTRE2-S0XP4-8CG"},
        {"2027-01-05", "1DMY0-X80B2-0SRH8-MB0GT-C8BV9"},
        {"2027-01-06", "1EAT0-YQ881-X18DA-1BG4R-M04"},
        {"2027-01-07", "1KCQC-ZDR74-DRDT1-C67CT-GRWHY-6"},
    };
    constexpr long BUDGET = 100;
    for (const auto& d : days) {
        const std::int64_t day = *DailyLot::parseDate(d.date);
        levelgen::Sliced<DailyLot::Day> run(DailyLot::makeTask(day));
        long before = 0, widest = 0;
        int steps = 0;
        // work() is a running total, so the difference between two readings is what one step cost.
        // The step that finishes ends the loop and is not measured.
        while (!run.step(BUDGET)) {
            widest = std::max(widest, run.stepper().work() - before);
            before = run.stepper().work();
            ++steps;
        }
        const DailyLot::Day sliced = run.take();
        ASSERT_TRUE(sliced.ok) << d.date << ": " << sliced.why;
        EXPECT_EQ(sliced.code, d.code) << d.date;
        // The unsliced call has to give the pinned code too, so a change that shifts both ways
        // alike is still noticed.
        EXPECT_EQ(DailyLot::make(day).code, d.code) << d.date;
        // With a single step the run would not have been sliced, and the comparison would show
        // nothing.
        EXPECT_GT(steps, 1) << d.date;
        // A step stops within one report of work past its budget.
        EXPECT_LE(widest, BUDGET + levelgen::RulesSolver::WORK_GRAIN) << d.date;
    }
}

TEST(DailyLot, ACancelStopsTheMakingWithinOneLookAtTheFlag) {
    // Sunday's lot takes seconds to make; a cancel already raised stops it before any work, and
    // one raised while it runs stops it at the next look.
    const std::int64_t sunday = *DailyLot::parseDate("2027-01-10");
    std::atomic<bool> cancel{true};
    const DailyLot::Day stopped = DailyLot::make(sunday, &cancel);
    EXPECT_FALSE(stopped.ok);
    // The date is filled in even when nothing was made.
    EXPECT_EQ(stopped.date, "2027-01-10");
    EXPECT_NE(stopped.why.find("stopped"), std::string::npos) << stopped.why;

    // The flag is lowered before the thread starts; the other way round, this line could wipe out
    // the raise. The lot must take longer than the 50 ms wait, or it would be finished and ok.
    cancel = false;
    std::thread raiser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cancel = true;
    });
    const DailyLot::Day late = DailyLot::make(sunday, &cancel);
    // Joined before the checks, because the thread uses the local flag and destroying a thread
    // that is still joinable ends the program.
    raiser.join();
    EXPECT_FALSE(late.ok);
    EXPECT_NE(late.why.find("stopped"), std::string::npos) << late.why;
}

}  // namespace
}  // namespace zembra
