// The desktop's diagnostic log: every line gets a local timestamp and is appended to
// zembra.log in the state folder, and echoed to stderr for whoever started the game from a
// terminal. Writing the log must never take the game down: a log file that cannot be opened
// leaves stderr as the only output. Safe to call from any thread.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

#include "runtime/services/Log.h"

namespace zembra {

class FileLog : public Log {
public:
    // An empty stateDir means stderr only.
    explicit FileLog(const std::string& stateDir, bool echoToStderr = true);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    void write(const std::string& line) override;

    bool writesFile() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    static constexpr const char* FILE_NAME = "zembra.log";
    // A log past this size is moved to zembra.log.1 at start, so it cannot grow forever.
    static constexpr long ROTATE_BYTES = 4L * 1024 * 1024;
    // Moves path to path.1 (replacing an older one) when it is larger than ROTATE_BYTES; the
    // state folder's other growing file, the analytics lines, is kept short the same way.
    static void rotateIfLarge(const std::string& path);

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::string path_;
    bool echo_;
};

}  // namespace zembra
