// The `zembra` command. It answers --help, --version and a command line it cannot read on its
// own, which then cost a millisecond instead of loading SDL and the hundred libraries behind
// it, and hands every other start to the game itself (zembra-game), in the same process.
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/lib/Options.h"

#ifndef ZEMBRA_GAME_FROM_BIN
#define ZEMBRA_GAME_FROM_BIN "../lib/games/zembra"
#endif

namespace {

constexpr const char* GAME = "zembra-game";

std::string ownDir() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    const zembra::OptionsResult parsed = zembra::parseOptions(argc, argv);
    if (!parsed.options) {
        std::cerr << "zembra: " << parsed.error << "\n" << zembra::usageText();
        return 2;
    }
    if (parsed.options->help) {
        std::cout << zembra::helpText();
        return 0;
    }
    if (parsed.options->version) {
        std::cout << zembra::versionText();
        return 0;
    }
    // Beside this command in a build tree; in its private folder once installed.
    const std::string dir = ownDir();
    std::string tried;
    for (const std::string& game : {dir + "/" + GAME, dir + "/" + ZEMBRA_GAME_FROM_BIN + "/" + GAME}) {
        if (::access(game.c_str(), X_OK) != 0) {
            tried += (tried.empty() ? "" : ", ") + game;
            continue;
        }
        ::execv(game.c_str(), argv);
        std::cerr << "zembra: cannot start " << game << ": " << std::strerror(errno) << "\n";
        return 127;
    }
    std::cerr << "zembra: the game is not installed with this command (looked for " << tried << ")\n";
    return 127;
}
