// Runs the board's scenario scripts (tests/e2e/*.zs that name a fixture level file) through the
// scenario runner on the test harness, so the scripts are checked under the sanitizers of the
// game tests as well as by the game binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/lib/GameHarness.h"
#include "app/lib/ScenarioHost.h"
#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"
#include "board/LevelData.h"
#include "runtime/display/TreeDump.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The part of the runner's host that the board's scripts use.
class HarnessHost : public ScenarioHost {
public:
    explicit HarnessHost(GameHarness& game) : game_(game) {}

    void advance(double ms) override { game_.advance(ms); }
    void frames(int n) override { game_.frames(n); }
    void pointer(PointerPhase phase, double x, double y) override {
        game_.stage.setNow(game_.clock.now());
        if (phase == PointerPhase::Down) game_.stage.pointerDown(x, y);
        if (phase == PointerPhase::Move) game_.stage.pointerMove(x, y);
        if (phase == PointerPhase::Up) game_.stage.pointerUp(x, y);
    }
    Point centreOf(const std::string& path) override {
        const Rect box = game_.stage.child(path)->getBounds(nullptr);
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    std::optional<Point> cellCentre(int column, int row) override {
        if (!game_.hasBoard()) return std::nullopt;
        return game_.board().cellToStage(column, row);
    }
    void backKey() override { unsupported("key back"); }
    void deactivate() override { unsupported("deactivate"); }
    void activate() override { unsupported("activate"); }
    void invoke(const std::string&, const nlohmann::json&) override { unsupported("invoke"); }
    void setNetwork(bool) override { unsupported("net"); }
    void setHttpAnswer(const std::string&, int, const std::string&) override { unsupported("http"); }
    void setVideoReady(bool) override { unsupported("video"); }
    void setSignIn(bool) override { unsupported("signin"); }
    bool pressAlert(const std::string&) override { return false; }
    bool startValet(std::string& whyNot) override {
        whyNot = "the valet replay is not part of these scripts";
        return false;
    }
    nlohmann::json dump(const std::string& path) override {
        return path.empty() ? dumpTree(game_.stage) : dumpTree(*game_.stage.child(path));
    }
    nlohmann::json state() override {
        nlohmann::json st;
        st["LevelData"] = LevelData::toJson();
        if (game_.hasBoard()) st["board"] = game_.board().toStateJson();
        nlohmann::json zembra = nlohmann::json::object();
        const auto store = game_.shell->savedState();
        for (const std::string& key : store->keys()) zembra[key] = store->get(key);
        st["stores"]["Zembra"] = zembra;
        return st;
    }
    std::string logText() override {
        std::string text;
        for (const std::string& line : game_.platform.recorder().lines()) text += line + "\n";
        return text;
    }

private:
    [[noreturn]] static void unsupported(const char* what) {
        throw std::out_of_range(std::string("the test harness does not run '") + what + "'");
    }
    GameHarness& game_;
};

TEST(BoardScenarioScripts, EveryScriptWithAFixtureLevelFileRunsToItsEnd) {
    const fs::path dir = fs::path(ZEMBRA_SOURCE_DIR) / "tests" / "e2e";
    int ran = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".zs") continue;
        const std::string text = readText(entry.path());
        const std::string levelsTag = "# levels: ";
        if (text.rfind(levelsTag, 0) != 0) continue;
        const std::string levels = text.substr(levelsTag.size(), text.find('\n') - levelsTag.size());
        int level = 1;
        if (const auto at = text.find("# args: --level "); at != std::string::npos) level = std::stoi(text.substr(at + 16));

        const std::string name = entry.path().filename().string();
        const ScriptParseResult script = parseScript(text);
        ASSERT_TRUE(script.ok()) << name << ": " << script.error;
        GameHarness game{readText(dir / levels), level};
        HarnessHost host(game);
        std::ostringstream out, err;
        ScenarioRunner runner(host, out, err);
        EXPECT_EQ(runner.run(script.commands, name), ScenarioRunner::EXIT_OK) << err.str();
        ++ran;
    }
    EXPECT_GE(ran, 10);
}

}  // namespace
}  // namespace zembra
