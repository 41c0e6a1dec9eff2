// Runs a scenario script against a game. Prints what `dump`, `state` and `log` ask for, and
// reports the outcome as the runner's exit code: 0 ran to the end, 1 an expectation failed (an
// `expect`, a `wait` that timed out), 2 the script itself is wrong (a bad path, a cell without
// a board).
#pragma once

#include <iosfwd>
#include <string>

#include "app/lib/ScenarioHost.h"
#include "app/lib/Script.h"

namespace zembra {

class ScenarioRunner {
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_EXPECT_FAILED = 1;
    static constexpr int EXIT_SCRIPT_ERROR = 2;

    ScenarioRunner(ScenarioHost& host, std::ostream& out, std::ostream& err);
    // A whole script: stops at the first command that fails and returns its code.
    int run(const std::vector<ScriptCommand>& commands, const std::string& scriptName);
    // Commands read from `in` as they arrive, so another program can drive the game step by
    // step. Each line is parsed on its own and answered at once: the command's output, then a
    // line "ok" or "failed N" (N as the exit codes), flushed; errors still go to `err`. A
    // failure does not stop the run; the result is the code of the first one, 0 for none.
    int runStream(std::istream& in, const std::string& scriptName);

    // The value of an expect line: JSON when it parses as JSON, else the text as a string.
    static nlohmann::json parseExpectedValue(const std::string& text);

private:
    // execute(), with a wrong path or bad JSON reported as a script error.
    int step(const ScriptCommand& c);
    int execute(const ScriptCommand& c);
    int expectAt(const ScriptCommand& c);
    int waitFor(const ScriptCommand& c);
    int dragCells(const ScriptCommand& c, bool lift);
    int fail(const ScriptCommand& c, const std::string& message, int code);

    ScenarioHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    std::string scriptName_;
    bool fingerDown_ = false;
    Point finger_;
};

}  // namespace zembra
