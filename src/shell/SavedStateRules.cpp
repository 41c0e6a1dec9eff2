#include "shell/SavedStateRules.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "board/JsonNumbers.h"
#include "board/LevelData.h"
#include "board/ProgressRecord.h"
#include "runtime/services/JsonText.h"
#include "shell/SavedState.h"

namespace zembra {

namespace {

using nlohmann::json;
using Lots = std::map<std::string, std::vector<json>>;

// The progress table in the shapes the saved state reads (lists, lots keyed by level index,
// the table as JSON text), as plain lists of records, at most `most` a lot.
Lots lotsOf(const json& stored, std::size_t most) {
    json fromText;
    const json* table = &stored;
    if (stored.is_string()) {
        JsonText::Parsed parsed = JsonText::parse(stored.get_ref<const std::string&>());
        if (parsed.ok) fromText = std::move(parsed.value);
        table = &fromText;
    }
    Lots lots;
    const auto firstRecords = [most](const json& list) {
        return std::vector<json>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), most)));
    };
    if (table->is_array()) {
        lots[LevelData::LOTS_STARTING] = firstRecords(*table);
        return lots;
    }
    if (!table->is_object()) return lots;
    for (const auto& [lot, list] : table->items()) {
        std::vector<json>& records = lots[lot];
        if (list.is_array()) {
            records = firstRecords(list);
        } else if (list.is_object()) {
            for (const auto& [key, record] : list.items()) {
                std::size_t index = 0;
                const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
                if (ec != std::errc() || end != key.data() + key.size() || index >= std::min(most, LevelData::MAX_LEVELS))
                    continue;
                if (records.size() <= index) records.resize(index + 1);
                records[index] = record;
            }
        }
    }
    return lots;
}

struct Held {
    std::size_t won = 0;
    std::size_t open = 0;
};

std::map<std::string, Held> heldOf(const json& values) {
    std::map<std::string, Held> out;
    if (!values.is_object() || !values.contains(SavedState::LEVELS_COMPLETED)) return out;
    // Records past the most levels a lot can have are never played: they count for nothing.
    for (const auto& [lot, records] : lotsOf(values.at(SavedState::LEVELS_COMPLETED), LevelData::MAX_LEVELS)) {
        Held& h = out[lot];
        for (const json& r : records) {
            if (!r.is_object()) continue;
            const ProgressRecord p = ProgressRecord::fromJson(r);
            if (p.stars > 0) ++h.won;
            if (!p.locked) ++h.open;
        }
    }
    return out;
}

std::optional<int> integerAt(const json& values, const char* key) {
    if (!values.is_object() || !values.contains(key)) return std::nullopt;
    return JsonNumbers::toInteger(values.at(key));
}

// Valets the player has had in all: those held and those spent.
long valetsEarned(const json& values) {
    return static_cast<long>(integerAt(values, SavedState::ASK_VALET_COUNT).value_or(0)) +
           integerAt(values, SavedState::VALET_USED_COUNT).value_or(0);
}

// One level from both sides: the better result (more stars; mine on a tie) and open when
// either opened it.
json joinRecord(const json& theirs, const json& mine) {
    if (!theirs.is_object()) return mine.is_null() ? theirs : mine;
    if (!mine.is_object()) return theirs;
    const ProgressRecord t = ProgressRecord::fromJson(theirs), m = ProgressRecord::fromJson(mine);
    json out = t.stars > m.stars ? theirs : mine;
    out["locked"] = t.locked && m.locked;
    return out;
}

json joinProgress(const json& theirs, const json& mine) {
    // Every record is joined, those past the last level too: what is read past is the saved
    // state's to keep, not this join's to drop.
    constexpr std::size_t ALL = static_cast<std::size_t>(-1);
    Lots t = lotsOf(theirs, ALL), m = lotsOf(mine, ALL);
    json out = json::object();
    for (auto& [lot, records] : m) {
        std::vector<json>& other = t[lot];
        const std::size_t n = std::max(records.size(), other.size());
        json list = json::array();
        for (std::size_t i = 0; i < n; ++i)
            list.push_back(joinRecord(i < other.size() ? other[i] : json(), i < records.size() ? records[i] : json()));
        out[lot] = std::move(list);
    }
    for (auto& [lot, records] : t)
        if (!out.contains(lot)) out[lot] = json(records);
    return out;
}

}  // namespace

std::string SavedStateRules::damage(const json& values) const {
    if (!values.is_object()) return "is not a table of keys";
    if (!values.contains(SavedState::LEVELS_COMPLETED)) {
        const bool anyKey = std::any_of(SavedState::writtenKeys().begin(), SavedState::writtenKeys().end(),
                                        [&](const std::string& k) { return values.contains(k); });
        return anyKey ? std::string("holds no progress (no \"") + SavedState::LEVELS_COMPLETED + "\")"
                      : std::string("holds none of the saved state's keys");
    }
    return {};
}

bool SavedStateRules::holdsAtLeast(const json& values, const json& kept) const {
    if (valetsEarned(values) < valetsEarned(kept)) return false;
    const auto have = heldOf(values);
    for (const auto& [lot, held] : heldOf(kept)) {
        const auto it = have.find(lot);
        const Held mine = it == have.end() ? Held{} : it->second;
        if (mine.won < held.won || mine.open < held.open) return false;
    }
    return true;
}

json SavedStateRules::merge(const json& base, const json& theirs, const json& mine) const {
    json out = mergeKeys(base, theirs, mine);
    if (!theirs.is_object() || !mine.is_object()) return out;
    const auto both = [&](const char* key) { return theirs.contains(key) && mine.contains(key); };

    if (both(SavedState::LEVELS_COMPLETED))
        out[SavedState::LEVELS_COMPLETED] =
            joinProgress(theirs.at(SavedState::LEVELS_COMPLETED), mine.at(SavedState::LEVELS_COMPLETED));

    // Counts: what each side added or spent since base; with no base, the larger.
    for (const char* key : {SavedState::ASK_VALET_COUNT, SavedState::VALET_USED_COUNT}) {
        const auto t = integerAt(theirs, key), m = integerAt(mine, key);
        if (!t || !m) continue;
        const auto b = integerAt(base, key);
        out[key] = b ? static_cast<long long>(*t) + *m - *b : std::max(*t, *m);
    }
    // Flags that only ever turn one way keep the turn either side made.
    for (const char* key : {SavedState::PREVIOUSLY_VIEWED, SavedState::USER_RATED,
                            SavedState::SPECIAL_VALET_1_POP_UP_SHOWN, SavedState::SPECIAL_VALET_2_POP_UP_SHOWN}) {
        if (both(key) && theirs.at(key).is_boolean() && mine.at(key).is_boolean())
            out[key] = theirs.at(key).get<bool>() || mine.at(key).get<bool>();
    }
    for (const char* key : {SavedState::SHOW_HELP, SavedState::FIRST_TIME_USER}) {
        if (both(key) && theirs.at(key).is_boolean() && mine.at(key).is_boolean())
            out[key] = theirs.at(key).get<bool>() && mine.at(key).get<bool>();
    }
    return out;
}

}  // namespace zembra
