// A scenario script: one command a line, "#" starts a comment. Parsing checks every verb and
// its arguments up front, so a typo fails at once with its line number instead of halfway
// through a long run.
#pragma once

#include <string>
#include <vector>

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

ScriptParseResult parseScript(const std::string& text);

// Splits on blanks; "quoted text" stays one word.
std::vector<std::string> splitWords(const std::string& text);

}  // namespace zembra
