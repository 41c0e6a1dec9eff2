#include <gtest/gtest.h>

#include <string>

#include "board/BoardModel.h"
#include "lots/DailyLot.h"
#include "lots/LotCode.h"

namespace zembra {
namespace {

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

}  // namespace
}  // namespace zembra
