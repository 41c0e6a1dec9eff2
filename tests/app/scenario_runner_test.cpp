// The script language on its own: parsing with line numbers, what each command asks of the
// game, and the exit codes. A fake host records the calls, so no game is needed.
#include <gtest/gtest.h>

#include <sstream>

#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"
#include "app/lib/ScriptPointer.h"

namespace zembra {
namespace {

// Writes each action asked of it into calls as a line of text, in order, so a test can compare a
// whole script's effect with one list. The questions, such as centreOf, cellCentre, state and
// logText, leave no entry.
class FakeHost : public ScenarioHost {
public:
    std::vector<std::string> calls;
    // The extra braces around the car make cars an array of one object, so both /board/cars/0 and
    // /board/cars/RED can find it. The name holds a space to try a value of two bare words.
    nlohmann::json st = {{"board", {{"gameMoveCounter", 3}, {"cars", {{{"color", "RED"}}}}}}, {"name", "x y"}};
    bool hasBoard = true;
    // Counts what frames() ran, not the time given to advance(). state() shows it as /frames, the
    // one value that changes while a script waits.
    int framesRun = 0;

    // The cast drops any fraction, so 2.5 would be recorded as 2.
    void advance(double ms) override { calls.push_back("advance " + std::to_string(static_cast<int>(ms))); }
    void frames(int n) override {
        framesRun += n;
        calls.push_back("frames " + std::to_string(n));
    }
    void pointer(PointerPhase p, double x, double y) override {
        // Indexed by the value of the phase, so the words must stay in the order of the
        // PointerPhase values.
        const char* names[] = {"down", "move", "up"};
        calls.push_back(std::string(names[static_cast<int>(p)]) + " " + std::to_string(static_cast<int>(x)) + " " +
                        std::to_string(static_cast<int>(y)));
    }
    Point centreOf(const std::string& path) override {
        // Knows a single path; any other throws, and the runner has to turn the exception into a
        // script error that keeps this message.
        if (path != "menu/play") throw std::out_of_range("no child 'x' in menu; it has: play, help");
        return {100, 200};
    }
    std::optional<Point> cellCentre(int c, int r) override {
        if (!hasBoard) return std::nullopt;
        // Cells are 60 apart, with the centre of cell 0 0 at 30 240. Cell 1 1 is therefore at 90
        // 300, the numbers the cells test expects.
        return Point{30.0 + 60 * c, 240.0 + 60 * r};
    }
    void backKey() override { calls.push_back("back"); }
    void pressKey(const std::string& key) override { calls.push_back("key " + key); }
    // Whether the game uses the focus keys it is handed.
    bool focusUsesKeys = false;
    // Records the key before answering, so a key the game leaves still shows up ahead of the
    // fallback the runner chooses.
    bool navKey(NavKey key) override {
        calls.push_back("nav " + std::to_string(static_cast<int>(key)));
        return focusUsesKeys;
    }
    void deactivate() override { calls.push_back("deactivate"); }
    void activate() override { calls.push_back("activate"); }
    void invoke(const std::string& reason, const nlohmann::json& arg) override { calls.push_back("invoke " + reason + " " + arg.dump()); }
    void setNetwork(bool up) override { calls.push_back(up ? "net up" : "net down"); }
    void setHttpAnswer(const std::string& prefix, int status, const std::string& body) override {
        calls.push_back("http " + prefix + " " + std::to_string(status) + " [" + body + "]");
    }
    void deliverPush(const std::string& text) override { calls.push_back("push [" + text + "]"); }
    void setVideoReady(bool r) override { calls.push_back(r ? "video ready" : "video none"); }
    void setSignIn(bool ok) override { calls.push_back(ok ? "signin ok" : "signin fail"); }
    void signOutOfGameServices() override { calls.push_back("signin out"); }
    bool pressAlert(const std::string& b) override {
        calls.push_back("alert " + b);
        // Accepts one button, so a script that presses another one tries the refusal.
        return b == "Yes";
    }
    bool startValet(std::string& why) override {
        // Refuses every time and hands back a reason, which the runner must pass on in its error
        // text.
        why = "no solutions";
        return false;
    }
    nlohmann::json dump(const std::string&) override { return {{"name", "stage"}}; }
    nlohmann::json state() override {
        // Works on a copy, so the frame count is in the answer but st stays as the test set it.
        nlohmann::json out = st;
        out["frames"] = framesRun;
        return out;
    }
    std::string logText() override { return "sound.playEffect \"buttonTap\" 1\n"; }
};

struct RunResult {
    int code;
    std::vector<std::string> calls;
    std::string out, err;
};

// Takes the host by value: the caller's host is left as it was, and the calls returned are those
// of this run alone. The name t.zs is what the runner puts before the line number in its messages.
RunResult runScript(const std::string& text, FakeHost host = {}) {
    ScriptParseResult parsed = parseScript(text);
    // A script that does not parse never reaches a runner, so there are no calls and err is the
    // parser's bare message, without the script's name.
    if (!parsed.ok()) return {ScenarioRunner::EXIT_SCRIPT_ERROR, {}, "", parsed.error};
    std::ostringstream out, err;
    ScenarioRunner runner(host, out, err);
    const int code = runner.run(parsed.commands, "t.zs");
    return {code, host.calls, out.str(), err.str()};
}

TEST(Script, RejectsBadLinesWithTheirLineNumber) {
    struct Case { const char* text; const char* want; };
    for (const Case& c : {Case{"advance 10\nfly 3\n", "line 2: unknown command 'fly'"},
                          Case{"cells 1 2 3\n", "line 1: cells needs C R C R ..."},
                          Case{"# c\n\nadvance\n", "line 3: advance needs MS"},
                          Case{"press 1 x\n", "line 1: press needs X Y"},
                          Case{"key home\n", "line 1: key knows: up, down, left, right, enter, space, tab, shift+tab, escape, back, m, p, c"},
                          Case{"net sideways\n", "line 1: net needs up or down"},
                          Case{"expect /a\n", "line 1: expect needs POINTER VALUE"},
                          Case{"wait /a\n", "line 1: wait needs POINTER VALUE [MS]"},
                          Case{"wait /a true -5\n", "line 1: wait needs POINTER VALUE [MS]"},
                          Case{"wait a true\n", "line 1: not a JSON pointer: a"},
                          Case{"expect /a~2 1\n", "line 1: not a JSON pointer: /a~2"},
                          Case{"advance inf\n", "line 1: advance needs MS"},
                          Case{"advance -5\n", "line 1: advance needs MS"}}) {
        ScriptParseResult r = parseScript(c.text);
        EXPECT_EQ(r.error, c.want) << c.text;
    }
}

TEST(Script, CommentsAndBlankLinesAreSkippedButHashInsideAValueStays) {
    ScriptParseResult r = parseScript("# heading\n  \nadvance 5 # five\nhttp http://h/x 200 {\"a\":\"#1\"}\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].args, std::vector<std::string>{"5"});
    EXPECT_EQ(r.commands[1].line, 4);
    EXPECT_EQ(r.commands[1].rest, "http://h/x 200 {\"a\":\"#1\"}");
}

TEST(ScenarioRunner, CellsPressOnTheFirstJumpEachFrameAndReleaseOnTheLast) {
    // Three cells give one press and two moves, a frame after each. The release repeats the last
    // position and gets a frame of its own, so the game sees the finger rest on the cell before it
    // lifts.
    RunResult r = runScript("cells 0 0 1 0 1 1\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down 30 240", "frames 1", "move 90 240", "frames 1", "move 90 300",
                                                  "frames 1", "up 90 300", "frames 1"}));
}

TEST(ScenarioRunner, TouchKeepsTheFingerDownUntilLift) {
    // lift takes no position: the runner remembers where the finger went down. Cell 2 2 is 30 +
    // 120 and 240 + 120, so both ends are at 150 360, with the time of the advance between them.
    RunResult r = runScript("touch 2 2\nadvance 100\nlift\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down 150 360", "frames 1", "advance 100", "up 150 360", "frames 1"}));
    // With no finger down there is nothing to lift, and the script is at fault rather than the
    // game.
    EXPECT_EQ(runScript("lift\n").code, ScenarioRunner::EXIT_SCRIPT_ERROR);
}

