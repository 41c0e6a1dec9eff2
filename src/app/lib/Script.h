// A scenario script: one command a line, "#" starts a comment. Parsing checks every verb and
// its arguments up front, so a typo fails at once with its line number instead of halfway
// through a long run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/display/NavKey.h"

namespace zembra {

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;   // the text after the verb, as written (for http bodies and expect values)
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is not valid
    bool ok() const { return error.empty(); }
};

// A script file's text: a regular file of at most 16 MiB (a script is a few kilobytes), never
// waiting on a FIFO. False with the reason otherwise.
bool readScriptFile(const std::string& path, std::string& text, std::string& why);
ScriptParseResult parseScript(const std::string& text);

// One line of a script, for a script read as it arrives: no command for a blank or comment
// line, else the command or the error ("line N: ...").
struct ScriptLineResult {
    std::optional<ScriptCommand> command;
    std::string error;
};
ScriptLineResult parseScriptLine(const std::string& text, int lineNo);

// Splits on blanks; "quoted text" stays one word.
std::vector<std::string> splitWords(const std::string& text);

// The arguments of `expect POINTER VALUE` and `wait POINTER VALUE [MS]`: the value as written,
// and for wait the time limit, which is the last word when it is a number and at least one word
// comes before it (so a bare-word value that ends in a number is quoted: "Level 5").
struct PointerAndValue {
    std::string pointer;
    std::string value;
    std::optional<double> ms;
};
PointerAndValue pointerAndValue(const ScriptCommand& c);

// The focus key a script's `key` names (up, down, left, right, enter, space, tab, shift+tab,
// escape); none for another name.
std::optional<NavKey> navKeyNamed(const std::string& name);

}  // namespace zembra
