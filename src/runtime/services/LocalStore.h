// A named, persistent set of typed keys (the saved state, the achievements, the video-offer
// cooldown, the push badge). Values are JSON so booleans, numbers, strings, lists and tables
// keep their types across launches. Changes live in memory until flush(); a failed write
// keeps the previous file intact and reports false, never throws.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zembra {

class LocalStore {
public:
    virtual ~LocalStore() = default;

    virtual bool has(const std::string& key) const = 0;
    // Null when the key is missing.
    virtual nlohmann::json get(const std::string& key) const = 0;
    virtual void set(const std::string& key, nlohmann::json value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual std::vector<std::string> keys() const = 0;
    // Writes every key; false (and a log line) when writing failed.
    virtual bool flush() = 0;
    // Keeps the store as it was read at start-up beside it, before the game writes over values
    // it could not read; why goes to the log with the place. Returns that place, empty when
    // no copy could be made (logged).
    virtual std::string keepCopy(const std::string& why) = 0;
    // The values now kept where this store lives, when someone else (another game on the same
    // data) changed them since this game last read or wrote them; nullopt when nobody did, or
    // when the store cannot tell. What is returned counts as seen: the next flush writes over
    // it, so the caller joins it into what it writes first.
    virtual std::optional<nlohmann::json> changedOnDisk() { return std::nullopt; }
};

// Opens stores by name. Opening the same name twice gives the same object, so two parts of
// the game that share a store never see each other's changes late.
class LocalStores {
public:
    virtual ~LocalStores() = default;
    virtual std::shared_ptr<LocalStore> open(const std::string& name) = 0;
};

}  // namespace zembra
