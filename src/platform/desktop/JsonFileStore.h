// One named local store kept as one JSON object in NAME.json. Values stay exactly as they were
// set (Booleans, integers apart from doubles, strings, null, lists, nested objects), because
// the saved state relies on their types surviving a restart. The player's progress must never
// be lost: flush replaces the file atomically (temporary file, fsync, rename, fsync folder), a
// failed flush keeps the values in memory, and a file that cannot be read is moved aside and
// kept, never overwritten.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class JsonFileStore : public LocalStore {
public:
    // Reads dir/NAME.json: a missing file is an empty store; an unreadable or corrupt one is
    // logged, renamed to NAME.corrupt-YYYYMMDD-HHMMSS and the store opens empty.
    static std::shared_ptr<JsonFileStore> openFile(const std::string& dir, const std::string& name,
                                                   std::shared_ptr<Log> log);
    // A store that lives for this run only (a name that was refused); flush reports false.
    static std::shared_ptr<JsonFileStore> openInMemory(const std::string& name, std::shared_ptr<Log> log);

    // A name usable as a file name inside the data folder: not empty, no '/', '\\', ".." or NUL.
    static bool isValidName(const std::string& name);

    bool has(const std::string& key) const override;
    nlohmann::json get(const std::string& key) const override;
    void set(const std::string& key, nlohmann::json value) override;
    void remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    bool flush() override;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }   // empty for an in-memory store

private:
    JsonFileStore(std::string dir, std::string name, std::shared_ptr<Log> log);
    void load();
    bool moveAside(const std::string& why);
    bool writeFile(const std::string& text);
    void logLine(const std::string& line) const;

    std::string dir_;
    std::string name_;
    std::string path_;
    std::shared_ptr<Log> log_;
    nlohmann::json values_ = nlohmann::json::object();
    // Set when a bad file could not be moved aside: writing now would destroy it.
    bool writeBlocked_ = false;
};

}  // namespace zembra
