#include "platform/desktop/JsonFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/desktop/DesktopDirs.h"
#include "platform/headless/BoundedFile.h"
#include "runtime/services/JsonText.h"

namespace zembra {

namespace {

namespace fs = std::filesystem;

std::string errnoText(int err) { return std::strerror(err); }

// mkstemp's six characters after a temporary file's prefix.
constexpr std::size_t TEMP_SUFFIX_LENGTH = 6;

// Visits every value of a tree without recursion, so no value can be deep enough to matter.
template <typename Fn>
void forEachValue(nlohmann::json& root, Fn&& fn) {
    std::vector<nlohmann::json*> pending{&root};
    while (!pending.empty()) {
        nlohmann::json* v = pending.back();
        pending.pop_back();
        // fn runs before the children are collected, so a value it replaces contributes no stale
        // pointers. It must not resize a container whose children are already pending.
        fn(*v);
        if (v->is_structured())
            for (auto& child : *v) pending.push_back(&child);
    }
}

// A NaN or infinity has no JSON form (it would come back as null), so it is stored as null
// now, with a log line, and memory matches what a restart reads.
bool replaceNonFinite(nlohmann::json& root) {
    bool replaced = false;
    forEachValue(root, [&](nlohmann::json& v) {
        if (v.is_number_float() && !std::isfinite(v.get<double>())) {
            v = nullptr;
            replaced = true;
        }
    });
    return replaced;
}

// The parser reads every non-negative integer as unsigned; integers are kept signed whenever
// they fit, so a value reads back with the same type whether or not it went through a file.
void normaliseIntegers(nlohmann::json& root) {
    forEachValue(root, [](nlohmann::json& v) {
        if (!v.is_number_unsigned()) return;
        const auto u = v.get<std::uint64_t>();
        // 5 becomes signed, while 9223372036854775808, one above the signed maximum, stays
        // unsigned.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) v = static_cast<std::int64_t>(u);
    });
}

std::string timestampForFileName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool readWhole(const std::string& path, std::size_t cap, std::string& out, bool& missing, std::string& error) {
    const BoundedFile::Result result = BoundedFile::read(path, cap, out, error);
    missing = result == BoundedFile::Result::Missing;
    return result == BoundedFile::Result::Read;
}

bool writeAll(int fd, const std::string& text, int& err) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take only part of the text, so the loop moves on by what was accepted and
        // tries again when a signal interrupts it.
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
    // An empty path_ marks a store that lives in memory only; flush tests for it.
    if (!dir_.empty()) path_ = (fs::path(dir_) / (name_ + ".json")).string();
}

std::shared_ptr<JsonFileStore> JsonFileStore::openFile(const std::string& dir, const std::string& name,
                                                       std::shared_ptr<Log> log, std::shared_ptr<StoreRules> rules,
                                                       std::shared_ptr<FolderLock> lock) {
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
    store->rules_ = std::move(rules);
    store->lock_ = std::move(lock);
    store->load();
    return store;
}

std::shared_ptr<JsonFileStore> JsonFileStore::openInMemory(const std::string& name, std::shared_ptr<Log> log) {
    return std::shared_ptr<JsonFileStore>(new JsonFileStore({}, name, std::move(log)));
}

bool JsonFileStore::isValidName(const std::string& name) {
    // The name becomes part of a path, so separators and two dots in a row are refused: "save.v2"
    // passes, "a..b" does not.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

bool JsonFileStore::parseText(std::string_view text, nlohmann::json& values, std::string& why) {
    JsonText::Options options;
    options.signedIntegers = true;
    options.refuseDuplicateKeys = true;
    JsonText::Parsed parsed = JsonText::parse(text, options);
    if (!parsed.ok) {
        why = text.empty()          ? std::string("is not JSON (empty file)")
              : parsed.duplicateKey ? parsed.error
              : parsed.tooDeep      ? "is " + parsed.error
                                    : "is not JSON (" + parsed.error + ")";
        return false;
    }
    if (!parsed.value.is_object()) {
        why = std::string("holds JSON ") + parsed.value.type_name() + ", not an object";
        return false;
    }
    values = std::move(parsed.value);
    return true;
}

std::string JsonFileStore::backupPath() const {
    // Five is the length of ".json", which the constructor appends to every non-empty path_:
    // /d/save.json gives /d/save.bak.
    return path_.empty() ? std::string() : path_.substr(0, path_.size() - 5) + ".bak";
}

void JsonFileStore::logLine(const std::string& line) const {
    if (log_)
        log_->write(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

JsonFileStore::ReadResult JsonFileStore::readStoreFile(const std::string& path, nlohmann::json& values,
                                                       std::string& text, std::string& why) const {
    std::string error;
    bool missing = false;
    // text keeps the raw bytes as well as the parsed values, because load() needs them for the
    // backup and for comparing with a later flush.
    if (!readWhole(path, MAX_FILE_BYTES, text, missing, error)) {
        if (missing) return ReadResult::Missing;
        why = "cannot read " + path + ": " + error;
        return ReadResult::Bad;
    }
    std::string problem;
    if (!parseText(text, values, problem)) {
        why = path + " " + problem;
        return ReadResult::Bad;
    }
    return ReadResult::Read;
}

bool JsonFileStore::mayWrite() {
    if (!lock_ || lock_->held()) {
        if (toldNotHeld_) logLine("store \"" + name_ + "\": the other game has let go of " + dir_ + "; saving again");
        toldNotHeld_ = false;
        return true;
    }
    if (!toldNotHeld_)
        logLine("store \"" + name_ + "\": " + lock_->why() + "; this game saves nothing" +
                (lock_->heldByAnother() ? " until the other one ends" : ""));
    toldNotHeld_ = true;
    return false;
}

void JsonFileStore::removeUnfinishedWrites() {
    // A temporary file left by a flush that never finished is an unfinished write, never the
    // real data (the rename did not happen), so it can go: only in the data folder, only names
    // this game gives its own temporary files, only regular files.
    const std::string bak = backupPath();
    const std::vector<std::string> exact = {path_ + ".tmp", bak + ".tmp"};   // the names of earlier versions
    const std::vector<std::string> prefixes = {temporaryPrefix(path_), temporaryPrefix(bak)};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string p = entry.path().string();
        const bool ours = std::find(exact.begin(), exact.end(), p) != exact.end() ||
                          std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& pre) {
                              return p.size() == pre.size() + TEMP_SUFFIX_LENGTH && p.compare(0, pre.size(), pre) == 0;
                          });
        std::error_code kindError;
        if (!ours || !entry.is_regular_file(kindError) || entry.is_symlink(kindError)) continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError))
            logLine("store \"" + name_ + "\": removed an unfinished write " + p);
    }
}

