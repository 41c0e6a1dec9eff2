// The command line of the game, shared by the window and the scenario runner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zembra {

struct AppOptions {
    bool headless = false;
    std::string script;                 // --script FILE ("-": standard input)
    std::string levels;                 // --levels FILE
    std::string dataDir;                // --data-dir DIR
    std::string screenshot;             // --screenshot FILE
    std::string report;                 // --report FILE (the window, for outside tools)
    std::optional<double> afterMs;      // --after MS
    std::optional<std::uint64_t> seed;  // --seed N
    std::optional<int> level;           // --level N
    std::vector<std::pair<std::string, std::string>> invokes;  // --invoke REASON JSON
    bool demo = false;                  // --demo: the runtime demo scene instead of the game
    std::optional<bool> colourAid;      // --colour-aid on|off: sets the saved setting
    bool help = false;
    bool version = false;
};

struct OptionsResult {
    std::optional<AppOptions> options;
    std::string error;                  // set when options is empty
};

OptionsResult parseOptions(int argc, char** argv);
OptionsResult parseOptions(const std::vector<std::string>& args);
// The short form, printed under an error.
const char* usageText();
// --help: every option with a line each, and the keys of the window.
std::string helpText();
// --version: "zembra X.Y".
std::string versionText();

}  // namespace zembra
