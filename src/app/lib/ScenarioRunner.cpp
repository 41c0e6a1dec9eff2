/*
 * Plays script commands against a ScenarioHost and turns what happens into exit codes. run and
 * runStream both send each command through step, which wraps execute, where a chain of verb tests
 * calls the host; expect and wait go on to compare a value in the host's state with the one
 * wanted. Failures are written through fail, which needs scriptName_ set by either entry point
 * beforehand. Time moves only when a command asks the host for frames or milliseconds, and a
 * finger left down by touch is remembered between commands until lift.
 */
#include "app/lib/ScenarioRunner.h"

#include <cmath>
#include <istream>
#include <sstream>
#include <ostream>
#include <stdexcept>

#include "app/lib/ScriptPointer.h"
#include "runtime/display/Stage.h"

namespace zembra {

// Keeps references, so the host and both streams must outlive the runner.
ScenarioRunner::ScenarioRunner(ScenarioHost& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {}

nlohmann::json ScenarioRunner::parseExpectedValue(const std::string& text) {
    // The false argument turns off exceptions, so bad JSON comes back as a discarded value. So 3
    // becomes a number, true a boolean, "3" in quotes a string, and a bare home, which is no JSON,
    // the string home.
    nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
    if (v.is_discarded()) return text;
    return v;
}

int ScenarioRunner::run(const std::vector<ScriptCommand>& commands, const std::string& scriptName) {
    scriptName_ = scriptName;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (const int code = step(commands[i]); code != EXIT_OK) return code;
        if (host_.exitRequested()) {
            // The game has ended, as a player's "Yes" to the quit dialog ends it.
            if (i + 1 < commands.size()) {
                // With 5 commands and the end after the second, i is 1 and 5 - 1 - 1 = 3 are
                // reported as not run. Ending early still counts as success.
                err_ << scriptName_ << ":" << commands[i].line << ": the game ended here; "
                     << commands.size() - i - 1 << " more commands not run\n";
            }
            return EXIT_OK;
        }
    }
    return EXIT_OK;
}

int ScenarioRunner::runStream(std::istream& in, const std::string& scriptName) {
    scriptName_ = scriptName;
    int first = EXIT_OK;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        // The number goes up for blank and comment lines too, so it matches the line in the input.
        ScriptLineResult line = parseScriptLine(text, ++lineNo);
        int code = EXIT_OK;
        if (!line.error.empty()) {
            err_ << scriptName_ << ": " << line.error << "\n";
            code = EXIT_SCRIPT_ERROR;
        } else if (line.command) {
            code = step(*line.command);
        } else {
            // No answer line is written here, so a driving program must not wait for one after
            // such a line.
            continue;   // a blank or comment line asks nothing
        }
        if (first == EXIT_OK) first = code;
        out_ << (code == EXIT_OK ? std::string("ok") : "failed " + std::to_string(code)) << "\n";
        // Errors are flushed before the answer, so a program that has seen "failed 2" can already
        // read the reason.
        err_.flush();
        out_.flush();
        if (host_.exitRequested()) {
            out_ << "ended\n";
            out_.flush();
            break;
        }
    }
    return first;
}

// centreOf throws out_of_range for an unknown path, and std::stoi and std::stod throw it for a
// number too large; both become a script error here instead of ending the runner.
int ScenarioRunner::step(const ScriptCommand& c) {
    try {
        return execute(c);
    } catch (const std::out_of_range& e) {
        return fail(c, e.what(), EXIT_SCRIPT_ERROR);
    } catch (const nlohmann::json::exception& e) {
        return fail(c, e.what(), EXIT_SCRIPT_ERROR);
    }
}

int ScenarioRunner::fail(const ScriptCommand& c, const std::string& message, int code) {
    err_ << scriptName_ << ":" << c.line << ": " << c.verb << ": " << message << "\n";
    return code;
}

// Presses on the first cell, moves through the others and, unless keepDown is set, releases on the
// last, with one frame after each event. All cells are looked up before the press, so a missing
// board fails without leaving a finger down. The arguments must hold at least one column and row
// pair.
int ScenarioRunner::dragCells(const ScriptCommand& c, bool keepDown) {
    std::vector<Point> points;
    for (std::size_t i = 0; i + 1 < c.args.size(); i += 2) {
        const int col = std::stoi(c.args[i]), row = std::stoi(c.args[i + 1]);
        auto p = host_.cellCentre(col, row);
        if (!p) return fail(c, "no board is up", EXIT_SCRIPT_ERROR);
        points.push_back(*p);
    }
    host_.pointer(PointerPhase::Down, points[0].x, points[0].y);
    host_.frames(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        host_.pointer(PointerPhase::Move, points[i].x, points[i].y);
        host_.frames(1);
    }
    if (keepDown) {
        // Keeps the last point for lift, which takes no position of its own.
        fingerDown_ = true;
        finger_ = points.back();
    } else {
        host_.pointer(PointerPhase::Up, points.back().x, points.back().y);
        host_.frames(1);
    }
    return EXIT_OK;
}

