// The script language on its own: parsing with line numbers, what each command asks of the
// game, and the exit codes. A fake host records the calls, so no game is needed.
#include <gtest/gtest.h>

#include <sstream>

#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"

namespace zembra {
namespace {

// Runs short scripts through parseScript and ScenarioRunner and checks what comes out. The host
// here turns each action it is asked for into one string in `calls`, so a test compares the whole
// sequence in order. Lookups such as centreOf, cellCentre and state answer from fixed data and
// leave no entry. runScript joins the steps and hands back the exit code, the calls and both
// output streams.
class FakeHost : public ScenarioHost {
public:
    std::vector<std::string> calls;
    // The innermost braces make `cars` an array holding one object, which is why the expect tests
    // reach the colour at /board/cars/0/color. The space in "x y" is there to show that an
    // expected value may run to the end of its line.
    nlohmann::json st = {{"board", {{"gameMoveCounter", 3}, {"cars", {{{"color", "RED"}}}}}}, {"name", "x y"}};
    bool hasBoard = true;

    // The cast drops any fraction, so only whole milliseconds can be told apart in `calls`.
    void advance(double ms) override { calls.push_back("advance " + std::to_string(static_cast<int>(ms))); }
    void frames(int n) override { calls.push_back("frames " + std::to_string(n)); }
    void pointer(PointerPhase p, double x, double y) override {
        // Indexed by the enum's value, so the order must stay that of PointerPhase: down, move,
        // up.
        const char* names[] = {"down", "move", "up"};
        calls.push_back(std::string(names[static_cast<int>(p)]) + " " + std::to_string(static_cast<int>(x)) + " " +
                        std::to_string(static_cast<int>(y)));
    }
    Point centreOf(const std::string& path) override {
        // Any other path throws, and the runner is expected to turn the exception into exit code 2
        // with this text on its error stream.
        if (path != "menu/play") throw std::out_of_range("no child 'x' in menu; it has: play, help");
        return {100, 200};
    }
    std::optional<Point> cellCentre(int c, int r) override {
        if (!hasBoard) return std::nullopt;
        // Cells are 60 apart and cell 0 0 has its centre at 30, 240. So cell 2 2 gives 30 + 120 =
        // 150 and 240 + 120 = 360, the numbers the touch test expects.
        return Point{30.0 + 60 * c, 240.0 + 60 * r};
    }
    void backKey() override { calls.push_back("back"); }
    void pressKey(const std::string& key) override { calls.push_back("key " + key); }
    void deactivate() override { calls.push_back("deactivate"); }
    void activate() override { calls.push_back("activate"); }
    // The argument arrives as parsed JSON and dump() writes it without spaces, whatever spacing
    // the script used.
    void invoke(const std::string& reason, const nlohmann::json& arg) override { calls.push_back("invoke " + reason + " " + arg.dump()); }
    void setNetwork(bool up) override { calls.push_back(up ? "net up" : "net down"); }
    void setHttpAnswer(const std::string& prefix, int status, const std::string& body) override {
        // The body is logged between brackets exactly as received, so a test can see that the
        // space in {"a": 1} survives.
        calls.push_back("http " + prefix + " " + std::to_string(status) + " [" + body + "]");
    }
    void setVideoReady(bool r) override { calls.push_back(r ? "video ready" : "video none"); }
    void setSignIn(bool ok) override { calls.push_back(ok ? "signin ok" : "signin fail"); }
    bool pressAlert(const std::string& b) override {
        calls.push_back("alert " + b);
        // Only "Yes" counts as a button that exists; "alert No" therefore gets false, which must
        // end the script with code 2.
        return b == "Yes";
    }
    bool startValet(std::string& why) override {
        // The reason travels back through the reference, and the test looks for it in the runner's
        // error text.
        why = "no solutions";
        return false;
    }
    nlohmann::json dump(const std::string&) override { return {{"name", "stage"}}; }
    nlohmann::json state() override { return st; }
    std::string logText() override { return "sound.playEffect \"buttonTap\" 1\n"; }
};

struct RunResult {
    int code;
    std::vector<std::string> calls;
    std::string out, err;
};

// The host is taken by value, so each run works on its own copy. A host passed in by a test keeps
// an empty `calls`; read them from the result.
RunResult runScript(const std::string& text, FakeHost host = {}) {
    ScriptParseResult parsed = parseScript(text);
    // A script that does not parse never reaches a runner: there are no calls, and `err` holds the
    // bare parse error without the script's name.
    if (!parsed.ok()) return {ScenarioRunner::EXIT_SCRIPT_ERROR, {}, "", parsed.error};
    std::ostringstream out, err;
    ScenarioRunner runner(host, out, err);
    // The name given here starts the messages of failures at run time, as in "t.zs:2: expect:
    // ...".
    const int code = runner.run(parsed.commands, "t.zs");
    return {code, host.calls, out.str(), err.str()};
}

TEST(Script, RejectsBadLinesWithTheirLineNumber) {
    struct Case { const char* text; const char* want; };
    for (const Case& c : {Case{"advance 10\nfly 3\n", "line 2: unknown command 'fly'"},
                          Case{"cells 1 2 3\n", "line 1: cells needs C R C R ..."},
                          Case{"# c\n\nadvance\n", "line 3: advance needs MS"},
                          Case{"press 1 x\n", "line 1: press needs X Y"},
                          Case{"key home\n", "line 1: key knows: back, m, p, space, c"},
                          Case{"net sideways\n", "line 1: net needs up or down"},
                          Case{"expect /a\n", "line 1: expect needs POINTER VALUE"},
                          Case{"advance -5\n", "line 1: advance needs MS"}}) {
        ScriptParseResult r = parseScript(c.text);
        EXPECT_EQ(r.error, c.want) << c.text;
    }
}

TEST(Script, CommentsAndBlankLinesAreSkippedButHashInsideAValueStays) {
    ScriptParseResult r = parseScript("# heading\n  \nadvance 5 # five\nhttp http://h/x 200 {\"a\":\"#1\"}\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 2u);
    // The `#` after 5 cuts the line there, leaving one argument. The one inside the JSON text
    // below must stay, or the HTTP body would be cut short.
    EXPECT_EQ(r.commands[0].args, std::vector<std::string>{"5"});
    EXPECT_EQ(r.commands[1].line, 4);
    EXPECT_EQ(r.commands[1].rest, "http://h/x 200 {\"a\":\"#1\"}");
}

TEST(ScenarioRunner, CellsPressOnTheFirstJumpEachFrameAndReleaseOnTheLast) {
    RunResult r = runScript("cells 0 0 1 0 1 1\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Three cells give one down, two moves and one up. The release repeats the last cell's centre,
    // 90 300, and a frame follows each pointer event so that the game sees every position.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down 30 240", "frames 1", "move 90 240", "frames 1", "move 90 300",
                                                  "frames 1", "up 90 300", "frames 1"}));
}

TEST(ScenarioRunner, TouchKeepsTheFingerDownUntilLift) {
    RunResult r = runScript("touch 2 2\nadvance 100\nlift\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // lift takes no position: it releases where the touch was, and the time between passes with
    // the finger still down.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down 150 360", "frames 1", "advance 100", "up 150 360", "frames 1"}));
    // With no touch before it there is no finger to raise, which is a script error.
    EXPECT_EQ(runScript("lift\n").code, ScenarioRunner::EXIT_SCRIPT_ERROR);
}

TEST(ScenarioRunner, PlatformCommandsReachTheHost) {
    RunResult r = runScript("key back\nkey m\nkey p\nkey space\nkey c\ndeactivate\nactivate\nnet down\nvideo ready\nsignin fail\n"
                      "http http://h/games/init 200 {\"a\": 1}\ninvoke openUrl {\"url\":\"http://x\"}\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // `back` goes to backKey, the other names to pressKey under the game's own words: m is mute, p
    // and space are both pause, c is colourAid.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"back", "key mute", "key pause", "key pause", "key colourAid", "deactivate", "activate", "net down", "video ready",
                                                  "signin fail", "http http://h/games/init 200 [{\"a\": 1}]",
                                                  "invoke openUrl {\"url\":\"http://x\"}"}));
}