bool JsonFileStore::readBackup(nlohmann::json& values, std::string& text, std::string& why) const {
    why.clear();
    if (readStoreFile(backupPath(), values, text, why) != ReadResult::Read) return false;
    if (rules_) {
        const std::string damage = rules_->damage(values);
        if (!damage.empty()) {
            why = backupPath() + " " + damage;
            return false;
        }
    }
    return true;
}

void JsonFileStore::load() {
    std::error_code ec;
    // Asked quietly: the folder's stores say once at start that they cannot save.
    const bool writable = !lock_ || (fs::is_directory(dir_, ec) && lock_->held());
    if (writable) removeUnfinishedWrites();

    std::string text, why, target;
    nlohmann::json values;
    ReadResult result = readStoreFile(path_, values, text, why);
    // A file that parses but is no sound store (no progress, say) is damaged like one that
    // does not parse: what it holds is kept aside, and it is read only when nothing better is.
    std::optional<nlohmann::json> damaged;
    if (result == ReadResult::Read && rules_) {
        const std::string damage = rules_->damage(values);
        if (!damage.empty()) {
            why = path_ + " " + damage;
            damaged = std::move(values);
            result = ReadResult::Bad;
        }
    }
    const std::string bak = backupPath();
    std::string bakText, bakWhy;
    nlohmann::json bakValues;
    if (result == ReadResult::Read) {
        if (rules_ && readBackup(bakValues, bakText, bakWhy) && !rules_->holdsAtLeast(values, bakValues)) {
            // Less than the last good copy: never a reason to lose what the copy holds.
            logLine("store \"" + name_ + "\": " + path_ + " holds less than its last good copy " + bak +
                    "; the copy is kept as it is and the store opens from the two joined");
            values = rules_->merge(values, bakValues, values);
        } else if (writable) {
            keepBackup(text);
        }
        values_ = std::move(values);
        readFrom_ = path_;
        if (writePath(target)) rememberOnDisk(target, text);
        readText_ = std::move(text);
        return;
    }
    if (result == ReadResult::Bad) {
        if (writable)
            moveAside(why);
        else
            logLine("store \"" + name_ + "\": " + why + "; left in place while another game holds the folder");
    }

    // A store file that is damaged, or gone while its backup is still there, is not a first run.
    if (readBackup(bakValues, bakText, bakWhy)) {
        values_ = std::move(bakValues);
        readFrom_ = bak;
        readText_ = std::move(bakText);
        logLine("store \"" + name_ + "\": " + (result == ReadResult::Missing ? path_ + " is missing; " : std::string()) +
                "starting from its last good copy " + bak);
        return;
    }
    if (!bakWhy.empty()) logLine("store \"" + name_ + "\": its backup cannot be used either: " + bakWhy);
    if (damaged) {
        values_ = std::move(*damaged);
        readFrom_ = path_;
        readText_ = std::move(text);
        logLine("store \"" + name_ + "\": with no good copy to open from, it is read as it is");
        return;
    }
    if (result == ReadResult::Bad) logLine("store \"" + name_ + "\": starting empty");
}

