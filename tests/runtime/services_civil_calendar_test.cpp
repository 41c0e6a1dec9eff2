/*
 * Converts calendar fields to milliseconds since 1970 and back, first through CivilCalendar alone
 * and then through HeadlessDateTime, which adds a zone offset and a running game clock. Known
 * instants check toMs and fromMs separately, so two opposite errors cannot cancel out.
 * Out-of-range fields go through both in turn, because toMs accepts them and fromMs gives back the
 * normal form.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/headless/HeadlessDateTime.h"
#include "runtime/services/CivilCalendar.h"

namespace zembra {
namespace {

TEST(CivilCalendar, KnownInstantsConvertBothWays) {
    struct Case { const char* what; LocalTime t; std::int64_t ms; };
    // The instant -1 needs rounding down: dividing it by the length of a day with plain integer
    // division gives day 0, not the day before.
    for (const Case& c : {Case{"the epoch", {1970, 1, 1, 0, 0, 0, 0}, 0},
                          Case{"the last millisecond before it", {1969, 12, 31, 23, 59, 59, 999}, -1},
                          Case{"a leap day", {2000, 2, 29, 0, 0, 0, 0}, 951'782'400'000},
                          Case{"the headless start", {2024, 3, 1, 10, 0, 0, 0}, HeadlessDateTime::DEFAULT_START_EPOCH_MS},
                          Case{"a century that is no leap year", {2100, 3, 1, 0, 0, 0, 0}, 4'107'542'400'000}}) {
        EXPECT_EQ(CivilCalendar::toMs(c.t), c.ms) << c.what;
        EXPECT_EQ(CivilCalendar::fromMs(c.ms), c.t) << c.what;
    }
}

// Overflow moves into the next larger field: hour 26 on 10 May is 02:00 on 11 May, and minute -5
// at midnight on 1 January is 23:55 the day before, in the old year.
TEST(CivilCalendar, OutOfRangeFieldsCarryOverAsTheStoresCooldownNeeds) {
    struct Case { const char* what; LocalTime in; LocalTime want; };
    for (const Case& c : {
             Case{"fields in range stay", {2024, 5, 10, 14, 15, 30, 0}, {2024, 5, 10, 14, 15, 30, 0}},
             Case{"hour past midnight", {2024, 5, 10, 26, 30, 0, 0}, {2024, 5, 11, 2, 30, 0, 0}},
             Case{"into the next year", {2024, 12, 31, 25, 0, 0, 0}, {2025, 1, 1, 1, 0, 0, 0}},
             Case{"into a leap day", {2024, 2, 28, 24, 0, 0, 0}, {2024, 2, 29, 0, 0, 0, 0}},
             Case{"past a non-leap February", {2023, 2, 28, 24, 0, 0, 0}, {2023, 3, 1, 0, 0, 0, 0}},
             Case{"negative minutes borrow", {2024, 1, 1, 0, -5, 0, 0}, {2023, 12, 31, 23, 55, 0, 0}},
             Case{"month 13", {2024, 13, 1, 0, 0, 0, 0}, {2025, 1, 1, 0, 0, 0, 0}},
             Case{"day 0 is the last of the month before", {2024, 3, 0, 0, 0, 0, 0}, {2024, 2, 29, 0, 0, 0, 0}},
         }) {
        EXPECT_EQ(CivilCalendar::fromMs(CivilCalendar::toMs(c.in)), c.want) << c.what;
    }
}

TEST(HeadlessDateTime, FollowsTheGameClockCanBeSetAndAppliesItsZoneOffset) {
    Clock clock;
    // The date keeps reading this clock, so the clock is declared first and outlives it.
    HeadlessDateTime date(&clock);
    date.setUtcOffsetMinutes(120);
    EXPECT_EQ(date.localNow(), (LocalTime{2024, 3, 1, 12, 0, 0, 0})) << "10:00 UTC is 12:00 two hours east";

    clock.advance(4 * 3'600'000 + 0.75);
    // The fraction of 0.75 ms is dropped, not rounded up.
    EXPECT_EQ(date.nowEpochMs(), HeadlessDateTime::DEFAULT_START_EPOCH_MS + 4 * 3'600'000) << "whole milliseconds";
    // 10:00 UTC plus four hours played plus two hours of offset.
    EXPECT_EQ(date.localNow().hour, 16);

    LocalTime later = date.localNow();
    later.hour += 10;   // past midnight, local
    // Hour 16 + 10 = 26, which comes back as 02:00 on 2 March.
    EXPECT_EQ(date.toLocal(date.fromLocal(later)), (LocalTime{2024, 3, 2, 2, 0, 0, 0}));
    EXPECT_EQ(date.fromLocal(date.localNow()), date.nowEpochMs());

    date.jump(-86'400'000);   // the player sets the device clock back a day
    // One day before 1 March 2024 is 29 February, as 2024 is a leap year.
    EXPECT_EQ(date.localNow().day, 29);
    clock.advance(1000);
    EXPECT_EQ(date.localNow().second, 1) << "and it keeps following the game clock";
}

}  // namespace
}  // namespace zembra
