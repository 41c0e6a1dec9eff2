/*
 * Turns a command line into an exit code. Unreadable options end with 2 and the usage text; help,
 * version, headless and window are then tried in that order, so help wins when several are given.
 * A headless run either streams commands from standard input or plays a script file.
 */
#include "app/lib/App.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/lib/HeadlessHost.h"
#include "app/lib/Options.h"
#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"

namespace zembra {

namespace {

bool readFile(const std::string& path, std::string& text) {
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

int runHeadless(const AppOptions& options) {
    // "-": commands from standard input, each answered as it arrives.
    if (options.script == "-") {
        HeadlessHost host(options);
        // The game is already up before the first command is read.
        host.start();
        ScenarioRunner runner(host, std::cout, std::cerr);
        return runner.runStream(std::cin, "stdin");
    }
    std::string text;
    if (!readFile(options.script, text)) {
        std::cerr << "zembra: cannot read script " << options.script << "\n";
        return ScenarioRunner::EXIT_SCRIPT_ERROR;
    }
    // The whole script is parsed before a host exists, so a syntax error on its last line ends the
    // run before any command has had an effect.
    ScriptParseResult parsed = parseScript(text);
    if (!parsed.ok()) {
        std::cerr << options.script << ": " << parsed.error << "\n";
        return ScenarioRunner::EXIT_SCRIPT_ERROR;
    }
    HeadlessHost host(options);
    host.start();
    ScenarioRunner runner(host, std::cout, std::cerr);
    return runner.run(parsed.commands, options.script);
}

}  // namespace

int runWindow(const AppOptions& options);

int runApp(int argc, char** argv) {
    OptionsResult parsed = parseOptions(argc, argv);
    if (!parsed.options) {
        std::cerr << "zembra: " << parsed.error << "\n" << usageText();
        return 2;
    }
    // Refers into parsed, which lives until the chosen run returns.
    const AppOptions& options = *parsed.options;
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    if (options.version) {
        std::cout << versionText();
        return 0;
    }
    if (options.headless) return runHeadless(options);
    return runWindow(options);
}

}  // namespace zembra
