// Analytics events as JSON lines: exact shape, session events, appends across runs, and a
// state folder that cannot be written costs only a log line.
#include <gtest/gtest.h>

#include "RecordingLog.h"
#include "TempFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/desktop/FileLog.h"
#include "platform/desktop/JsonLinesAnalytics.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parses the analytics file back into one JSON value per line with exceptions off, so a broken
// line becomes a discarded value that a test can check. The tests write through JsonLinesAnalytics
// into a temporary folder, then compare the records on disk and the lines in the recording log
// with what they expect. Records are parsed only after the writing object's scope has closed.
std::vector<json> eventsIn(const fs::path& p) {
    std::ifstream in(p);
    std::vector<json> out;
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line, nullptr, false));
    return out;
}

class JsonLinesAnalyticsTest : public ::testing::Test {
protected:
    TempFolder temp{"zembra-analytics"};
    fs::path root = temp.path();
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::int64_t now = 1700000000123;
};

TEST_F(JsonLinesAnalyticsTest, EachEventIsOneJsonLineAndRunsAppend) {
    {
        // The clock returns now and then adds one, so the first three records carry times ending
        // in 123, 124 and 125. Start, three events, end and one event from the second object make
        // six records; emptying the file on reopening would leave fewer.
        JsonLinesAnalytics analytics(root.string(), log, [this] { return now++; });
        analytics.startSession("analytics-key");
        analytics.logEvent("LEVEL_START", {{"Level", "5"}, {"Moves", "3"}});
        analytics.logEvent("noParams");
        // A raw line feed here would split the record in two, and the byte 0xff can never occur in
        // valid UTF-8.
        analytics.logEvent("odd text", {{"k\"ey", std::string("caf\xc3\xa9 \xff \n")}});
        analytics.endSession();
    }
    {
        JsonLinesAnalytics analytics(root.string(), log, [this] { return now++; });
        analytics.logEvent("second run");
    }
    const auto events = eventsIn(root / JsonLinesAnalytics::FILE_NAME);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0], (json{{"t", 1700000000123}, {"event", "startSession"}, {"params", {{"key", "analytics-key"}}}}));
    EXPECT_EQ(events[1], (json{{"t", 1700000000124}, {"event", "LEVEL_START"}, {"params", {{"Level", "5"}, {"Moves", "3"}}}}));
    EXPECT_EQ(events[2], (json{{"t", 1700000000125}, {"event", "noParams"}, {"params", json::object()}}));
    ASSERT_FALSE(events[3].is_discarded()) << "bad UTF-8 still gives a readable line";
    // The prefix is six bytes: three for caf, two for the accented letter, one for the space. What
    // becomes of the bad byte is left open.
    EXPECT_EQ(events[3]["params"]["k\"ey"].get<std::string>().substr(0, 6), "caf\xc3\xa9 ");
    EXPECT_EQ(events[4]["event"], "endSession");
    EXPECT_EQ(events[5]["event"], "second run");
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(JsonLinesAnalyticsTest, AnUnwritableStateFolderIsLoggedOnceAndEventsAreDropped) {
    // A plain file stands where a parent folder is needed, so creating the state folder fails
    // whatever permissions the user has.
    std::ofstream(root / "blocker") << "x";
    JsonLinesAnalytics analytics((root / "blocker/state").string(), log);
    analytics.startSession("k");
    analytics.logEvent("e");
    analytics.endSession();
    EXPECT_EQ(log->lines.size(), 1u);
    EXPECT_TRUE(analytics.path().empty());
}

TEST_F(JsonLinesAnalyticsTest, TheLinesNeverGrowPastTheLogsSizeAtStartOrDuringARun) {
    const fs::path file = root / JsonLinesAnalytics::FILE_NAME;
    const fs::path older = root / (std::string(JsonLinesAnalytics::FILE_NAME) + ".1");
    std::ofstream(file) << std::string(FileLog::ROTATE_BYTES + 1, 'x');
    {
        JsonLinesAnalytics analytics(root.string(), log, [this] { return now; });
        EXPECT_EQ(fs::file_size(older), static_cast<std::uintmax_t>(FileLog::ROTATE_BYTES + 1)) << "moved aside at start";
        // About 1 KiB a line: a run long enough to pass the size on its own.
        const std::string padding(1000, 'p');
        for (int i = 0; i < 4200; ++i) analytics.logEvent("e", {{"pad", padding}});
    }
    EXPECT_LE(fs::file_size(file), static_cast<std::uintmax_t>(FileLog::ROTATE_BYTES));
    // The block of x alone was ROTATE_BYTES + 1 bytes, so this bound also shows that the second
    // move replaced it instead of adding to it.
    EXPECT_LE(fs::file_size(older), static_cast<std::uintmax_t>(FileLog::ROTATE_BYTES) + 2048);
    EXPECT_EQ(eventsIn(older).back()["event"], "e") << "the run's own lines were moved on";
    EXPECT_TRUE(log->lines.empty());
}

}  // namespace
}  // namespace zembra