TEST(ScenarioRunner, ExpectComparesJsonAtThePointerAndFailsWithExitOne) {
    struct Case { const char* line; int code; };
    // Numbers compare by value, so 3.0 matches 3. RED and x y are not valid JSON and are matched
    // as plain strings. A pointer to nothing is a failed check (1), while one without its leading
    // slash is a faulty script (2).
    for (const Case& c : {Case{"expect /board/gameMoveCounter 3", 0}, Case{"expect /board/gameMoveCounter 3.0", 0},
                          Case{"expect /board/gameMoveCounter 2", 1}, Case{"expect /board/cars/0/color \"RED\"", 0},
                          Case{"expect /board/cars/0/color RED", 0}, Case{"expect /name x y", 0},
                          Case{"expect /board/missing 1", 1}, Case{"expect nopointer 1", 2}}) {
        EXPECT_EQ(runScript(std::string(c.line) + "\n").code, c.code) << c.line;
    }
    RunResult failed = runScript("advance 1\nexpect /board/gameMoveCounter 2\nadvance 2\n");
    EXPECT_EQ(failed.err, "t.zs:2: expect: /board/gameMoveCounter is 3, want 2\n");
    // Only "advance 1" was recorded; the second advance comes after the failure.
    EXPECT_EQ(failed.calls.size(), 1u) << "the script stops at the failed expect";
}

// Code 2 means that a command could not be carried out, as opposed to 1 for an expect that did not
// hold.
TEST(ScenarioRunner, ScriptErrorsExitTwoWithTheReason) {
    RunResult badPath = runScript("tap menu/x\n");
    EXPECT_EQ(badPath.code, 2);
    EXPECT_NE(badPath.err.find("it has: play, help"), std::string::npos) << badPath.err;
    FakeHost noBoard;
    noBoard.hasBoard = false;
    EXPECT_EQ(runScript("cells 1 1\n", noBoard).code, 2);
    EXPECT_EQ(runScript("alert No\n").code, 2);
    RunResult valet = runScript("valet\n");
    EXPECT_EQ(valet.code, 2);
    EXPECT_NE(valet.err.find("no solutions"), std::string::npos);
}

TEST(ScenarioRunner, TapPressesAndReleasesAtTheCentre) {
    RunResult r = runScript("tap menu/play\nstate\nlog\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down 100 200", "frames 1", "up 100 200", "frames 1"}));
    // The space after the colon belongs to the indented form of the JSON; compact output would not
    // match.
    EXPECT_NE(r.out.find("\"gameMoveCounter\": 3"), std::string::npos);
    EXPECT_NE(r.out.find("sound.playEffect"), std::string::npos);
}

}  // namespace
}  // namespace zembra
