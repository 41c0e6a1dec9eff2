/*
 * Turns the command line into one run and its exit code: options are parsed first, the help and
 * version texts are answered before a platform is made, and the rest goes to a window or to the
 * headless runner. A headless run takes its commands from standard input as they come, or from a
 * script file read and parsed beforehand.
 */
#include "app/lib/App.h"

#include <iostream>

#include "app/lib/HeadlessHost.h"
#include "app/lib/Options.h"
#include "app/lib/ScenarioRunner.h"
#include "app/lib/Script.h"

namespace zembra {

namespace {



int runHeadless(const AppOptions& options) {
    // "-": commands from standard input, each answered as it arrives.
    if (options.script == "-") {
        HeadlessHost host(options);
        host.start();
        ScenarioRunner runner(host, std::cout, std::cerr);
        return runner.runStream(std::cin, "stdin");
    }
    std::string text, why;
    if (!readScriptFile(options.script, text, why)) {
        std::cerr << "zembra: cannot read script " << options.script << ": " << why << "\n";
        return ScenarioRunner::EXIT_SCRIPT_ERROR;
    }
    // The whole script is parsed before a host exists, so an error on its last line ends the run
    // before its first command is carried out.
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
