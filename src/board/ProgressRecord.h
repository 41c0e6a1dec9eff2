// The player's progress on one level: whether it can be chosen, the moves left at the last win,
// the budget recorded with the stars, and the stars. The saved state keeps the whole table of
// these as JSON with the keys "locked", "moves", "best_moves" and "stars".
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace zembra {

struct ProgressRecord {
    bool locked = true;
    int moves = 1;
    int bestMoves = 1;
    int stars = 0;

    nlohmann::json toJson() const;
    // Keys that are missing or of the wrong kind keep their defaults; when problem is given it
    // receives a description of the first such key (empty when all were fine). Numbers held in
    // strings ("3") are read as numbers.
    static ProgressRecord fromJson(const nlohmann::json& j, std::string* problem = nullptr);

    friend bool operator==(const ProgressRecord&, const ProgressRecord&) = default;
};

// So `json j = record;` and `j.get<ProgressRecord>()` work; the latter is as lenient as fromJson.
inline void to_json(nlohmann::json& j, const ProgressRecord& r) { j = r.toJson(); }
inline void from_json(const nlohmann::json& j, ProgressRecord& r) { r = ProgressRecord::fromJson(j); }

}  // namespace zembra
