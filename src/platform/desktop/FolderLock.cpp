/*
 * Takes an exclusive flock on a file in the folder and keeps its descriptor open as the lock. The
 * constructor makes the first attempt, and held() tries again on each call until one succeeds.
 * From then on fd_ alone answers, until the destructor closes it.
 */
#include "platform/desktop/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace zembra {

FolderLock::FolderLock(std::string dir) : dir_(std::move(dir)) { held(); }

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::held() {
    if (fd_ >= 0) return true;
    heldByAnother_ = false;
    const std::string path = dir_ + "/" + FILE_NAME;
    // Never through a link, never blocking on something put in its place.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        why_ = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // A FIFO can get past the open, so the type is checked on the descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why_ = path + " is not a regular file";
        ::close(fd);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK: the lock is taken elsewhere; other errors mean locking itself failed.
        heldByAnother_ = errno == EWOULDBLOCK;
        why_ = heldByAnother_ ? "another game is using " + dir_ : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    why_.clear();
    return true;
}

}  // namespace zembra
