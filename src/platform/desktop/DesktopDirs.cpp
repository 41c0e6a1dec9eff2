/*
 * Turns environment values into a data folder and a state folder, then creates them.
 * fromEnvironment chains readEnvironment and resolve, which records a private root when it had to
 * fall back to the temporary directory. securePrivateRoot must run before createAll: createAll
 * would make a missing root with ordinary permissions, which the privacy check then normally
 * rejects. When the check fails it empties the affected paths, and createAll reports those as
 * failures.
 */
#include "platform/desktop/DesktopDirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zembra {

namespace {

constexpr const char* APP_FOLDER = "zembra";

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The XDG rules ignore relative paths in XDG_*_HOME, so a stray relative value cannot make
// the game write next to whatever folder it was started from.
bool isAbsolute(const std::string& p) { return !p.empty() && p.front() == '/'; }

// No usable home: a per-user folder under the temporary directory rather than the working
// directory (made private and checked before use, see securePrivateRoot).
std::string privateFallback() {
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // The user id keeps players on one machine apart: with id 1000 and /tmp this gives
    // /tmp/zembra-home-1000.
    return (tmp / ("zembra-home-" + std::to_string(::getuid()))).string();
}

// An absolute XDG value /x gives /x/zembra; otherwise a home of /home/p with ".local/share" gives
// /home/p/.local/share/zembra. privateRoot is written only when neither is absolute, so an empty
// one tells the caller that no fallback was needed.
std::string xdgDir(const std::string& xdgValue, const std::string& home, const char* homeRelative,
                   std::string& privateRoot) {
    if (isAbsolute(xdgValue)) return (std::filesystem::path(xdgValue) / APP_FOLDER).string();
    std::string base = home;
    if (!isAbsolute(home)) base = privateRoot = privateFallback();
    return (std::filesystem::path(base) / homeRelative / APP_FOLDER).string();
}

}  // namespace

DesktopDirs::Environment DesktopDirs::readEnvironment() {
    Environment env;
    env.xdgDataHome = envValue("XDG_DATA_HOME");
    env.xdgStateHome = envValue("XDG_STATE_HOME");
    env.home = envValue("HOME");
    if (!isAbsolute(env.home)) {
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf returns -1 when the system sets no limit, and the fixed size is used then.
        std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
        passwd pw{};
        passwd* found = nullptr;
        // A return of 0 with found still null means there is no entry for this user. pw_dir points
        // into buf, so it is copied into env.home before buf goes. If the lookup fails, a relative
        // HOME stays in place and xdgDir rejects it.
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
            env.home = found->pw_dir;
    }
    return env;
}

// The override is taken as given, with no app folder added, and does not move the state folder. So
// privateRoot_ can be set for the state folder alone.
DesktopDirs DesktopDirs::resolve(const Environment& env, const std::string& dataDirOverride) {
    DesktopDirs dirs;
    dirs.dataDir_ = dataDirOverride.empty() ? xdgDir(env.xdgDataHome, env.home, ".local/share", dirs.privateRoot_)
                                            : dataDirOverride;
    dirs.stateDir_ = xdgDir(env.xdgStateHome, env.home, ".local/state", dirs.privateRoot_);
    return dirs;
}

DesktopDirs DesktopDirs::fromEnvironment(const std::string& dataDirOverride) {
    return resolve(readEnvironment(), dataDirOverride);
}

// Tries both folders even if the first fails, so that one call reports everything.
bool DesktopDirs::createAll(std::string* error) const {
    const bool data = makeDirs(dataDir_, error);
    std::string stateError;
    const bool state = makeDirs(stateDir_, &stateError);
    // makeDirs has filled *error only if the data folder failed; then the two reasons are joined
    // as "data reason; state reason", otherwise the state reason stands alone.
    if (!state && error) *error = data ? stateError : *error + "; " + stateError;
    return data && state;
}

bool DesktopDirs::securePrivateRoot(std::string* error) {
    if (privateRoot_.empty()) return true;
    const std::string& root = privateRoot_;
    std::string why;
    // EEXIST is not a failure: a folder from an earlier start goes through the same checks as a
    // new one.
    if (::mkdir(root.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot create " + root + ": " + std::strerror(errno);
    } else {
        struct stat st {};
        // lstat looks at the entry itself; stat would follow a link and describe its target. The
        // last test rejects any group or other permission bit: 0755 & 077 leaves 055 and is
        // refused, 0700 leaves 0.
        if (::lstat(root.c_str(), &st) != 0)
            why = "cannot check " + root + ": " + std::strerror(errno);
        else if (S_ISLNK(st.st_mode))
            why = root + " is a symbolic link";
        else if (!S_ISDIR(st.st_mode))
            why = root + " is not a folder";
        else if (st.st_uid != ::getuid())
            why = root + " belongs to another user";
        else if ((st.st_mode & 077) != 0)
            why = root + " is open to other users";
    }
    if (why.empty()) return true;
    // Only what lies under it is given up; a --data-dir elsewhere stays.
    const auto under = [&](std::string& dir) {
        // The slash is part of the comparison, so the root /tmp/zembra-home-100 does not match a
        // path under /tmp/zembra-home-1000.
        if (dir.compare(0, root.size() + 1, root + "/") == 0) dir.clear();
    };
    under(dataDir_);
    under(stateDir_);
    if (error) *error = "there is no usable home folder and " + why + "; this game plays without saving";
    return false;
}

bool DesktopDirs::makeDirs(const std::string& path, std::string* error) {
    if (path.empty()) {
        if (error) *error = "empty folder name";
        return false;
    }
    std::error_code ec;
    // An error here also reads as "not a folder" and falls through, so that create_directories
    // gives the reason.
    if (std::filesystem::is_directory(path, ec)) return true;
    if (std::filesystem::exists(path, ec)) {
        if (error) *error = path + " exists and is not a folder";
        return false;
    }
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path)) {
        if (error) *error = "cannot create folder " + path + ": " + (ec ? ec.message() : std::string("unknown error"));
        return false;
    }
    return true;
}

// The link is read afresh on each call and does not depend on the working directory, except for
// the "." given when it cannot be read.
std::string DesktopDirs::executableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return ".";
    return exe.parent_path().string();
}

}  // namespace zembra
