// The code options of the zembra command as a shell script uses them: what is printed, the exit
// status, and that a refused code leaves the saved game alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "lots/LotCode.h"

namespace zembra {
namespace {

// Starts the built zembra program through the shell and judges it by exit status and printed text
// alone. The export test decodes what was printed to check the lot itself; the refusal test runs
// each bad option against one empty data folder.
struct CommandRun {
    int status = -1;
    std::string output;   // standard output and error together
};

CommandRun run(const std::string& args) {
    CommandRun r;
    // The arguments reach the shell as they are, so a case must quote its special characters, as
    // 'x;rm' does.
    FILE* pipe = ::popen((std::string(ZEMBRA_EXE) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.output.append(buf, n);
    const int raw = ::pclose(pipe);
    // pclose gives a wait status, not the exit code itself. A program ended by a signal yields -1,
    // the same as a pipe that did not open.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(LotCodeCommand, ExportPrintsACodeOfTheShippedLevel) {
    const CommandRun r = run("--export-code 140");
    ASSERT_EQ(r.status, 0) << r.output;
    const LotCode::Decoded lot = LotCode::decode(r.output);
    ASSERT_TRUE(lot.lot) << r.output << lot.error;
    EXPECT_EQ(lot.lot->gridXY, 8);
    EXPECT_EQ(lot.lot->cars.size(), 5U);
    EXPECT_EQ(lot.lot->obstacles.size(), 9U);
}

TEST(LotCodeCommand, RefusalsExitWithStatusTwoAndTouchNothing) {
    const TempFolder temp{"zembra-code"};
    const std::filesystem::path& dir = temp.path();
    const struct {
        std::string args;
        std::string says;
    } cases[] = {
        {"--export-code 141", "no level 141"},
        {"--export-code x", "--export-code needs"},
        {"--play-code 1A131-T00Z5-C", "check does not match"},
        {"--play-code 9A131-T00Z5-B", "version 9"},
        {"--play-code 'x;rm'", "character"},
        {"--play-code", "needs a code"},
    };
    for (const auto& c : cases) {
        const CommandRun r = run("--data-dir " + dir.string() + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    }
    // Checked once after the loop: a file left by any of the cases would show here.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

}  // namespace
}  // namespace zembra
