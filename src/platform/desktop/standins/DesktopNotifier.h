// Shows a desktop notification through notify-send, when it is installed. The program is found
// on the search path here and started directly with an argument vector (never through a
// shell), and "--" ends its options, so a title or message can hold any text at all without
// being read as a command or an option. Nothing waits for the program while the game runs:
// finished ones are collected by reap(), which the owner calls now and then.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/services/Log.h"

namespace zembra {

class DesktopNotifier {
public:
    static constexpr const char* PROGRAM = "notify-send";
    static constexpr const char* APP_NAME = "Zembra";

    // searchPath: a PATH-style list of folders; the process's PATH when not given.
    explicit DesktopNotifier(std::shared_ptr<Log> log);
    DesktopNotifier(std::shared_ptr<Log> log, std::string searchPath);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Starts the program; false when it is not installed (said once, not at every
    // notification) or could not be started.
    bool notify(const std::string& title, const std::string& message);
    // Collects the programs that have finished, without waiting for the others.
    void reap();
    // Waits for every program started so far, for a clean exit.
    void waitAll();
    // Programs started and not yet collected.
    std::size_t running() const { return children_.size(); }

    // The first executable file of that name in the folders, or "" when there is none. Empty
    // entries (which would mean the current folder) are skipped.
    static std::string findProgram(const std::string& program, const std::string& searchPath);

private:
    std::shared_ptr<Log> log_;
    std::string searchPath_;
    std::vector<pid_t> children_;
    bool reportedMissing_ = false;
};

}  // namespace zembra