void JsonFileStore::keepBackup(const std::string& text) {
    // Unchanged since the last start: nothing to write (and no wear on the disk).
    std::string old, error;
    bool missing = false;
    // An unreadable or missing backup counts as different and is written anew.
    if (readWhole(backupPath(), MAX_FILE_BYTES, old, missing, error) && old == text) return;
    if (!writeAtomically(backupPath(), text, error))
        logLine("store \"" + name_ + "\": could not keep its last good copy: " + error);
}

std::string JsonFileStore::freeName(const std::string& kind) const {
    const std::string base = path_.substr(0, path_.size() - 5) + "." + kind + "-" + timestampForFileName();
    std::string target = base;
    std::error_code ec;
    // The stamp has a resolution of one second, so a second file within it gets "-1", the next
    // "-2". A dangling link also counts as a taken name.
    for (int i = 1; fs::exists(fs::symlink_status(target, ec)); ++i) target = base + "-" + std::to_string(i);
    return target;
}

bool JsonFileStore::moveAside(const std::string& why) {
    const std::string target = freeName("corrupt");
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        // A later flush would rename its new file over the unreadable one and destroy it, so flush
        // refuses while this is set.
        writeBlocked_ = true;
        logLine("store \"" + name_ + "\": " + why + "; could not move it aside (" + ec.message() +
                "), so it stays as is and this store will not be written this run");
        return false;
    }
    logLine("store \"" + name_ + "\": " + why + "; kept as " + target);
    return true;
}

