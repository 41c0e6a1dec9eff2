/*
 * Finds notify-send on the search path, starts it as a child process for each notification and
 * returns without waiting for it. Each started pid goes into children_ and stays there until it is
 * collected: reap takes the finished ones, at the start of every notify and in the destructor, and
 * waitAll blocks for the rest.
 */
#include "platform/desktop/standins/DesktopNotifier.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace zembra {

namespace {

std::string processPath() {
    const char* path = std::getenv("PATH");
    return path ? std::string(path) : std::string();
}

}  // namespace

DesktopNotifier::DesktopNotifier(std::shared_ptr<Log> log) : DesktopNotifier(std::move(log), processPath()) {}

DesktopNotifier::DesktopNotifier(std::shared_ptr<Log> log, std::string searchPath)
    : log_(std::move(log)), searchPath_(std::move(searchPath)) {}

DesktopNotifier::~DesktopNotifier() { reap(); }

// Walks the colon-separated folders from left to right. For /usr/bin::/bin it tries /usr/bin,
// skips the empty entry and tries /bin; after the last entry start is one past the length, which
// ends the loop.
std::string DesktopNotifier::findProgram(const std::string& program, const std::string& searchPath) {
    if (program.empty() || program.find('/') != std::string::npos) return {};
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        const std::string dir = searchPath.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + program;
        struct stat st {};
        // Folders can carry the execute bit too, so the regular-file test is needed beside access.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool DesktopNotifier::notify(const std::string& title, const std::string& message) {
    reap();
    const std::string program = findProgram(PROGRAM, searchPath_);
    if (program.empty()) {
        if (!reportedMissing_ && log_)
            log_->write("notifications: notify-send is not installed; no desktop notifications");
        reportedMissing_ = true;
        return false;
    }

    std::string appName = std::string("--app-name=") + APP_NAME;
    std::string dashes = "--";
    std::string titleArg = title;
    std::string messageArg = message;
    std::string name = PROGRAM;
    // posix_spawn wants writable char pointers, so the strings above are local copies that must
    // live until it returns.
    char* argv[] = {name.data(), appName.data(), dashes.data(), titleArg.data(), messageArg.data(), nullptr};

    // The program's own output would only clutter the terminal the game was started from.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error code, so the message is made from rc and not from errno.
    if (rc != 0) {
        if (log_) log_->write("notifications: could not start " + program + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopNotifier::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG a program still running gives 0, so its pid is kept for the next round.
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // Collected, or no longer ours to wait for (someone else reaped it).
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void DesktopNotifier::waitAll() {
    for (const pid_t pid : children_) {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other error ends it for
        // this pid.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace zembra