TEST(ScenarioRunner, PlatformCommandsReachTheHost) {
    RunResult r = runScript("key back\nkey m\nkey p\nkey c\ndeactivate\nactivate\nnet down\nvideo ready\nsignin fail\nsignin out\n"
                      "http http://h/games/init 200 {\"a\": 1}\ninvoke openUrl {\"url\":\"http://x\"}\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The letters become the names of the host's keys: m is mute, p is pause and c is colourAid.
    // The http body arrives as written, with the space after its colon, and the brackets would
    // show any stray space around it.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"back", "key mute", "key pause", "key colourAid", "deactivate", "activate", "net down", "video ready",
                                                  "signin fail", "signin out", "http http://h/games/init 200 [{\"a\": 1}]",
                                                  "invoke openUrl {\"url\":\"http://x\"}"}));
}

TEST(ScenarioRunner, FocusKeysGoToTheGameAndEscapeOrSpaceItLeavesFallBackToBackAndPause) {
    const std::string script = "key tab\nkey shift+tab\nkey up\nkey enter\nkey escape\nkey space\nkey back\n";
    // Builds the text the same way as FakeHost::navKey, so the lists below do not depend on the
    // numbers of the NavKey values.
    const auto nav = [](NavKey k) { return "nav " + std::to_string(static_cast<int>(k)); };
    RunResult left = runScript(script);
    ASSERT_EQ(left.code, 0) << left.err;
    // Tab, shift+tab, up and enter have no second meaning, so nothing follows them when the game
    // leaves them. Escape is offered first and then becomes back; space becomes the pause key.
    EXPECT_EQ(left.calls, (std::vector<std::string>{nav(NavKey::Tab), nav(NavKey::BackTab), nav(NavKey::Up), nav(NavKey::Enter),
                                                     nav(NavKey::Escape), "back", nav(NavKey::Space), "key pause", "back"}));
    FakeHost using_;
    using_.focusUsesKeys = true;
    RunResult used = runScript(script, using_);
    ASSERT_EQ(used.code, 0) << used.err;
    // The back key is the device's: it never asks the focus.
    EXPECT_EQ(used.calls, (std::vector<std::string>{nav(NavKey::Tab), nav(NavKey::BackTab), nav(NavKey::Up), nav(NavKey::Enter),
                                                     nav(NavKey::Escape), nav(NavKey::Space), "back"}));
}

