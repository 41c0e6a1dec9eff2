// One writer per data folder: a lock on a file of the game's own in the folder, held for the
// whole run and let go by the system when the game ends however it ends. A second game on the
// same folder does not get it and saves nothing; every later save asks again, so it takes the
// folder over once the first has let go.
#pragma once

#include <string>

namespace zembra {

class FolderLock {
public:
    static constexpr const char* FILE_NAME = "zembra.lock";

    explicit FolderLock(std::string dir);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True when this game holds the folder; asks for it (without waiting) when it does not yet.
    bool held();
    // Whether it was held at the last ask, without asking again.
    bool wasHeld() const { return fd_ >= 0; }
    const std::string& dir() const { return dir_; }
    // Why the last ask failed (another game holds it, or the lock file could not be made).
    const std::string& why() const { return why_; }
    // Whether the last ask failed because another game holds the folder.
    bool heldByAnother() const { return heldByAnother_; }

private:
    std::string dir_;
    int fd_ = -1;
    std::string why_;
    bool heldByAnother_ = false;
};

}  // namespace zembra
