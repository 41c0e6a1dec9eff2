// The offline achievement table as the "zm_achievements" store keeps it: a list of twelve, place
// 0 an empty text, place i a pair [constant's name, earned flag]. Reading it never loses a flag
// that says earned, whatever shape the stored value has taken:
//   - entries that are missing read as not earned; the table is written back whole;
//   - an entry's name decides its place (a known name wins over where it stands, an unknown or
//     missing name leaves the entry at its position); two entries of one name are earned if
//     either is;
//   - a flag may be a bool, a number (not 0 = earned) or a text ("true", "1", "false", "0", "");
//     an entry may also be the bare flag, or an object {"ID_…": flag};
//   - the table may be a list, an object keyed by names or by places ("1" … "11"), or either as
//     JSON text;
//   - what still cannot be read (a flag that is an object, a table that is a number …) counts as
//     not earned and is reported as unreadable, so the caller keeps a copy of the store first.
// Reading only ever gives flags; a flag that went back to false in the file is set again by the
// saved progress that proves it (AchievementsClass::restoreEarned), never by the table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/AchievementNames.h"

namespace zembra {

class OfflineTable {
public:
    using Flags = std::array<bool, AchievementNames::TABLE_SIZE>;   // place 0 always false

    struct Read {
        Flags earned{};
        // Something held a value that could not be read: keep a copy before writing over it.
        bool unreadable = false;
        // The stored value is not the table as it would be written: write it back.
        bool reshaped = false;
        // One line per problem, for the log (at most a few, then a count).
        std::vector<std::string> problems;
    };

    static Read read(const nlohmann::json& stored);
    // The table as it is stored.
    static nlohmann::json toJson(const Flags& earned);
    // A flag in any of the shapes above; empty when it is none of them.
    static std::optional<bool> readFlag(const nlohmann::json& value);
};

}  // namespace zembra
