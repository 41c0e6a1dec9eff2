// Where the desktop game keeps its files: the data folder (the stores) and the state folder
// (the diagnostic log, analytics), following the XDG base-directory rules, with the
// command line's --data-dir taking over the data folder. Resolution is a pure function of the
// environment so it can be checked without touching the real home folder.
#pragma once

#include <string>

namespace zembra {

class DesktopDirs {
public:
    // The environment values the rules read; empty means unset.
    struct Environment {
        std::string xdgDataHome;
        std::string xdgStateHome;
        std::string home;
    };

    static Environment readEnvironment();   // XDG_*, HOME, else the password database
    static DesktopDirs resolve(const Environment& env, const std::string& dataDirOverride = {});
    static DesktopDirs fromEnvironment(const std::string& dataDirOverride = {});

    const std::string& dataDir() const { return dataDir_; }
    const std::string& stateDir() const { return stateDir_; }

    // Makes both folders (mkdir -p); false with the reason when either cannot be made.
    bool createAll(std::string* error = nullptr) const;

    // mkdir -p; on failure returns false and says why in *error (when given).
    static bool makeDirs(const std::string& path, std::string* error = nullptr);

    // The folder holding the running executable (from /proc/self/exe), or "." when unknown.
    static std::string executableDir();

private:
    std::string dataDir_;
    std::string stateDir_;
};

}  // namespace zembra
