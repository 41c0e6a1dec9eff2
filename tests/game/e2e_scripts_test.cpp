// Runs the board's scenario scripts (tests/e2e/*.zs that name a fixture level file) in this
// process, on the same headless host the game binary uses, so a failing script shows up here
// with the game's own stack under the debugger as well as in the binary's run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/lib/HeadlessHost.h"
#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BoardScenarioScripts, EveryScriptWithAFixtureLevelFileRunsToItsEnd) {
    const fs::path dir = fs::path(ZEMBRA_SOURCE_DIR) / "tests" / "e2e";
    int ran = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".zs") continue;
        const std::string text = readText(entry.path());
        const std::string levelsTag = "# levels: ";
        if (text.rfind(levelsTag, 0) != 0) continue;
        AppOptions options;
        options.headless = true;
        options.levels = (dir / text.substr(levelsTag.size(), text.find('\n') - levelsTag.size())).string();
        if (const auto at = text.find("# args: --level "); at != std::string::npos) options.level = std::stoi(text.substr(at + 16));

        const std::string name = entry.path().filename().string();
        const ScriptParseResult script = parseScript(text);
        ASSERT_TRUE(script.ok()) << name << ": " << script.error;
        HeadlessHost host(options);
        host.start();
        std::ostringstream out, err;
        ScenarioRunner runner(host, out, err);
        EXPECT_EQ(runner.run(script.commands, name), ScenarioRunner::EXIT_OK) << err.str();
        ++ran;
    }
    EXPECT_GE(ran, 10);
}

}  // namespace
}  // namespace zembra
