/*
 * Solves days and damaged records are fed into a headless store, and the tests then ask
 * DailyStreak how long the run is on a given day number. One test builds a run, flushes it and
 * lets a second object read it back, as a restarted game would. The other preloads records that do
 * not make sense and expects a fresh start. The fixture's store and log outlive the streak
 * objects, so what passes from one object to the next goes through the store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lots/DailyLot.h"
#include "lots/DailyStreak.h"
#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessLocalStore.h"
#include "platform/headless/HeadlessLog.h"

namespace zembra {
namespace {

class DailyStreakTest : public ::testing::Test {
protected:
    std::shared_ptr<CallRecorder> recorder = std::make_shared<CallRecorder>();
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(recorder);
    std::shared_ptr<HeadlessLocalStore> store = std::make_shared<HeadlessLocalStore>(DailyStreak::STORE_NAME, recorder, log);
    // Days are whole numbers, so monday + 1 is 2027-01-05. The dereference needs a date that
    // parses.
    const std::int64_t monday = *DailyLot::parseDate("2027-01-04");
};

TEST_F(DailyStreakTest, GrowsDayByDayAndBreaksOnAMissedDay) {
    {
        DailyStreak streak(store, log);
        EXPECT_EQ(streak.streakOn(monday), 0);
        streak.recordSolved(monday);
        streak.recordSolved(monday);   // the same day twice counts once
        streak.recordSolved(monday + 1);
        streak.recordSolved(monday + 2);
        EXPECT_EQ(streak.streakOn(monday + 2), 3);
        EXPECT_EQ(streak.streakOn(monday + 3), 3) << "alive until the day is over";
        EXPECT_TRUE(streak.flush());
    }
    // A new object on the same store must find the run of three. The last solved day is monday +
    // 2, so the run still stands on monday + 3 and is gone on monday + 4.
    DailyStreak again(store, log);
    EXPECT_EQ(again.streakOn(monday + 3), 3);
    EXPECT_EQ(again.streakOn(monday + 4), 0) << "a day was missed";
    again.recordSolved(monday + 5);
    EXPECT_EQ(again.streakOn(monday + 5), 1);
    EXPECT_EQ(again.best(), 3);
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(DailyStreakTest, AStreakThatCannotBeReadStartsAgainAndIsKeptAside) {
    // The records spoil different fields: a date that does not exist, a negative count, text for a
    // count, and a number for a date.
    for (const nlohmann::json& bad : {nlohmann::json{{"lastSolved", "2027-02-30"}, {"streak", 2}, {"bestStreak", 2}},
                                      nlohmann::json{{"lastSolved", "2027-01-04"}, {"streak", -1}, {"bestStreak", 2}},
                                      nlohmann::json{{"lastSolved", "2027-01-04"}, {"streak", "many"}, {"bestStreak", 2}},
                                      nlohmann::json{{"lastSolved", 5}, {"streak", 1}, {"bestStreak", 1e12}}}) {
        auto s = std::make_shared<HeadlessLocalStore>("daily", recorder, log);
        s->preload(bad);
        DailyStreak streak(s, log);
        EXPECT_EQ(streak.streakOn(monday), 0) << bad.dump();
        EXPECT_FALSE(streak.lastSolved()) << bad.dump();
        streak.recordSolved(monday);
        EXPECT_EQ(s->kept().size(), 1U) << bad.dump();
        EXPECT_EQ(streak.streakOn(monday), 1);
    }
}

}  // namespace
}  // namespace zembra
