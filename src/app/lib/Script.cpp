/*
 * Turns script text into commands whose arguments have already been checked. parseScript hands
 * each line to parseScriptLine, which cuts the comment, splits the words, fills a ScriptCommand
 * and has checkArgs judge it; the first bad line ends the parse. A command carries its arguments
 * twice: args holds them split and without quotes, rest holds them as written. pointerAndValue
 * works from both, and serves checkArgs as well as callers that hold a parsed command.
 */
#include "app/lib/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>

#include "app/lib/ScriptPointer.h"
#include "runtime/text/NumberText.h"

#include "platform/headless/BoundedFile.h"

namespace zembra {

bool readScriptFile(const std::string& path, std::string& text, std::string& why) {
    constexpr std::size_t MAX_SCRIPT_BYTES = 16u * 1024 * 1024;
    // Every result other than Read counts as a failure, so callers need just the bool.
    return BoundedFile::read(path, MAX_SCRIPT_BYTES, text, why) == BoundedFile::Result::Read;
}

namespace {

// Finite only: "inf" would make `advance` run forever.
bool isNumber(const std::string& s) { return parseDecimal(s).has_value(); }

// The whole word must be consumed and fit a long: "-3" passes, while "", "+3", "3.0" and "3x"
// fail. A word that passes can therefore go to std::stol without it throwing.
bool isInteger(const std::string& s) {
    long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end;
}

// Returns an empty string when the arguments suit the verb, else what is wrong.
std::string checkArgs(const ScriptCommand& c) {
    // The tests below lean on short-circuit order: the count comes before a[0] is touched, and the
    // number test before std::stod or std::stol, which throw on text they can't convert.
    const auto& a = c.args;
    auto count = [&](std::size_t n) { return a.size() == n; };
    auto allNumbers = [&](std::size_t from) {
        for (std::size_t i = from; i < a.size(); ++i)
            if (!isNumber(a[i])) return false;
        return true;
    };
    // True for an empty list too, so a verb that needs at least one argument has to test for that
    // itself.
    auto allIntegers = [&]() {
        for (const auto& s : a)
            if (!isInteger(s)) return false;
        return true;
    };
    const std::string& v = c.verb;
    if (v == "advance") return count(1) && isNumber(a[0]) && std::stod(a[0]) >= 0 ? "" : "advance needs MS";
    if (v == "frames") return count(1) && isInteger(a[0]) && std::stol(a[0]) >= 0 ? "" : "frames needs N";
    if (v == "tap") return count(1) ? "" : "tap needs a PATH";
    if (v == "press" || v == "move" || v == "release")
        return count(2) && allNumbers(0) ? "" : v + " needs X Y";
    // Two points at least, in whole pairs: 4 or 6 numbers pass, 2 or 5 are refused.
    if (v == "drag") return a.size() >= 4 && a.size() % 2 == 0 && allNumbers(0) ? "" : "drag needs X Y X Y ...";
    // One pair is enough here, and "1.5" is refused because cells are whole columns and rows.
    if (v == "cells" || v == "touch")
        return !a.empty() && a.size() % 2 == 0 && allIntegers() ? "" : v + " needs C R C R ...";
    if (v == "lift" || v == "deactivate" || v == "activate" || v == "valet" || v == "state" || v == "log")
        return a.empty() ? "" : v + " takes no arguments";
    if (v == "key") {
        static const char* const KEYS[] = {"back", "m", "p", "c"};
        // The focus keys come from navKeyNamed, so a name added to its table is accepted here as
        // well; the message below lists the names by hand and has to be kept in step.
        const bool known = count(1) && (navKeyNamed(a[0]) ||
                                        std::any_of(std::begin(KEYS), std::end(KEYS), [&](const char* k) { return a[0] == k; }));
        return known ? "" : "key knows: up, down, left, right, enter, space, tab, shift+tab, escape, back, m, p, c";
    }
    if (v == "code") {
        if (a.size() == 2 && a[1] == "play") return "";
        return count(1) ? "" : "code needs a CODE (and play, to play its lot)";
    }
    if (v == "editor")
        return a.empty() ? "editor needs a step: grid, car, spot, obstacle, turn, remove, load, prove or save" : "";
    if (v == "type") return !a.empty() ? "" : "type needs TEXT";
    if (v == "clipboard") return "";
    if (v == "daily") return a.empty() || (a.size() == 1 && a[0] == "play") ? "" : "daily takes no arguments but play";
    if (v == "invoke") return a.size() >= 2 ? "" : "invoke needs REASON JSON";
    if (v == "net") return count(1) && (a[0] == "up" || a[0] == "down") ? "" : "net needs up or down";
    // The body may be left out: a prefix and a whole-number status are enough.
    if (v == "http") return a.size() >= 2 && isInteger(a[1]) ? "" : "http needs URLPREFIX STATUS BODY";
    if (v == "push") return !a.empty() ? "" : "push needs the message's DATA (JSON text)";
    if (v == "video") return count(1) && (a[0] == "ready" || a[0] == "none") ? "" : "video needs ready or none";
    if (v == "signin") return count(1) && (a[0] == "ok" || a[0] == "fail" || a[0] == "out") ? "" : "signin needs ok, fail or out";
    if (v == "alert") return count(1) ? "" : "alert needs a button index or label";
    if (v == "dump") return a.size() <= 1 ? "" : "dump takes at most one PATH";
    if (v == "expect" || v == "wait") {
        const std::string usage = v == "expect" ? "expect needs POINTER VALUE" : "wait needs POINTER VALUE [MS]";
        if (a.size() < 2) return usage;
        if (!isStatePointer(a[0])) return "not a JSON pointer: " + a[0];
        // A last word that is not a number is no error, since pointerAndValue leaves it in the
        // value. Only a limit that was read as a number and is negative is refused, as in "wait /a
        // 5 -1".
        if (const auto ms = pointerAndValue(c).ms; ms && *ms < 0) return usage;
        return "";
    }
    return "unknown command '" + v + "'";
}

}  // namespace

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string cur;
    // have records that a word has begun even if it holds no characters yet, so "" yields an empty
    // word while a run of blanks yields none.
    bool inQuote = false, have = false;
    for (char ch : text) {
        if (inQuote) {
            if (ch == '"') inQuote = false;
            else cur += ch;
        } else if (ch == '"') {
            // A quote may open in the middle of a word and does not split it: a"b c"d becomes the
            // one word ab cd. A quote left open runs to the end of the text.
            inQuote = true;
            have = true;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            if (have) words.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += ch;
            have = true;
        }
    }
    if (have) words.push_back(cur);
    return words;
}