int ScenarioRunner::execute(const ScriptCommand& c) {
    const std::string& v = c.verb;
    const auto& a = c.args;
    auto num = [&](std::size_t i) { return std::stod(a[i]); };
    if (v == "advance") {
        host_.advance(num(0));
    } else if (v == "frames") {
        host_.frames(std::stoi(a[0]));
    } else if (v == "tap") {
        // Looked up once, so the release lands where the press did even if the object moves in the
        // frame between.
        const Point p = host_.centreOf(a[0]);
        host_.pointer(PointerPhase::Down, p.x, p.y);
        host_.frames(1);
        host_.pointer(PointerPhase::Up, p.x, p.y);
        host_.frames(1);
    } else if (v == "press") {
        // Unlike tap and drag, press, move and release run no frame themselves; the script decides
        // when time passes.
        host_.pointer(PointerPhase::Down, num(0), num(1));
    } else if (v == "move") {
        host_.pointer(PointerPhase::Move, num(0), num(1));
    } else if (v == "release") {
        host_.pointer(PointerPhase::Up, num(0), num(1));
    } else if (v == "drag") {
        host_.pointer(PointerPhase::Down, num(0), num(1));
        host_.frames(1);
        // The first pair was the press, so moves start at index 2. For 0 0 50 0 90 0 the finger
        // goes down at 0, moves to 50 and to 90, and is released at 90: the last point gets both a
        // move and the release.
        for (std::size_t i = 2; i + 1 < a.size(); i += 2) {
            host_.pointer(PointerPhase::Move, num(i), num(i + 1));
            host_.frames(1);
        }
        host_.pointer(PointerPhase::Up, num(a.size() - 2), num(a.size() - 1));
        host_.frames(1);
    } else if (v == "cells") {
        return dragCells(c, false);
    } else if (v == "touch") {
        return dragCells(c, true);
    } else if (v == "lift") {
        // Only touch sets fingerDown_, so a pointer put down with press is ended by release, not
        // by lift.
        if (!fingerDown_) return fail(c, "no finger is down (use touch first)", EXIT_SCRIPT_ERROR);
        host_.pointer(PointerPhase::Up, finger_.x, finger_.y);
        fingerDown_ = false;
        host_.frames(1);
    } else if (v == "key") {
        const std::string& k = c.args.at(0);
        if (const auto nav = navKeyNamed(k)) {
            // Escape the board does not take is the back key; Space with nothing focused pauses.
            if (!host_.navKey(*nav)) {
                if (*nav == NavKey::Escape) host_.backKey();
                if (*nav == NavKey::Space) host_.pressKey("pause");
            }
        } else if (k == "back") {
            host_.backKey();
        } else {
            // Any key name that is not m or c and was not matched above ends up as pause.
            host_.pressKey(k == "m" ? "mute" : k == "c" ? "colourAid" : "pause");
        }
    } else if (v == "deactivate") {
        host_.deactivate();
    } else if (v == "activate") {
        host_.activate();
    } else if (v == "invoke") {
        // The JSON is cut from the raw rest of the line, so its own spaces survive. For start
        // {"a": 1} the blank is at 5 and the argument begins at 6.
        const auto space = c.rest.find_first_of(" \t");
        const std::string jsonText = c.rest.substr(space + 1);
        nlohmann::json arg = nlohmann::json::parse(jsonText, nullptr, false);
        if (arg.is_discarded()) return fail(c, "the argument is not JSON: " + jsonText, EXIT_SCRIPT_ERROR);
        host_.invoke(a[0], arg);
    } else if (v == "net") {
        host_.setNetwork(a[0] == "up");
    } else if (v == "http") {
        // The body is everything after the status, as written.
        std::string body;
        // The search starts after the URL prefix, so digits inside the prefix are not taken for
        // the status. For api/200 200 hi the prefix is 7 long, the status is found at 8 and the
        // body starts at 12.
        const auto statusPos = c.rest.find(a[1], a[0].size());
        if (statusPos != std::string::npos) {
            const auto bodyPos = c.rest.find_first_not_of(" \t", statusPos + a[1].size());
            if (bodyPos != std::string::npos) body = c.rest.substr(bodyPos);
        }
        host_.setHttpAnswer(a[0], std::stoi(a[1]), body);
    } else if (v == "push") {
        host_.deliverPush(c.rest);
    } else if (v == "video") {
        host_.setVideoReady(a[0] == "ready");
    } else if (v == "signin") {
        if (a[0] == "out") {
            host_.signOutOfGameServices();
        } else {
            host_.setSignIn(a[0] == "ok");
        }
    } else if (v == "alert") {
        if (!host_.pressAlert(a[0])) return fail(c, "no open alert has a button " + a[0], EXIT_SCRIPT_ERROR);
    } else if (v == "valet") {
        std::string why;
        if (!host_.startValet(why)) return fail(c, why, EXIT_SCRIPT_ERROR);
    } else if (v == "code") {
        std::string why;
        if (!host_.proveCode(a[0], why)) return fail(c, "the code is refused: " + why, EXIT_SCRIPT_ERROR);
        // A second word after the code asks to play the lot as well, and is reached only once the
        // code has been proven.
        if (a.size() == 2 && !host_.playLot("code", why)) return fail(c, "the code's lot cannot be played: " + why, EXIT_SCRIPT_ERROR);
    } else if (v == "editor") {
        std::string why;
        if (!host_.editLot(a, why)) return fail(c, "editor " + a[0] + ": " + why, EXIT_SCRIPT_ERROR);
    } else if (v == "type") {
        // Everything after the verb, as written: the keyboard types it, then Enter with "\n".
        const std::string text = c.rest;
        std::string why;
        if (!host_.typeText(text, why)) return fail(c, why, EXIT_SCRIPT_ERROR);
    } else if (v == "clipboard") {
        std::string why;
        if (!host_.setClipboard(c.rest, why)) return fail(c, why, EXIT_SCRIPT_ERROR);
    } else if (v == "daily") {
        std::string why;
        // The bare verb only makes the lot; with an argument playLot is called instead of
        // makeDaily.
        if (a.empty() && !host_.makeDaily(why)) return fail(c, "no lot of the day: " + why, EXIT_SCRIPT_ERROR);
        if (!a.empty() && !host_.playLot("daily", why)) return fail(c, "the lot of the day cannot be played: " + why, EXIT_SCRIPT_ERROR);
    } else if (v == "dump") {
        out_ << host_.dump(a.empty() ? "" : a[0]).dump(2) << "\n";
    } else if (v == "state") {
        out_ << host_.state().dump(2) << "\n";
    } else if (v == "log") {
        out_ << host_.logText();
    } else if (v == "expect") {
        return expectAt(c);
    } else if (v == "wait") {
        return waitFor(c);
    }
    // A verb that matches no branch also arrives here and counts as done, so a new verb needs its
    // own branch above.
    return EXIT_OK;
}

