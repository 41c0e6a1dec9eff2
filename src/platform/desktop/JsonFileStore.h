// One named local store kept as one JSON object in NAME.json. Values stay exactly as they were
// set (Booleans, integers apart from doubles, strings, null, lists, nested objects), because
// the saved state relies on their types surviving a restart. The player's progress must never
// be lost: flush replaces the file atomically (temporary file, fsync, rename, fsync folder), a
// failed flush keeps the values in memory, and a file that cannot be read is moved aside and
// kept, never overwritten.
//
// What is read is bounded: only a regular file is read (a FIFO or device never blocks the
// start), at most MAX_FILE_BYTES, nested at most JsonText::MAX_DEPTH deep. After every good
// read the file is also kept as NAME.bak, so a store that is damaged later opens from its last
// good copy rather than from nothing, and with rules (see StoreRules) a file that parses but is
// no sound store is treated as damaged, and the last good copy is never replaced by one that
// holds less. Files are written compact, so a save costs no more than the values themselves.
//
// Nothing the game did not make is touched: a flush writes a temporary file of a unique name
// next to the file it replaces and removes only that one; a store file that is a symbolic link
// stays one, and flush writes through to its target only when that is a regular file (or not
// there yet). With a folder lock, a game that does not hold the data folder reads but never
// writes; a flush that finds the file changed since this game last read or wrote it joins the
// two first (the rules' join, or key by key), so two games on one folder never drop what the
// other saved.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/desktop/FolderLock.h"
#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"
#include "runtime/services/StoreRules.h"

namespace zembra {

class JsonFileStore : public LocalStore {
public:
    // A full saved state is about 10 KB; anything far beyond it is not a store of ours.
    static constexpr std::size_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    // Reads dir/NAME.json: a missing file is an empty store; an unreadable or corrupt one is
    // logged, renamed to NAME.corrupt-YYYYMMDD-HHMMSS and the store opens from NAME.bak, or
    // empty when there is no good backup either.
    // rules judge the values (null: any object is a store); lock is the data folder's (null:
    // this store may always write).
    static std::shared_ptr<JsonFileStore> openFile(const std::string& dir, const std::string& name,
                                                   std::shared_ptr<Log> log, std::shared_ptr<StoreRules> rules = nullptr,
                                                   std::shared_ptr<FolderLock> lock = nullptr);
    // A store that lives for this run only (a name that was refused); flush reports false.
    static std::shared_ptr<JsonFileStore> openInMemory(const std::string& name, std::shared_ptr<Log> log);

    // A name usable as a file name inside the data folder: not empty, no '/', '\\', ".." or NUL.
    static bool isValidName(const std::string& name);

    // The values of a store file's text: a JSON object within the nesting limit, integers
    // signed where they fit. False with the reason otherwise.
    static bool parseText(std::string_view text, nlohmann::json& values, std::string& why);
    // The text a store's values are kept as (what parseText reads back).
    static std::string storeText(const nlohmann::json& values);

    bool has(const std::string& key) const override;
    nlohmann::json get(const std::string& key) const override;
    void set(const std::string& key, nlohmann::json value) override;
    void remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    bool flush() override;
    // Writes the file as read at start-up to NAME.kept-YYYYMMDD-HHMMSS; only before the first
    // flush, which replaces it.
    std::string keepCopy(const std::string& why) override;
    std::optional<nlohmann::json> changedOnDisk() override;

    // The start of a temporary file's name next to target; the rest is unique per write.
    static std::string temporaryPrefix(const std::string& target) { return target + ".tmp-"; }

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }   // empty for an in-memory store
    std::string backupPath() const;

private:
    enum class ReadResult { Missing, Read, Bad };

    JsonFileStore(std::string dir, std::string name, std::shared_ptr<Log> log);
    void load();
    // Unfinished writes of an earlier run in the data folder (never anywhere else).
    void removeUnfinishedWrites();
    // The backup, when it is there and sound.
    bool readBackup(nlohmann::json& values, std::string& text, std::string& why) const;
    // False while another game holds the data folder (logged once).
    bool mayWrite();
    // Joins what another game wrote to target since this game saw it into values_; false when
    // target now holds something that cannot be read and cannot be moved aside.
    bool joinChangesOnDisk(const std::string& target);
    bool changedSinceSeen(const std::string& target) const;
    ReadResult readStoreFile(const std::string& path, nlohmann::json& values, std::string& text, std::string& why) const;
    void keepBackup(const std::string& text);
    bool moveAside(const std::string& why);
    // Where a flush writes: the store file, or what it links to.
    bool writePath(std::string& out) const;
    bool writeAtomically(const std::string& target, const std::string& text, std::string& error) const;
    std::string freeName(const std::string& kind) const;
    void logLine(const std::string& line) const;

    std::string dir_;
    std::string name_;
    std::string path_;
    std::shared_ptr<Log> log_;
    std::shared_ptr<StoreRules> rules_;
    std::shared_ptr<FolderLock> lock_;
    bool toldNotHeld_ = false;
    nlohmann::json values_ = nlohmann::json::object();
    // The file the values came from at start-up (the store file or its backup) and its text,
    // kept until the first flush replaces it.
    std::string readFrom_;
    std::string readText_;
    // Set when a bad file could not be moved aside: writing now would destroy it.
    bool writeBlocked_ = false;
    // What the file the flushes write holds, as this run last read or wrote it, and how it
    // stood then: a flush of the same text to a file nobody touched since is skipped (no
    // fsync, no wear), which is most flushes of a start-up.
    struct OnDisk {
        std::string path;
        std::string text;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        timespec modified{};
    };
    bool unchangedOnDisk(const std::string& target, const std::string& text) const;
    void rememberOnDisk(const std::string& target, std::string text);
    OnDisk onDisk_;
};

}  // namespace zembra
