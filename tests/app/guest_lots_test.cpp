#include <gtest/gtest.h>

#include "app/lib/GuestLots.h"
#include "lots/DailyLot.h"
#include "platform/headless/HeadlessLocalStore.h"

namespace zembra {
namespace {

using nlohmann::json;

// What the daily store may hold under the kept lot's key, and whether it is taken for the day.
TEST(GuestLots, OnlyAKeptCodeForThatVeryDayIsTaken) {
    const std::int64_t day = *DailyLot::parseDate("2027-01-05");
    const struct {
        const char* what;
        json kept;
        bool taken;
    } cases[] = {
        {"the day's", {{"date", "2027-01-05"}, {"code", "1A131-T00Z5-B"}}, true},
        {"another day's", {{"date", "2027-01-04"}, {"code", "1A131-T00Z5-B"}}, false},
        {"no date", {{"code", "1A131-T00Z5-B"}}, false},
        {"a code that is a number", {{"date", "2027-01-05"}, {"code", 12}}, false},
        {"an endless code", {{"date", "2027-01-05"}, {"code", std::string(100000, 'A')}}, false},
        {"not an object", json::array({"2027-01-05", "1A131-T00Z5-B"}), false},
    };
    for (const auto& c : cases) {
        HeadlessLocalStore store("daily", nullptr, nullptr);
        store.set(GuestLots::CACHE_KEY, c.kept);
        EXPECT_EQ(GuestLots::cachedDaily(&store, day).has_value(), c.taken) << c.what;
    }
}

TEST(GuestLots, AKeptCodeThatDoesNotProveFallsBackToMakingTheDay) {
    const std::int64_t day = *DailyLot::parseDate("2027-01-05");
    std::string why;
    // A readable code of another lot is still proven and played as the day's; garbage is made anew.
    const auto kept = GuestLots::dailyFrom(std::string("1A131-T00Z5-B"), day, why);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->kind, GuestLot::Kind::Daily);
    EXPECT_EQ(kept->key, "2027-01-05");
    EXPECT_EQ(kept->record.bestMoves, 1);
    const auto made = GuestLots::dailyFrom(std::string("not a code"), day, why);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->record, DailyLot::make(day).lot);

    HeadlessLocalStore store("daily", nullptr, nullptr);
    GuestLots::cacheDaily(&store, *made);
    EXPECT_EQ(GuestLots::cachedDaily(&store, day), DailyLot::make(day).code);
}

}  // namespace
}  // namespace zembra
