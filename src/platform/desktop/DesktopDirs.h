// Where the desktop game keeps its files: the data folder (the stores) and the state folder
// (the diagnostic log, analytics), following the XDG base-directory rules, with the
// command line's --data-dir taking over the data folder. Resolution is a pure function of the
// environment so it can be checked without touching the real home folder.
//
// With no usable home (HOME unset or relative, no password entry) the folders go under one
// folder of the player's own in the temporary directory, whose name anyone can guess: so it is
// made private (0700) and checked on every start (a real folder, not a link, owned by the
// player, open to nobody else); when it is not, the game saves nothing rather than write where
// another user could have put a link.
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

    // The private folder the folders are under when there is no usable home (empty otherwise).
    const std::string& privateRoot() const { return privateRoot_; }
    // Makes the private folder when it is missing and checks it; when it is not private the
    // folders under it are given up (empty: nothing is saved) and error says why.
    bool securePrivateRoot(std::string* error = nullptr);

    // mkdir -p; on failure returns false and says why in *error (when given).
    static bool makeDirs(const std::string& path, std::string* error = nullptr);

    // The folder holding the running executable (from /proc/self/exe), or "." when unknown.
    static std::string executableDir();

private:
    std::string dataDir_;
    std::string stateDir_;
    std::string privateRoot_;
};

}  // namespace zembra
