// The diagnostic log file: timestamped single lines appended across runs, safe from several
// threads, rotated when large, and stderr alone when the file cannot be opened.
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/FileLog.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;

// The tests write through FileLog into a temporary folder and read the result back as separate
// lines, so a message that broke in two would show up as an extra entry. The constructor decides
// where messages go and moves an oversized file away, and a later object on the same folder
// appends to what is there. The fallback test captures stderr instead, because no file can be
// opened.
std::vector<std::string> linesOf(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class FileLogTest : public ::testing::Test {
protected:
    TempFolder temp{"zembra-log"};
    // Members are initialised in the order they are declared, so temp has to stay above root.
    fs::path root = temp.path();
};

TEST_F(FileLogTest, AppendsTimestampedSingleLinesAcrossRuns) {
    const fs::path state = root / "state/zembra";
    {
        FileLog log(state.string(), false);
        ASSERT_TRUE(log.writesFile());
        log.write("Banner Loading Failed. No Ad available");
        // The inner line break becomes one space and the trailing ones vanish, giving "two lines".
        log.write("two\nlines\r\n");
    }
    {
        FileLog log(state.string(), false);
        log.write("second run");
    }
    const auto lines = linesOf(state / FileLog::FILE_NAME);
    // Fatal on a mismatch, because the loop below indexes texts by line number.
    ASSERT_EQ(lines.size(), 3u);
    const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*)$)");
    const std::vector<std::string> texts = {"Banner Loading Failed. No Ad available", "two lines", "second run"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, stamp)) << lines[i];
        EXPECT_EQ(m[1], texts[i]);
    }
}

TEST_F(FileLogTest, LinesFromSeveralThreadsStayWhole) {
    FileLog log(root.string(), false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 200; ++i) log.write("thread " + std::to_string(t) + " line " + std::to_string(i) + " end");
        });
    for (auto& t : threads) t.join();
    const auto lines = linesOf(root / FileLog::FILE_NAME);
    ASSERT_EQ(lines.size(), 800u);
    std::set<std::string> seen;
    for (const auto& l : lines) {
        EXPECT_EQ(l.substr(l.size() - 4), " end") << l;
        // The stamp takes 23 characters and a space, so position 24 starts the message. The 4
        // times 200 messages all differ, so 800 distinct ones mean none was lost or written twice.
        seen.insert(l.substr(24));
    }
    EXPECT_EQ(seen.size(), 800u);
}

TEST_F(FileLogTest, ALargeLogIsRotatedAtStart) {
    {
        std::ofstream big(root / FileLog::FILE_NAME);
        // One byte over the limit is enough to rotate.
        big << std::string(static_cast<std::size_t>(FileLog::ROTATE_BYTES) + 1, 'x');
    }
    FileLog log(root.string(), false);
    log.write("fresh");
    EXPECT_EQ(fs::file_size(root / (std::string(FileLog::FILE_NAME) + ".1")), static_cast<std::uintmax_t>(FileLog::ROTATE_BYTES) + 1);
    EXPECT_EQ(linesOf(root / FileLog::FILE_NAME).size(), 1u);
}

TEST_F(FileLogTest, WithoutAWritableFolderItWritesToStderrOnly) {
    // A plain file as the parent stops the folder from being created even for root, which removed
    // permissions would not.
    std::ofstream(root / "blocker") << "x";
    // Capturing starts before the constructor so that a notice printed while opening is caught
    // too.
    testing::internal::CaptureStderr();
    {
        FileLog log((root / "blocker/state").string(), false);
        EXPECT_FALSE(log.writesFile());
        log.write("still heard");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("still heard"), std::string::npos) << err;
    EXPECT_NE(err.find("stderr only"), std::string::npos) << err;
}

}  // namespace
}  // namespace zembra
