/*
 * Stores player-made lots by their code through MadeLots and checks what survives a restart, a
 * full list and a damaged store. Codes come from real one-car lots built here, so they pass
 * LotCode's reading when they are added. An entry holds a code, a budget and a best result, where
 * 0 stands for not won yet. The store is shared between objects in a test, which is how a restart
 * is played out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lots/LotCode.h"
#include "lots/MadeLots.h"
#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessLocalStore.h"
#include "platform/headless/HeadlessLog.h"

namespace zembra {
namespace {

using nlohmann::json;

// A one-car lot on a 6 x 6 grid whose spot is `spotX` columns over.
std::string codeOf(int spotX, int spotY = 4) {
    // The car is the same in each of these lots, so two codes differ only through the spot. The
    // head of the spot needs a column of at least 1, as its tail lies to the left.
    LevelRecord lot;
    lot.gridXY = 6;
    lot.cars = {{1, 0, 2, 0, "RED", 0}};
    lot.targets = {{spotX, spotY, 2, 0, "RED", 0}};
    return LotCode::encode(lot).code;
}

class MadeLotsTest : public ::testing::Test {
protected:
    std::shared_ptr<CallRecorder> recorder = std::make_shared<CallRecorder>();
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(recorder);
    std::shared_ptr<HeadlessLocalStore> store = std::make_shared<HeadlessLocalStore>(MadeLots::STORE_NAME, recorder, log);
};

TEST_F(MadeLotsTest, KeepsEachLotOnceWithItsBudgetAndBestResultAcrossARestart) {
    {
        MadeLots lots(store, log);
        EXPECT_EQ(lots.add(codeOf(3), 2), "");
        EXPECT_EQ(lots.add(codeOf(4), 1), "");
        // The same lot typed another way is the same entry.
        std::string lower = codeOf(3);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The lower-case code must find the existing entry and replace its budget of 2 with 3,
        // without adding a third entry or moving the first one.
        EXPECT_EQ(lots.add(lower, 3), "");
        EXPECT_TRUE(lots.recordWin(codeOf(3), 5));
        EXPECT_TRUE(lots.recordWin(codeOf(3), 4));
        EXPECT_TRUE(lots.recordWin(codeOf(3), 6));   // worse: the best stays 4
        // No entry has this code, so the win is turned down and no entry is made for it.
        EXPECT_FALSE(lots.recordWin(codeOf(5), 1));
        EXPECT_TRUE(lots.flush());
    }
    MadeLots again(store, log);
    ASSERT_EQ(again.entries().size(), 2U);
    // Entries keep the order in which they were first added. The first has the later budget 3 and
    // the best of 5, 4 and 6; the second was not won, so its best is 0.
    EXPECT_EQ(again.entries()[0], (MadeLots::Entry{codeOf(3), 3, 4}));
    EXPECT_EQ(again.entries()[1], (MadeLots::Entry{codeOf(4), 1, 0}));
    EXPECT_TRUE(again.remove(codeOf(4)));
    EXPECT_EQ(again.entries().size(), 1U);
    EXPECT_TRUE(log->lines().empty());
}

TEST_F(MadeLotsTest, IsBoundedAndRefusesWhatItCannotRead) {
    MadeLots lots(store, log);
    EXPECT_NE(lots.add("1A131-T00Z5-C", 1).find("check"), std::string::npos);
    // Distinct one-car lots: the spot at every place and way round on a 7 x 7 grid.
    std::vector<std::string> codes;
    // This tries 6 x 7 x 4 = 168 spots. Where the tail would leave the grid the encoder returns an
    // empty code, and that spot is passed over.
    for (int y = 1; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            for (int angle = 0; angle < 4; ++angle) {
                LevelRecord lot;
                lot.gridXY = 7;
                lot.cars = {{1, 0, 2, 0, "BLUE", 0}};
                lot.targets = {{x, y, 2, angle, "BLUE", 0}};
                if (std::string code = LotCode::encode(lot).code; !code.empty()) codes.push_back(code);
            }
    // At least one code more than the limit is needed, or the test for a full list would read past
    // the end of codes.
    ASSERT_GT(codes.size(), MadeLots::MAX_LOTS);
    for (std::size_t i = 0; i < MadeLots::MAX_LOTS; ++i) ASSERT_EQ(lots.add(codes[i], 1), "") << i;
    EXPECT_NE(lots.add(codes[MadeLots::MAX_LOTS], 1).find("full"), std::string::npos);
    // The list is full at this point, so the lookup for an existing code has to come before the
    // check for room.
    EXPECT_EQ(lots.add(codes[0], 2), "") << "a lot already there is updated, not added";
    EXPECT_EQ(lots.entries().size(), MadeLots::MAX_LOTS);
}

TEST_F(MadeLotsTest, ADamagedStoreKeepsWhatItCanAndACopyOfTheRest) {
    // Seven items go in and two come out. The text, the unreadable code, the repeated code and the
    // two budgets of -1 and 1e9 are dropped. For a repeated code the first entry counts, which is
    // why its budget stays 2 and not 9. A best of null reads as 0, not as damage.
    store->preload({{MadeLots::KEY, json::array({
                                        {{"code", codeOf(3)}, {"budget", 2}, {"best", 2}},
                                        "not an entry",
                                        {{"code", "1A131-T00Z5-C"}},
                                        {{"code", codeOf(3)}, {"budget", 9}},
                                        {{"code", codeOf(4)}, {"budget", -1}},
                                        {{"code", codeOf(4)}, {"budget", 1e9}},
                                        {{"code", codeOf(5)}, {"budget", 1}, {"best", nullptr}},
                                    })}});
    MadeLots lots(store, log);
    ASSERT_EQ(lots.entries().size(), 2U);
    EXPECT_EQ(lots.entries()[0], (MadeLots::Entry{codeOf(3), 2, 2}));
    EXPECT_EQ(lots.entries()[1], (MadeLots::Entry{codeOf(5), 1, 0}));
    // One line for each dropped item.
    EXPECT_EQ(log->lines().size(), 5U);
    EXPECT_TRUE(store->kept().empty()) << "nothing is copied until something is written";
    // This win is the first write since loading. It would replace the damaged record, so a copy is
    // put aside at that moment.
    lots.recordWin(codeOf(5), 1);
    EXPECT_EQ(store->kept().size(), 1U);

    // Here the list itself has the wrong shape, text or an object in place of an array. Nothing
    // can be saved from it, so the lots start empty.
    for (const json& broken : {json("lots"), json::object()}) {
        auto other = std::make_shared<HeadlessLocalStore>("other", recorder, log);
        other->preload({{MadeLots::KEY, broken}});
        EXPECT_TRUE(MadeLots(other, log).entries().empty());
    }
}

}  // namespace
}  // namespace zembra
