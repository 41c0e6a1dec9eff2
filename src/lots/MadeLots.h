// The lots the player made or received, kept in a store of their own ("madeLots"): each as its
// code, the proven least number of moves (its budget) and the player's best result, in the order
// they were added. The store is bounded (MAX_LOTS entries) and read with care: an entry that is
// not a readable code, or repeats one, is dropped with a log line, and the store as it was read
// is copied aside before it is written over, so a newer game's entries are never lost.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/services/LocalStore.h"
#include "runtime/services/Log.h"

namespace zembra {

class MadeLots {
public:
    static constexpr const char* STORE_NAME = "madeLots";
    static constexpr const char* KEY = "lots";
    static constexpr std::size_t MAX_LOTS = 100;
    static constexpr int MAX_MOVES = 999;   // larger budgets or results are not believed

    struct Entry {
        std::string code;   // canonical: as the encoder writes it
        int budget = 0;     // proven least moves; 0 while unproven
        int best = 0;       // fewest moves a win took; 0 while unwon
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    MadeLots(std::shared_ptr<LocalStore> store, std::shared_ptr<Log> log);

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(const std::string& code) const;

    // Adds a lot by its code (any spelling the reader takes) or updates its budget when it is
    // there already. Empty on success, else why not (an unreadable code, the store full).
    std::string add(const std::string& code, int budget);
    bool remove(const std::string& code);
    // A win in `moves`: kept when it beats the best so far. False for a lot not in the store.
    bool recordWin(const std::string& code, int moves);

    bool flush();
    nlohmann::json toJson() const;

private:
    void read();
    std::optional<std::string> canonical(const std::string& code) const;
    Entry* findMutable(const std::string& code);
    void write();

    std::shared_ptr<LocalStore> store_;
    std::shared_ptr<Log> log_;
    std::vector<Entry> entries_;
    bool keptCopy_ = true;   // set false when the read dropped something
};

}  // namespace zembra
