/*
 * Opens a path once and makes every check on that descriptor, so the file that was checked is the
 * file that gets read. The path runs from open through fstat to a read loop, and each failure
 * after the open leaves through one lambda that closes the descriptor and empties the output.
 */
#include "platform/headless/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace zembra {

const char* BoundedFile::kindOf(unsigned int mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string BoundedFile::sizeText(std::size_t bytes) {
    constexpr std::size_t MIB = 1024 * 1024;
    // Only whole multiples are shown in MiB: 4194304 gives "4 MiB", 1536 gives "1536 bytes" and 0
    // gives "0 bytes".
    return bytes % MIB == 0 && bytes > 0 ? std::to_string(bytes / MIB) + " MiB" : std::to_string(bytes) + " bytes";
}

BoundedFile::Result BoundedFile::read(const std::string& path, std::size_t cap, std::string& out, std::string& error) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because later library calls may change errno.
        const int err = errno;
        error = std::strerror(err);
        return err == ENOENT ? Result::Missing : Result::Refused;
    }
    const auto refuse = [&](std::string why) {
        error = std::move(why);
        out.clear();
        ::close(fd);
        return Result::Refused;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(std::string(kindOf(st.st_mode)) + ", not a regular file");
    const std::string tooLarge = "larger than " + sizeText(cap);
    // Checked before the reserve, so an oversized file costs no memory; exactly cap bytes still
    // passes.
    if (static_cast<std::uint64_t>(st.st_size) > cap) return refuse(tooLarge);
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(std::string("read failed: ") + std::strerror(errno));
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        if (out.size() > cap) return refuse(tooLarge);   // it grew while being read
    }
    ::close(fd);
    return Result::Read;
}

}  // namespace zembra
