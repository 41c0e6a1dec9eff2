// Where the files packaged with the game (the level file) are found: data/ next to the
// executable (a build tree), else the installed data folder relative to the executable (a
// package or `cmake --install` to any prefix), else the source tree's data/.
#pragma once

#include <string>

namespace zembra {

// The folder for an executable in exeDir; fallback when neither packaged place exists.
std::string packagedDataDir(const std::string& exeDir, const std::string& fallback);
// The installed data folder for an executable in exeDir (whether it exists or not).
std::string installedDataDir(const std::string& exeDir);

}  // namespace zembra
