// Runs a parsed scenario script against a game. Prints what `dump`, `state` and `log` ask for,
// and reports the outcome as the runner's exit code: 0 ran to the end, 1 an expectation
// failed, 2 the script itself is wrong (a bad path, a cell without a board).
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
    int run(const std::vector<ScriptCommand>& commands, const std::string& scriptName);

    // The value of an expect line: JSON when it parses as JSON, else the text as a string.
    static nlohmann::json parseExpectedValue(const std::string& text);

private:
    int execute(const ScriptCommand& c);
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
