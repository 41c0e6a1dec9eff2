// The desktop wall clock: local time in the machine's zone, daylight saving included, and back
// again with out-of-range fields carried over. The zone is set through TZ as POSIX rules, so
// the cases need no zone files and mean the same on every machine.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

#include "platform/desktop/standins/DesktopDateTime.h"
#include "runtime/services/CivilCalendar.h"

namespace zembra {
namespace {

// Sets TZ for one test and puts the old value back.
class DesktopDateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved = tz;
    }
    void TearDown() override {
        if (saved) {
            ::setenv("TZ", saved->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    static void useZone(const char* rule) {
        ::setenv("TZ", rule, 1);
        ::tzset();
    }
    static std::int64_t utcMs(int y, int mo, int d, int h, int mi = 0, int s = 0, int ms = 0) {
        return CivilCalendar::toMs(LocalTime{y, mo, d, h, mi, s, ms});
    }

    std::optional<std::string> saved;
    DesktopDateTime clock;
};

TEST_F(DesktopDateTimeTest, LocalTimeFollowsTheZoneAndItsDaylightSaving) {
    struct Case { const char* zone; std::int64_t utc; LocalTime local; };
    for (const Case& c : {
             Case{"ZMB-3", 0, {1970, 1, 1, 3, 0, 0, 0}},
             Case{"ZMB-3", -1, {1970, 1, 1, 2, 59, 59, 999}},
             Case{"CET-1CEST,M3.5.0,M10.5.0/3", utcMs(2024, 1, 15, 11), {2024, 1, 15, 12, 0, 0, 0}},
             Case{"CET-1CEST,M3.5.0,M10.5.0/3", utcMs(2024, 7, 1, 10, 30, 0, 250), {2024, 7, 1, 12, 30, 0, 250}},
         }) {
        useZone(c.zone);
        EXPECT_EQ(clock.toLocal(c.utc), c.local) << c.zone << " at " << c.utc;
        EXPECT_EQ(clock.fromLocal(c.local), c.utc) << c.zone << " back from local";
    }
}

TEST_F(DesktopDateTimeTest, FieldsOutOfRangeAreCarriedOverBeforeTheZoneIsApplied) {
    useZone("ZMB-3");
    struct Case { const char* name; LocalTime local; std::int64_t utc; };
    for (const Case& c : {
             Case{"hour 27 is 03:00 the next day", {1970, 1, 1, 27, 0, 0, 0}, utcMs(1970, 1, 2, 0)},
             Case{"minute -5 is the hour before", {2024, 3, 1, 10, -5, 0, 0}, utcMs(2024, 3, 1, 6, 55)},
             Case{"1500 ms is a second and a half", {2024, 3, 1, 10, 0, 0, 1500}, utcMs(2024, 3, 1, 7, 0, 1, 500)},
             Case{"day 0 is the last of the month before", {2024, 3, 0, 12, 0, 0, 0}, utcMs(2024, 2, 29, 9)},
         }) {
        EXPECT_EQ(clock.fromLocal(c.local), c.utc) << c.name;
    }
}

TEST_F(DesktopDateTimeTest, NowIsTheSystemClockAndSurvivesTheRoundTrip) {
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
    const std::int64_t now = clock.nowEpochMs();
    EXPECT_GE(now, before);
    EXPECT_LT(now, before + 60'000);
    EXPECT_EQ(clock.fromLocal(clock.toLocal(now)), now);
}

}  // namespace
}  // namespace zembra