namespace {

std::string missingText(const std::string& pointer, const StateLookup& found) {
    return pointer + " is not in the state" + (found.whyMissing.empty() ? "" : ": " + found.whyMissing);
}

}  // namespace

// Looks at the state once, without running a frame. A pointer that leads nowhere is a failed
// expectation (1), not a script error (2).
int ScenarioRunner::expectAt(const ScriptCommand& c) {
    const PointerAndValue pv = pointerAndValue(c);
    const nlohmann::json want = parseExpectedValue(pv.value);
    const nlohmann::json st = host_.state();
    const StateLookup found = lookUpState(st, pv.pointer);
    if (!found.value) return fail(c, missingText(pv.pointer, found) + " (want " + want.dump() + ")", EXIT_EXPECT_FAILED);
    if (!stateValueEquals(*found.value, want)) {
        return fail(c, pv.pointer + " is " + found.value->dump() + ", want " + want.dump(), EXIT_EXPECT_FAILED);
    }
    return EXIT_OK;
}

// The limit in milliseconds becomes a number of frames, rounded up: at 60 frames a second, 100 ms
// is 6 frames and 101 ms is 7. The tiny subtraction keeps floating-point noise from adding a frame
// to an exact product.
int ScenarioRunner::waitFor(const ScriptCommand& c) {
    static constexpr double DEFAULT_WAIT_MS = 10000;
    const PointerAndValue pv = pointerAndValue(c);
    const nlohmann::json want = parseExpectedValue(pv.value);
    const double ms = pv.ms.value_or(DEFAULT_WAIT_MS);
    // Frame by frame, so the wait ends on the first frame the value holds.
    const long maxFrames = static_cast<long>(std::ceil(ms * FRAME_RATE / 1000.0 - 1e-9));
    std::string last;
    // The state is checked before each frame and once more after the last, so a limit of 0 still
    // checks once and a value that already holds costs no time.
    for (long frame = 0;; ++frame) {
        const nlohmann::json st = host_.state();
        const StateLookup found = lookUpState(st, pv.pointer);
        if (found.value && stateValueEquals(*found.value, want)) return EXIT_OK;
        last = found.value ? pv.pointer + " is " + found.value->dump() : missingText(pv.pointer, found);
        if (frame >= maxFrames) break;
        host_.frames(1);
    }
    // A stream prints 250 as 250, where std::to_string would give 250.000000.
    std::ostringstream limit;
    limit << ms;
    return fail(c, last + " after " + limit.str() + " ms, want " + want.dump(), EXIT_EXPECT_FAILED);
}

}  // namespace zembra