TEST(ScenarioRunner, ExpectComparesJsonAtThePointerAndFailsWithExitOne) {
    struct Case { const char* line; int code; };
    // Numbers compare by value, so 3.0 equals 3. Text that is no JSON, such as RED or x y, is
    // compared as a string. A wrong value or a missing member exits 1, but a pointer that is not
    // one exits 2, since the script itself is wrong.
    for (const Case& c : {Case{"expect /board/gameMoveCounter 3", 0}, Case{"expect /board/gameMoveCounter 3.0", 0},
                          Case{"expect /board/gameMoveCounter 2", 1}, Case{"expect /board/cars/0/color \"RED\"", 0},
                          Case{"expect /board/cars/0/color RED", 0}, Case{"expect /name x y", 0},
                          Case{"expect /board/missing 1", 1}, Case{"expect nopointer 1", 2},
                          Case{"expect /board/cars/red/color RED", 0}, Case{"expect /board/cars/PINK/color RED", 1}}) {
        EXPECT_EQ(runScript(std::string(c.line) + "\n").code, c.code) << c.line;
    }
    RunResult failed = runScript("advance 1\nexpect /board/gameMoveCounter 2\nadvance 2\n");
    EXPECT_EQ(failed.err, "t.zs:2: expect: /board/gameMoveCounter is 3, want 2\n");
    // The one call is advance 1: the expect only reads the state and leaves no entry, and advance
    // 2 is never reached.
    EXPECT_EQ(failed.calls.size(), 1u) << "the script stops at the failed expect";
}

TEST(StatePointer, ANameThatIsNoNumberPicksTheArrayElementOfThatColour) {
    const nlohmann::json st = nlohmann::json::parse(R"({
        "board": {"cars": [{"color": "RED", "x": 1}, {"color": "GREEN", "x": 2}],
                  "targets": [{"color": "RED", "posGridX": 5}], "path": [[1, 2]]},
        "names": ["RED", "b"], "a/b": 7})");
    struct Case { const char* pointer; nlohmann::json want; const char* whyMissing; };
    // A null want stands for a lookup that finds nothing. Colours match in any letter case, and a
    // plain number is still an index. A reason is given only where an array has coloured elements
    // to name: names holds plain strings and board is an object, so both leave it empty.
    for (const Case& c : {Case{"/board/cars/RED/x", 1, ""}, Case{"/board/cars/green/x", 2, ""},
                          Case{"/board/cars/1/x", 2, ""}, Case{"/board/targets/Red/posGridX", 5, ""},
                          Case{"/board/path/0/1", 2, ""}, Case{"/a~1b", 7, ""},
                          Case{"/board/cars/PINK/x", nullptr, "/board/cars has no colour PINK (it has: RED, GREEN)"},
                          Case{"/board/cars/2/x", nullptr, ""}, Case{"/board/cars/RED/y", nullptr, ""},
                          Case{"/names/RED", nullptr, ""}, Case{"/board/RED", nullptr, ""}}) {
        const StateLookup found = lookUpState(st, c.pointer);
        if (c.want.is_null()) {
            EXPECT_EQ(found.value, nullptr) << c.pointer;
            EXPECT_EQ(found.whyMissing, c.whyMissing) << c.pointer;
        } else {
            ASSERT_NE(found.value, nullptr) << c.pointer;
            EXPECT_EQ(*found.value, c.want) << c.pointer;
        }
    }
    RunResult pink = runScript("expect /board/cars/PINK/color RED\n");
    // The lookup's reason is carried into the message, and the bare RED of the script is shown as
    // the JSON string it was taken for.
    EXPECT_EQ(pink.err, "t.zs:1: expect: /board/cars/PINK/color is not in the state: /board/cars has no colour PINK "
                        "(it has: RED) (want \"RED\")\n");
}

