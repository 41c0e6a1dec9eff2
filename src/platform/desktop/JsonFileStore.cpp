#include "platform/desktop/JsonFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/desktop/DesktopDirs.h"

namespace zembra {

namespace {

namespace fs = std::filesystem;

std::string errnoText(int err) { return std::strerror(err); }

// A NaN or infinity has no JSON form (it would come back as null), so it is stored as null
// now, with a log line, and memory matches what a restart reads.
bool replaceNonFinite(nlohmann::json& v) {
    bool replaced = false;
    if (v.is_number_float()) {
        if (!std::isfinite(v.get<double>())) {
            v = nullptr;
            replaced = true;
        }
    } else if (v.is_structured()) {
        for (auto& child : v) replaced = replaceNonFinite(child) || replaced;
    }
    return replaced;
}

// The parser reads every non-negative integer as unsigned; integers are kept signed whenever
// they fit, so a value reads back with the same type whether or not it went through a file.
void normaliseIntegers(nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) v = static_cast<std::int64_t>(u);
    } else if (v.is_structured()) {
        for (auto& child : v) normaliseIntegers(child);
    }
}

std::string timestampForFileName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Reads the whole file; false with errno-based text on failure, ENOENT reported separately.
bool readWhole(const std::string& path, std::string& out, bool& missing, std::string& error) {
    missing = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        error = errnoText(errno);
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return false;
    }
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errnoText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool writeAll(int fd, const std::string& text, int& err) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

JsonFileStore::JsonFileStore(std::string dir, std::string name, std::shared_ptr<Log> log)
    : dir_(std::move(dir)), name_(std::move(name)), log_(std::move(log)) {
    if (!dir_.empty()) path_ = (fs::path(dir_) / (name_ + ".json")).string();
}

std::shared_ptr<JsonFileStore> JsonFileStore::openFile(const std::string& dir, const std::string& name,
                                                       std::shared_ptr<Log> log) {
    if (!isValidName(name)) {
        auto store = openInMemory(name, std::move(log));
        store->logLine("store \"" + name + "\": refused name, kept in memory only");
        return store;
    }
    if (dir.empty()) {
        auto store = openInMemory(name, std::move(log));
        store->logLine("store \"" + name + "\": no data folder, kept in memory only");
        return store;
    }
    std::shared_ptr<JsonFileStore> store(new JsonFileStore(dir, name, std::move(log)));
    store->load();
    return store;
}

std::shared_ptr<JsonFileStore> JsonFileStore::openInMemory(const std::string& name, std::shared_ptr<Log> log) {
    return std::shared_ptr<JsonFileStore>(new JsonFileStore({}, name, std::move(log)));
}

bool JsonFileStore::isValidName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

void JsonFileStore::logLine(const std::string& line) const {
    if (log_)
        log_->write(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void JsonFileStore::load() {
    // A temporary file left by a flush that never finished is an unfinished write, never the
    // real data (the rename did not happen), so it can go.
    std::error_code ec;
    const std::string tmp = path_ + ".tmp";
    if (fs::exists(tmp, ec)) {
        fs::remove(tmp, ec);
        logLine("store \"" + name_ + "\": removed an unfinished write " + tmp);
    }

    std::string text, error;
    bool missing = false;
    if (!readWhole(path_, text, missing, error)) {
        if (missing) return;   // first run: an empty store, the file comes with the first flush
        moveAside("cannot read " + path_ + ": " + error);
        return;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        moveAside(path_ + " is not JSON" + (text.empty() ? std::string(" (empty file)") : std::string()));
        return;
    }
    if (!parsed.is_object()) {
        moveAside(path_ + " holds JSON " + parsed.type_name() + ", not an object");
        return;
    }
    normaliseIntegers(parsed);
    values_ = std::move(parsed);
}

bool JsonFileStore::moveAside(const std::string& why) {
    const std::string base = path_.substr(0, path_.size() - 5) + ".corrupt-" + timestampForFileName();
    std::string target = base;
    std::error_code ec;
    for (int i = 1; fs::exists(target, ec) || fs::is_symlink(target, ec); ++i) target = base + "-" + std::to_string(i);
    fs::rename(path_, target, ec);
    if (ec) {
        writeBlocked_ = true;
        logLine("store \"" + name_ + "\": " + why + "; could not move it aside (" + ec.message() +
                "), so it stays as is and this store will not be written this run");
        return false;
    }
    logLine("store \"" + name_ + "\": " + why + "; kept as " + target + ", starting empty");
    return true;
}

bool JsonFileStore::has(const std::string& key) const { return values_.contains(key); }

nlohmann::json JsonFileStore::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

void JsonFileStore::set(const std::string& key, nlohmann::json value) {
    if (value.is_discarded()) {
        logLine("store \"" + name_ + "\": key " + key + " given no value, stored null");
        value = nullptr;
    }
    if (replaceNonFinite(value)) logLine("store \"" + name_ + "\": key " + key + " held NaN or infinity, stored null");
    try {
        (void)value.dump();
    } catch (const nlohmann::json::exception&) {
        // Text that is not UTF-8 cannot be written as JSON; keep what can be written.
        value = nlohmann::json::parse(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        logLine("store \"" + name_ + "\": key " + key + " held invalid UTF-8, replaced with U+FFFD");
    }
    normaliseIntegers(value);
    values_[key] = std::move(value);
}

void JsonFileStore::remove(const std::string& key) { values_.erase(key); }

std::vector<std::string> JsonFileStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto it = values_.begin(); it != values_.end(); ++it) out.push_back(it.key());
    return out;
}

bool JsonFileStore::flush() {
    if (path_.empty()) {
        logLine("store \"" + name_ + "\": kept in memory only, not written");
        return false;
    }
    if (writeBlocked_) {
        logLine("store \"" + name_ + "\": not written, an unreadable file is still in its place");
        return false;
    }
    std::string error;
    if (!DesktopDirs::makeDirs(dir_, &error)) {
        logLine("store \"" + name_ + "\": flush failed: " + error);
        return false;
    }
    // Values were made writable in set(); the handler only guards a key that is not UTF-8.
    return writeFile(values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

bool JsonFileStore::writeFile(const std::string& text) {
    const std::string tmp = path_ + ".tmp";
    auto fail = [&](const std::string& what, int err) {
        logLine("store \"" + name_ + "\": flush failed: " + what + ": " + errnoText(err));
        ::unlink(tmp.c_str());
        return false;
    };

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp, errno);
    int writeErr = 0;
    if (!writeAll(fd, text, writeErr)) {
        ::close(fd);
        return fail("cannot write " + tmp, writeErr);   // ENOSPC when the disk is full
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("cannot sync " + tmp, err);
    }
    if (::close(fd) != 0) return fail("cannot close " + tmp, errno);
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("cannot replace " + path_, errno);

    // The rename is only durable once the folder entry is on disk too.
    int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        logLine("store \"" + name_ + "\": written, but cannot open its folder to sync: " + errnoText(errno));
        return false;
    }
    // Some file systems cannot sync a folder (EINVAL); the data itself is already synced.
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        int err = errno;
        ::close(dirFd);
        logLine("store \"" + name_ + "\": written, but syncing its folder failed: " + errnoText(err));
        return false;
    }
    ::close(dirFd);
    return true;
}

}  // namespace zembra