std::string JsonFileStore::keepCopy(const std::string& why) {
    // A flush that writes successfully clears readText_, so a copy must be asked for before that.
    // The text cannot be empty after a good load, since an empty file does not parse.
    if (readFrom_.empty() || readText_.empty()) {
        logLine("store \"" + name_ + "\": " + why + "; there is no file as read at start-up to keep");
        return {};
    }
    std::string error;
    const std::string target = freeName("kept");
    if (!writeAtomically(target, readText_, error)) {
        logLine("store \"" + name_ + "\": " + why + "; could not keep a copy of " + readFrom_ + ": " + error);
        return {};
    }
    logLine("store \"" + name_ + "\": " + why + "; the file as read is kept as " + target);
    return target;
}

std::string JsonFileStore::storeText(const nlohmann::json& values) {
    // Compact: the store is read by the game, not by people, and indentation would make deep
    // values cost far more than they hold. The handler only guards a key that is not UTF-8
    // (values were made writable in set()).
    return values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool JsonFileStore::has(const std::string& key) const { return values_.contains(key); }

nlohmann::json JsonFileStore::get(const std::string& key) const {
    auto it = values_.find(key);
    // A missing key and a stored null both come back as null; has() tells them apart.
    return it == values_.end() ? nlohmann::json() : *it;
}

void JsonFileStore::set(const std::string& key, nlohmann::json value) {
    if (value.is_discarded()) {
        logLine("store \"" + name_ + "\": key " + key + " given no value, stored null");
        value = nullptr;
    }
    // The value is cleaned before it enters values_, so what get() returns is what a restart would
    // read.
    if (replaceNonFinite(value)) logLine("store \"" + name_ + "\": key " + key + " held NaN or infinity, stored null");
    try {
        (void)value.dump();
    } catch (const nlohmann::json::exception&) {
        // Text that is not UTF-8 cannot be written as JSON; keep what can be written.
        value = nlohmann::json::parse(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        logLine("store \"" + name_ + "\": key " + key + " held invalid UTF-8, replaced with U+FFFD");
    }
    // Has to come after the repair above, since parsing again turns non-negative integers
    // unsigned.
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

bool JsonFileStore::writePath(std::string& out) const {
    // Followed by hand, so a link whose target does not exist yet is still written through.
    fs::path p = path_;
    std::error_code ec;
    // A chain of up to 15 links resolves; a sixteenth is treated as a loop.
    for (int hops = 0; hops < 16; ++hops) {
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            out = p.string();
            return true;
        }
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return false;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return false;   // a loop of links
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
    if (!mayWrite()) return false;
    std::string target;
    if (!writePath(target)) {
        logLine("store \"" + name_ + "\": flush refused: " + path_ + " is a loop of symbolic links");
        return false;
    }
    if (!joinChangesOnDisk(target)) return false;
    if (!writePath(target)) return false;   // a damaged file moved aside takes its link along
    struct stat st {};
    if (target != path_ && ::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        logLine("store \"" + name_ + "\": flush refused: " + path_ + " links to " + target + ", " + BoundedFile::kindOf(st.st_mode) +
                ", which is written through only when it is a regular file");
        return false;
    }
    std::string text = storeText(values_);
    if (unchangedOnDisk(target, text)) return true;
    if (!writeAtomically(target, text, error)) {
        onDisk_ = {};
        logLine("store \"" + name_ + "\": " + (error.rfind("written", 0) == 0 ? error : "flush failed: " + error));
        return false;
    }
    rememberOnDisk(target, std::move(text));
    readText_.clear();
    readText_.shrink_to_fit();
    return true;
}

bool JsonFileStore::changedSinceSeen(const std::string& target) const {
    struct stat now {};
    const bool there = ::lstat(target.c_str(), &now) == 0;
    // Never seen by this run: anything there now was put there by someone else.
    if (onDisk_.size < 0 || onDisk_.path != target) return there;
    return !there || now.st_dev != onDisk_.device || now.st_ino != onDisk_.inode || now.st_size != onDisk_.size ||
           now.st_mtim.tv_sec != onDisk_.modified.tv_sec || now.st_mtim.tv_nsec != onDisk_.modified.tv_nsec;
}

std::optional<nlohmann::json> JsonFileStore::changedOnDisk() {
    std::string target;
    if (path_.empty() || !writePath(target) || !changedSinceSeen(target)) return std::nullopt;
    nlohmann::json disk;
    std::string text, why;
    if (readStoreFile(target, disk, text, why) != ReadResult::Read) return std::nullopt;   // flush deals with it
    if (rules_ && !rules_->damage(disk).empty()) return std::nullopt;
    logLine("store \"" + name_ + "\": " + target + " was changed by another game since this one saw it");
    rememberOnDisk(target, std::move(text));
    return disk;
}

bool JsonFileStore::joinChangesOnDisk(const std::string& target) {
    if (!changedSinceSeen(target)) return true;
    nlohmann::json disk;
    std::string text, why;
    ReadResult result = readStoreFile(target, disk, text, why);
    if (result == ReadResult::Missing) return true;
    if (result == ReadResult::Read && rules_) {
        const std::string damage = rules_->damage(disk);
        if (!damage.empty()) {
            why = target + " " + damage;
            result = ReadResult::Bad;
        }
    }
    if (result == ReadResult::Bad) return moveAside(why);
    nlohmann::json base = nlohmann::json::object();
    std::string ignored;
    if (onDisk_.path == target && !onDisk_.text.empty()) parseText(onDisk_.text, base, ignored);
    values_ = rules_ ? rules_->merge(base, disk, values_) : StoreRules::mergeKeys(base, disk, values_);
    logLine("store \"" + name_ + "\": " + target +
            " was changed by another game since this one saw it; what it holds is joined in before saving");
    rememberOnDisk(target, std::move(text));
    return true;
}

bool JsonFileStore::unchangedOnDisk(const std::string& target, const std::string& text) const {
    // Equal text is not enough: the file may have been changed or deleted by another program, so
    // its identity, size and modification time must match as well.
    if (onDisk_.size < 0 || onDisk_.path != target || onDisk_.text != text) return false;
    struct stat now {};
    if (::lstat(target.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) return false;
    return now.st_dev == onDisk_.device && now.st_ino == onDisk_.inode && now.st_size == onDisk_.size &&
           now.st_mtim.tv_sec == onDisk_.modified.tv_sec && now.st_mtim.tv_nsec == onDisk_.modified.tv_nsec;
}

void JsonFileStore::rememberOnDisk(const std::string& target, std::string text) {
    struct stat now {};
    // Taken after the rename, so the inode is that of the new file.
    if (::lstat(target.c_str(), &now) != 0 || !S_ISREG(now.st_mode)) {
        onDisk_ = {};
        return;
    }
    onDisk_ = {target, std::move(text), now.st_dev, now.st_ino, now.st_size, now.st_mtim};
}

bool JsonFileStore::writeAtomically(const std::string& target, const std::string& text, std::string& error) const {
    // A name of its own for every write, next to the file it replaces: two games never share
    // one, and only the file made here is ever removed.
    std::string tmp = temporaryPrefix(target) + std::string(TEMP_SUFFIX_LENGTH, 'X');
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a temporary file beside " + target + ": " + errnoText(errno);
        return false;
    }
    auto fail = [&](const std::string& what, int err) {
        error = what + ": " + errnoText(err);
        ::unlink(tmp.c_str());
        return false;
    };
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
    if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("cannot replace " + target, errno);

    // The rename is only durable once the folder entry is on disk too.
    std::string folder = fs::path(target).parent_path().string();
    if (folder.empty()) folder = ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        error = "written, but cannot open its folder to sync: " + errnoText(errno);
        return false;
    }
    // Some file systems cannot sync a folder (EINVAL); the data itself is already synced.
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        int err = errno;
        ::close(dirFd);
        error = "written, but syncing its folder failed: " + errnoText(err);
        return false;
    }
    ::close(dirFd);
    return true;
}

}  // namespace zembra
