/*
 * Writes timestamped single-line entries to a log file, and to stderr when there is no file or
 * echo is on. The constructor prepares the folder, rotates an old log and opens the file; if a
 * step fails, file_ stays unopened and write uses stderr. write may close the file later, so
 * mutex_ guards file_ and echo_ as well as keeping entries from mixing.
 */
#include "platform/desktop/FileLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/desktop/DesktopDirs.h"

namespace zembra {

namespace {

std::string timestampNow() {
    using namespace std::chrono;
    // One reading serves both parts, so seconds and milliseconds agree: 1700000000123 ms gives
    // ".123".
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    ::localtime_r(&secs, &local);
    char buf[40];
    std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(buf + n, sizeof buf - n, ".%03ld", ms);
    return buf;
}

// One entry is one line: embedded line breaks would make the file ambiguous to read back.
std::string oneLine(const std::string& line) {
    // Breaks at the end are removed and each one inside becomes a space, so "a\r\nb\n" turns into
    // "a", two spaces and "b".
    std::string out = line;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

}  // namespace

FileLog::FileLog(const std::string& stateDir, bool echoToStderr) : echo_(echoToStderr) {
    if (stateDir.empty()) return;
    std::string error;
    if (!DesktopDirs::makeDirs(stateDir, &error)) {
        std::fprintf(stderr, "zembra: log goes to stderr only: %s\n", error.c_str());
        return;
    }
    namespace fs = std::filesystem;
    const fs::path path = fs::path(stateDir) / FILE_NAME;
    // Must come before fopen: a file renamed while open would go on receiving the new entries
    // under its old-log name.
    rotateIfLarge(path.string());
    // "a" keeps earlier entries, and "e" closes the file in any program the game starts.
    file_ = std::fopen(path.c_str(), "ae");
    if (!file_) {
        std::fprintf(stderr, "zembra: log goes to stderr only: cannot open %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return;
    }
    path_ = path.string();
}

void FileLog::rotateIfLarge(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing file sets ec and is left alone. The rename replaces an earlier ".1", so one old
    // log is kept at most.
    if (!ec && size > static_cast<std::uintmax_t>(ROTATE_BYTES)) std::filesystem::rename(path, path + ".1", ec);
}

FileLog::~FileLog() {
    if (file_) std::fclose(file_);
}

void FileLog::write(const std::string& line) {
    // Built before the lock is taken, which keeps the locked part down to the output.
    const std::string entry = timestampNow() + " " + oneLine(line) + "\n";
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_) {
        // Flushed per line so the log still holds the last words of a crash.
        if (std::fputs(entry.c_str(), file_) < 0 || std::fflush(file_) != 0) {
            std::fprintf(stderr, "zembra: log file write failed (%s); stderr only from now\n", std::strerror(errno));
            std::fclose(file_);
            file_ = nullptr;
            // With file_ now null, the entry that failed still reaches stderr below, as do all
            // later ones.
            echo_ = true;
        }
    }
    if (echo_ || !file_) std::fputs(entry.c_str(), stderr);
}

}  // namespace zembra
