// The stored local notifications: each fires once when its wall-clock time comes, in time
// order, with a log line, the desktop presenter and the received report; the schedule lives in
// its store file, so one that came due while the game was closed fires at the next start, and
// a cancelled or replaced one never does. Bad stored entries are skipped, not fatal.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/desktop/JsonFileStores.h"
#include "platform/desktop/standins/StoredLocalNotifications.h"
#include "platform/headless/HeadlessDateTime.h"
#include "platform/headless/HeadlessLog.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t HOUR_MS = 3'600'000;

LocalNotification reminder(int id, std::int64_t at, std::string title = "Zembra") {
    LocalNotification n;
    n.id = id;
    n.fireTimeEpochMs = at;
    n.title = std::move(title);
    n.message = "Your FREE valet is waiting!";
    n.action = "Cool!";
    n.extra = {{"coins", 50}, {"name", "placeholder"}};
    return n;
}

class StoredLocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        restart();
    }
    void TearDown() override {
        notes.reset();
    }
    // A new run of the game: new store objects reading the same folder.
    void restart() {
        notes = std::make_unique<StoredLocalNotifications>(
            std::make_shared<JsonFileStores>(dir.string(), log), clock, log,
            [this](const LocalNotification& n) { presented.push_back(n.id); });
        notes->onReceived.add([this](const LocalNotification& n) { received.push_back(n); });
    }
    std::int64_t now() const { return clock->nowEpochMs(); }

    TempFolder temp{"zembra-notes"};
    fs::path dir = temp.path();
    std::shared_ptr<HeadlessDateTime> clock = std::make_shared<HeadlessDateTime>();
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(nullptr);
    std::unique_ptr<StoredLocalNotifications> notes;
    std::vector<int> presented;
    std::vector<LocalNotification> received;
};

TEST_F(StoredLocalNotificationsTest, EachFiresOnceWhenItsTimeComesInTimeOrder) {
    const std::int64_t start = now();
    notes->schedule(reminder(1, start + 4 * HOUR_MS));
    notes->schedule(reminder(2, start + 4 * HOUR_MS - 1));
    notes->schedule(reminder(3, start + 5 * HOUR_MS));

    clock->setNow(start + 4 * HOUR_MS - 2);
    notes->frame();
    EXPECT_TRUE(received.empty()) << "fired early";

    clock->setNow(start + 4 * HOUR_MS);
    notes->frame();
    notes->frame();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, 2);
    EXPECT_EQ(received[1].id, 1);
    EXPECT_EQ(received[1].action, "Cool!");
    EXPECT_EQ(received[1].extra["coins"], 50);
    EXPECT_EQ(presented, (std::vector<int>{2, 1}));
    EXPECT_TRUE(log->contains("fired 1 \"Zembra\": Your FREE valet is waiting!"));
    ASSERT_EQ(notes->pending().size(), 1u);
    EXPECT_EQ(notes->pending()[0].id, 3);
}

TEST_F(StoredLocalNotificationsTest, OneDueWhileTheGameWasClosedFiresAtTheNextStartAndOnlyThen) {
    const std::int64_t start = now();
    notes->schedule(reminder(1092014, start + 4 * HOUR_MS));
    notes->schedule(reminder(7, start + 4 * HOUR_MS));
    notes->cancel(7);
    notes.reset();   // the game is closed

    clock->setNow(start + 6 * HOUR_MS);
    restart();
    ASSERT_EQ(notes->pending().size(), 1u) << "the schedule was not kept";
    notes->frame();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 1092014);
    EXPECT_EQ(received[0].message, "Your FREE valet is waiting!");

    restart();   // fired is fired, in the file too
    notes->frame();
    EXPECT_EQ(received.size(), 1u) << "fired again after a restart";
}

TEST_F(StoredLocalNotificationsTest, SchedulingAnIdAgainReplacesIt) {
    const std::int64_t start = now();
    notes->schedule(reminder(1092014, start + HOUR_MS, "first"));
    notes->schedule(reminder(1092014, start + 4 * HOUR_MS, "second"));
    restart();
    clock->setNow(start + 2 * HOUR_MS);
    notes->frame();
    EXPECT_TRUE(received.empty()) << "the replaced time still counted";
    clock->setNow(start + 4 * HOUR_MS);
    notes->frame();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].title, "second");
}

TEST_F(StoredLocalNotificationsTest, BadStoredEntriesAreSkippedAndTheGoodOnesKept) {
    notes.reset();   // an earlier run wrote the store, with no game holding the folder
    {
        JsonFileStores stores(dir.string(), log);
        auto store = stores.open(StoredLocalNotifications::STORE_NAME);
        store->set(StoredLocalNotifications::PENDING_KEY,
                   nlohmann::json::array({"junk", {{"id", "x"}, {"fireTimeEpochMs", 1}}, {{"id", 4}},
                                          StoredLocalNotifications::toJson(reminder(5, now()))}));
        ASSERT_TRUE(store->flush());
    }
    restart();
    ASSERT_EQ(notes->pending().size(), 1u);
    EXPECT_EQ(notes->pending()[0].id, 5);
    EXPECT_TRUE(log->contains("stored entry skipped: no whole-number id"));
    EXPECT_TRUE(log->contains("stored entry skipped: no whole-number fire time"));
}

}  // namespace
}  // namespace zembra