TEST(Script, WaitTakesATimeLimitOnlyAsATrailingNumberAfterTheValue) {
    struct Case { const char* line; const char* value; std::optional<double> ms; };
    // A last number is a limit only when a value stands before it, so a lone 5 is the value. The
    // 2] of the array and the 5" of the string are not numbers on their own. The spaces between 1
    // and 2.5 belong to neither, and expect has no limit, so its 5 stays in the value.
    for (const Case& c : {Case{"wait /p true 500", "true", 500}, Case{"wait /p [1, 2]", "[1, 2]", std::nullopt},
                          Case{"wait /p 5", "5", std::nullopt}, Case{"wait /p 1   2.5", "1", 2.5},
                          Case{"wait /p \"Level 5\"", "\"Level 5\"", std::nullopt},
                          Case{"expect /p x 5", "x 5", std::nullopt}}) {
        ScriptParseResult r = parseScript(c.line);
        ASSERT_TRUE(r.ok()) << r.error;
        const PointerAndValue pv = pointerAndValue(r.commands.at(0));
        EXPECT_EQ(pv.pointer, "/p") << c.line;
        EXPECT_EQ(pv.value, c.value) << c.line;
        EXPECT_EQ(pv.ms, c.ms) << c.line;
    }
}

TEST(ScenarioRunner, WaitRunsFrameByFrameUntilTheValueHoldsOrTheTimeIsUp) {
    // Each frame raises /frames by one, so the first wait ends after five. The second wait and the
    // expect find 5 already there and add no calls.
    RunResult reached = runScript("wait /frames 5\nwait /frames 5\nexpect /frames 5\n");
    ASSERT_EQ(reached.code, 0) << reached.err;
    EXPECT_EQ(reached.calls, std::vector<std::string>(5, "frames 1")) << "stops on the frame it holds; no frame when it already does";

    // 100 ms is six frames at 60 fps; the failure shows the last value and stops the script.
    RunResult late = runScript("wait /frames 99 100\nadvance 5\n");
    EXPECT_EQ(late.code, ScenarioRunner::EXIT_EXPECT_FAILED);
    // Six entries and no advance 5 show both that the limit held and that the script stopped.
    EXPECT_EQ(late.calls, std::vector<std::string>(6, "frames 1"));
    EXPECT_EQ(late.err, "t.zs:1: wait: /frames is 6 after 100 ms, want 99\n");

    RunResult noColour = runScript("wait /board/cars/PINK/color RED 50\n");
    EXPECT_EQ(noColour.code, ScenarioRunner::EXIT_EXPECT_FAILED);
    EXPECT_NE(noColour.err.find("has no colour PINK (it has: RED) after 50 ms"), std::string::npos) << noColour.err;

    FakeHost slow;
    // The target of 1000 lies beyond the 600 frames, so the wait can end only by its default
    // limit.
    RunResult byDefault = runScript("wait /frames 1000\n", slow);
    EXPECT_EQ(byDefault.code, ScenarioRunner::EXIT_EXPECT_FAILED);
    EXPECT_EQ(byDefault.calls.size(), 600u) << "ten seconds of frames by default";
}

TEST(ScenarioRunner, ScriptErrorsExitTwoWithTheReason) {
    // Each case here is a refusal by the host: an exception for the path, no centre for the cell,
    // false for the alert button and false for the valet. All of them exit 2, apart from the 1 of
    // a failed expect.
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
    // state and log ask nothing of the game that it records, so the calls are those of the tap
    // alone.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down 100 200", "frames 1", "up 100 200", "frames 1"}));
    // The space after the colon is part of the check: the state is printed in the spaced layout,
    // which a compact dump would not give.
    EXPECT_NE(r.out.find("\"gameMoveCounter\": 3"), std::string::npos);
    EXPECT_NE(r.out.find("sound.playEffect"), std::string::npos);
}

}  // namespace
}  // namespace zembra