ScriptLineResult parseScriptLine(const std::string& text, int lineNo) {
    std::string line = text;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A "#" begins a comment unless it is inside a value (an http body, an expected value).
    const auto firstWordEnd = line.find_first_of(" \t");
    const std::string first = line.substr(0, firstWordEnd);
    if (first != "http" && first != "expect" && first != "wait" && first != "invoke" && first != "push") {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    } else if (!line.empty() && line[0] == '#') {
        line.clear();
    }
    auto words = splitWords(line);
    // Neither a command nor an error: parseScript skips such a line but still counts it.
    if (words.empty()) return {};
    ScriptCommand c;
    c.line = lineNo;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    // Taken from the line and not rejoined from args, so quotes and inner blanks survive: expect
    // /a "x  y" leaves /a "x  y" in rest.
    const auto verbPos = line.find(c.verb);
    const auto after = line.find_first_not_of(" \t", verbPos + c.verb.size());
    c.rest = after == std::string::npos ? "" : line.substr(after);
    while (!c.rest.empty() && (c.rest.back() == ' ' || c.rest.back() == '\r' || c.rest.back() == '\t')) c.rest.pop_back();
    // Must come after rest is filled, because the check of wait reads its time limit out of rest.
    if (std::string problem = checkArgs(c); !problem.empty()) return {std::nullopt, "line " + std::to_string(lineNo) + ": " + problem};
    return {std::move(c), ""};
}

ScriptParseResult parseScript(const std::string& text) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ScriptLineResult line = parseScriptLine(raw, ++lineNo);
        if (!line.error.empty()) {
            result.error = std::move(line.error);
            // Commands parsed before the bad line are dropped, so a failed result never holds part
            // of a script.
            result.commands.clear();
            return result;
        }
        if (line.command) result.commands.push_back(std::move(*line.command));
    }
    return result;
}

// For "wait /a 5 200" the value first becomes "5 200"; its last word is a number, so ms is 200 and
// the value shrinks to "5". With "wait /a 5" there is no blank in the value, so 5 stays the value
// and ms is unset.
PointerAndValue pointerAndValue(const ScriptCommand& c) {
    PointerAndValue out;
    if (c.args.empty()) return out;
    out.pointer = c.args[0];
    // A pointer with spaces in it is written in quotes; the value starts after the closing one.
    std::size_t pointerEnd = out.pointer.size();
    if (!c.rest.empty() && c.rest[0] == '"') {
        const auto close = c.rest.find('"', 1);
        // The unquoted pointer's length would fall short here: in "/a b" 5 the pointer has 4
        // characters, but its closing quote is at index 5, so the search for the value starts at
        // 6.
        pointerEnd = close == std::string::npos ? c.rest.size() : close + 1;
    }
    const auto valuePos = c.rest.find_first_not_of(" \t", pointerEnd);
    if (valuePos == std::string::npos) return out;
    out.value = c.rest.substr(valuePos);
    if (c.verb != "wait") return out;
    // The last word as written (not unquoted: "5" stays a value).
    const auto lastBlank = out.value.find_last_of(" \t");
    if (lastBlank == std::string::npos) return out;
    const std::string last = out.value.substr(lastBlank + 1);
    // In "Level 5" with its quotes the last word is 5 followed by a quote, which is no number, so
    // the value stays whole.
    if (!isNumber(last)) return out;
    out.ms = std::stod(last);
    // Removes the limit together with all blanks before it. The value starts with a non-blank, so
    // the search always finds one.
    out.value.erase(out.value.find_last_not_of(" \t", lastBlank) + 1);
    return out;
}

std::optional<NavKey> navKeyNamed(const std::string& name) {
    static const std::pair<const char*, NavKey> NAMES[] = {
        {"up", NavKey::Up},       {"down", NavKey::Down},   {"left", NavKey::Left},          {"right", NavKey::Right},
        {"enter", NavKey::Enter}, {"space", NavKey::Space}, {"tab", NavKey::Tab},            {"shift+tab", NavKey::BackTab},
        {"escape", NavKey::Escape},
    };
    // The match is exact, case included: "Up" names no key.
    for (const auto& [text, key] : NAMES) {
        if (name == text) return key;
    }
    return std::nullopt;
}

}  // namespace zembra
