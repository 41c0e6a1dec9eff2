// Two launches of the real game on one data folder, as a player's device keeps it: what the
// first one saved is what the second one starts from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;

// How one launch of the game ended: its exit code and everything it printed.
struct Launch {
    int exitCode = -1;
    std::string output;
};

// extra: more options; without --levels in it the fixture's one-car level file is played.
Launch launch(const fs::path& script, const fs::path& dataDir, const fs::path& scratch, const std::string& extra = "") {
    const fs::path out = scratch / (script.stem().string() + ".out");
    const fs::path levels = fs::path(ZEMBRA_SOURCE_DIR) / "tests" / "e2e" / "levels" / "one_car.js";
    const std::string levelsArg = extra.empty() ? " --levels '" + levels.string() + "'" : " " + extra;
    const std::string command = std::string("'") + ZEMBRA_EXE + "' --headless --script '" + script.string() + "'" +
                                levelsArg + " --data-dir '" + dataDir.string() + "' > '" + out.string() + "' 2>&1";
    Launch run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

TEST(ShellTwoLaunches, LevelOneWonInTheFirstLaunchLeavesLevelTwoOpenInTheNext) {
    const TempFolder temp{"zembra-two-launches"};
    const fs::path& scratch = temp.path();
    const fs::path data = scratch / "data";
    fs::create_directories(data);
    const fs::path runs = fs::path(ZEMBRA_SOURCE_DIR) / "tests" / "shell" / "runs";

    const Launch first = launch(runs / "first_launch.zs", data, scratch);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(fs::exists(data / "Zembra.json")) << "the store is a file in the data folder";
    const Launch second = launch(runs / "second_launch.zs", data, scratch);
    EXPECT_EQ(second.exitCode, 0) << second.output;

    // The same second launch on a folder of its own finds a first run.
    const fs::path fresh = scratch / "fresh";
    fs::create_directories(fresh);
    EXPECT_EQ(launch(runs / "second_launch.zs", fresh, scratch).exitCode, 1);
}

TEST(ShellTwoLaunches, TheValetTipShowsOnTheFirstStartOfLevelSixOnlyEvenWhenLeftUntouched) {
    const TempFolder temp{"zembra-tip-launches"};
    const fs::path& scratch = temp.path();
    const fs::path data = scratch / "data";
    fs::create_directories(data);
    const fs::path runs = fs::path(ZEMBRA_SOURCE_DIR) / "tests" / "shell" / "runs";
    // The shipped levels, straight into level 6 both times.
    const Launch first = launch(runs / "tip_first_launch.zs", data, scratch, "--level 6");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    const Launch second = launch(runs / "tip_second_launch.zs", data, scratch, "--level 6");
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

TEST(ShellTwoLaunches, YesToTheIntrosQuitDialogEndsTheRunCleanlyWithEveryStoreIntact) {
    const TempFolder temp{"zembra-quit"};
    const fs::path& scratch = temp.path();
    const fs::path data = scratch / "data";
    fs::create_directories(data);
    const fs::path runs = fs::path(ZEMBRA_SOURCE_DIR) / "tests" / "shell" / "runs";

    // Exit 0 also says the sanitizers found nothing as the game went.
    const Launch quit = launch(runs / "quit_from_the_intro.zs", data, scratch);
    EXPECT_EQ(quit.exitCode, 0) << quit.output;
    EXPECT_NE(quit.output.find("the game ended here"), std::string::npos) << quit.output;
    std::ifstream stored(data / "Zembra.json");
    std::stringstream text;
    text << stored.rdbuf();
    EXPECT_NE(text.str().find("\"firstTimeUser\":false"), std::string::npos) << text.str();
    // The next launch starts from what the first one saved.
    const Launch second = launch(runs / "second_launch.zs", data, scratch);
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

}  // namespace
}  // namespace zembra
