// Reading packaged files: next to the executable first, then the fallback folder; only plain
// names; every answer arrives through the main queue.
#include <gtest/gtest.h>

#include "RecordingLog.h"
#include "TempFolder.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BuildConfig.h"
#include "platform/desktop/DesktopPackagedFiles.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;

// Lays out an executable folder and a fallback folder on disk, reads from them through
// DesktopPackagedFiles and checks the text, the error and the thread of each step. Reading happens
// away from the main thread and the answer waits in the MainQueue, so a test gets nothing until it
// drains that queue itself. Both waiting helpers therefore alternate draining with short sleeps
// until the callback has filled an optional.
struct Answer {
    bool ok = false;
    std::string text, error;
};

class DesktopPackagedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries a file's name, so it passes the name check and fails only when the
        // reader finds it is not a regular file.
        fs::create_directories(root / "exe/data/folder.js");
        fs::create_directories(root / "source-data");
        // The same name exists in both places with different text, so the text shows which one was
        // read. Binary mode keeps the line feed and the two-byte letter exactly as written.
        std::ofstream(root / "exe/data/levels.js", std::ios::binary) << "from the executable\n\xc3\xa9";
        std::ofstream(root / "source-data/levels.js") << "from the source tree";
        std::ofstream(root / "source-data/only-here.js") << "fallback only";
        // From exe/data, the path ../../secret.txt leads to this file. It has to exist, or a
        // reader that followed the path would still fail and the test could not tell.
        std::ofstream(root / "secret.txt") << "outside";
    }

    Answer read(FileReader& files, const std::string& name) {
        std::optional<Answer> got;
        files.readPackagedFile(name, [&](bool ok, const std::string& text, const std::string& error) {
            got = Answer{ok, text, error};
        });
        // This holds for refused names too: even an answer known at once has to go through the
        // queue.
        EXPECT_FALSE(got) << name << ": answered inside the call";
        // Waits at least 30 seconds (30000 sleeps of 1 ms) before giving up. The second check
        // skips the sleep once draining has delivered the answer.
        for (int i = 0; i < 30000 && !got; ++i) {
            queue.drain();
            if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(got) << name << ": no answer";
        return got.value_or(Answer{});
    }

    // Members are built in this order, so temp must come before root, which takes its path. The
    // queue and the log outlive the reader, which is a local of each test.
    TempFolder temp{"zembra-files"};
    fs::path root = temp.path();
    MainQueue queue;
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
};

TEST_F(DesktopPackagedFilesTest, ReadsNextToTheExecutableThenTheFallbackAndRefusesPaths) {
    DesktopPackagedFiles files((root / "exe").string(), (root / "source-data").string(), queue, log);
    struct Case { const char* name; std::string file; bool ok; std::string text; std::string errorPart; };
    const std::vector<Case> cases = {
        {"beside the executable", "levels.js", true, "from the executable\n\xc3\xa9", ""},
        {"only in the fallback", "only-here.js", true, "fallback only", ""},
        {"nowhere", "missing.js", false, "", "not found"},
        {"a folder", "folder.js", false, "", "not a regular file"},
        {"parent path", "../../secret.txt", false, "", "refused"},
        {"subfolder", "data/levels.js", false, "", "refused"},
        {"dot dot", "..", false, "", "refused"},
        {"empty", "", false, "", "refused"},
    };
    for (const auto& c : cases) {
        const Answer a = read(files, c.file);
        EXPECT_EQ(a.ok, c.ok) << c.name << ": " << a.error;
        EXPECT_EQ(a.text, c.text) << c.name;
        EXPECT_NE(a.error.find(c.errorPart), std::string::npos) << c.name << ": " << a.error;
    }
    // Two of the eight cases succeed, which leaves six failures with one line each.
    EXPECT_EQ(log->lines.size(), 6u) << "each failure is logged";
}

TEST_F(DesktopPackagedFilesTest, PreparesOnTheReadingThreadAndAnswersOnTheMainOne) {
    DesktopPackagedFiles files((root / "exe").string(), (root / "source-data").string(), queue, log);
    const std::thread::id mainThread = std::this_thread::get_id();
    struct Made {
        std::string text;
        std::thread::id on;
    };
    struct Got {
        bool ok = false;
        std::string error;
        std::shared_ptr<Made> made;
        std::thread::id on;
    };
    // The count is passed in and shared by all three reads, so the test can show at the end that
    // only the successful one was prepared.
    const auto prepareAndWait = [&](const std::string& name, int& prepares) {
        std::optional<Got> got;
        files.readAndPrepare(
            name,
            [&prepares](const std::string& text) -> FileReader::Prepared {
                ++prepares;
                return std::make_shared<Made>(Made{text, std::this_thread::get_id()});
            },
            [&](bool ok, const std::string& error, FileReader::Prepared prepared) {
                // The cast is right only because the prepare step above returns a Made. A null
                // pointer stays null through it, which is how a failed read shows up as no made
                // value.
                got = Got{ok, error, std::static_pointer_cast<Made>(prepared), std::this_thread::get_id()};
            });
        for (int i = 0; i < 30000 && !got; ++i) {
            queue.drain();
            if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(got) << name << ": no answer";
        return got.value_or(Got{});
    };

    int prepares = 0;
    const Got read = prepareAndWait("only-here.js", prepares);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_TRUE(read.made);
    EXPECT_EQ(read.made->text, "fallback only");
    EXPECT_NE(read.made->on, mainThread) << "prepared on the main thread";
    EXPECT_EQ(read.on, mainThread);

    // A failed read is never prepared, and says why like a plain read.
    for (const std::string name : {"missing.js", "../../secret.txt"}) {
        // The first name fails at the lookup and the second at the name check, so both ways of
        // failing are covered.
        const Got failed = prepareAndWait(name, prepares);
        EXPECT_FALSE(failed.ok) << name;
        EXPECT_FALSE(failed.made) << name;
        EXPECT_FALSE(failed.error.empty()) << name;
    }
    EXPECT_EQ(prepares, 1);
    EXPECT_EQ(log->lines.size(), 2u) << "each failure is logged";
}

TEST_F(DesktopPackagedFilesTest, FallsBackToTheSourceTreeByDefault) {
    DesktopPackagedFiles files((root / "exe").string(), queue, log);
    EXPECT_EQ(read(files, "levels.js").text, "from the executable\n\xc3\xa9");
    const Answer a = read(files, "no-such-file.js");
    EXPECT_FALSE(a.ok);
    // The error names the folder searched last, which shows that the constructor without a
    // fallback argument chose the data folder under SOURCE_DIR.
    EXPECT_NE(a.error.find((fs::path(config::SOURCE_DIR) / "data").string()), std::string::npos) << a.error;
}

}  // namespace
}  // namespace zembra
