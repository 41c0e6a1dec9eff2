#include "shell/SavedState.h"

#include <algorithm>
#include <charconv>

#include "board/ColourAid.h"
#include "board/JsonNumbers.h"
#include "board/LevelData.h"
#include "runtime/services/JsonText.h"
#include "shell/QVR_Stage.h"

namespace zembra {

using nlohmann::json;

const std::vector<std::string>& SavedState::writtenKeys() {
    static const std::vector<std::string> keys = {
        LEVELS_COMPLETED,         ASK_VALET_COUNT,          CAR_NUMBER_STATUS, COLOUR_AID_STATUS, USER_RATED,
        SHOW_HELP,                FIRST_TIME_USER,          CURRENT_LEVEL_NUM, SPECIAL_VALET_1_POP_UP_SHOWN,
        SPECIAL_VALET_2_POP_UP_SHOWN, VALET_USED_COUNT,     VERSION_NUM,
    };
    return keys;
}

SavedState::SavedState(QVR_Stage& shell, std::shared_ptr<LocalStore> store, std::shared_ptr<Log> log)
    : shell_(shell), store_(std::move(store)), log_(std::move(log)) {}

void SavedState::logLine(const std::string& line) const {
    if (log_) log_->write(line);
}

bool SavedState::exists() const {
    if (store_->has(PREVIOUSLY_VIEWED)) return true;
    return std::any_of(writtenKeys().begin(), writtenKeys().end(), [this](const std::string& k) { return store_->has(k); });
}

void SavedState::initSavedState() {
    if (read_) {
        logLine("saved state: already read this run; a second read is ignored");
        return;
    }
    if (!store_) {
        logLine("saved state: there is no store; progress lives in memory for this run only");
        shell_.levelData.createLevelCompletedArray();
        read_ = true;
        return;
    }
    for (const std::string& key : writtenKeys())
        if (store_->has(key)) base_[key] = store_->get(key);
    if (exists()) {
        readStored();
    } else {
        createFresh();
    }
    read_ = true;
    if (carNumbersBeforeRead_) {
        // The player flipped the switch before there was anything to read; the switch wins.
        shell_.levelData.carNumberStatus = *carNumbersBeforeRead_;
        carNumbersBeforeRead_.reset();
    }
    // Likewise the colour aid, switched this run (the command line, a key) before the read.
    if (shell_.colourAidSwitchedTo) shell_.flags.colourAidStatus = *shell_.colourAidSwitchedTo;
    writeAll(true);   // the start-up write; it also stamps the version
    settleCurrentLevel();
}

void SavedState::createFresh() {
    shell_.levelData.createLevelCompletedArray();
    writeAll(true);
}

void SavedState::readStored() {
    if (store_->get(PREVIOUSLY_VIEWED) != json(true)) {
        logLine(std::string("saved state: \"") + PREVIOUSLY_VIEWED + "\" is " +
                (store_->has(PREVIOUSLY_VIEWED) ? "not true" : "missing") +
                " but the store holds saved keys; read as a store made before");
    }
    shell_.levelData.levelsCompleted = readProgress(store_->get(LEVELS_COMPLETED));
    if (auto v = readInt(ASK_VALET_COUNT)) shell_.levelData.askValetCount = *v;
    if (auto v = readBool(CAR_NUMBER_STATUS)) shell_.levelData.carNumberStatus = *v;
    if (store_->has(COLOUR_AID_STATUS)) {
        if (auto v = readBool(COLOUR_AID_STATUS)) shell_.flags.colourAidStatus = *v;
    }
    if (auto v = readBool(USER_RATED)) shell_.levelData.userRated = *v;
    if (auto v = readBool(SHOW_HELP)) shell_.showHelp = *v;
    if (auto v = readBool(FIRST_TIME_USER)) shell_.firstTimeUser = *v;
    if (auto v = readInt(CURRENT_LEVEL_NUM)) shell_.levelData.currentLevelNum = *v;

    const json version = store_->get(VERSION_NUM);
    if (version != json(VERSION)) {
        if (version == json(UPGRADABLE_VERSION)) {
            updateVersion();
        } else if (!version.is_string()) {
            logLine(std::string("saved state: \"") + VERSION_NUM + "\" is " + (version.is_null() ? "missing" : "not text") +
                    "; the start-up write stamps " + VERSION);
        }
    }
    if (auto v = readBool(SPECIAL_VALET_1_POP_UP_SHOWN)) shell_.flags.specialValet1PopUpShown = *v;
    if (auto v = readBool(SPECIAL_VALET_2_POP_UP_SHOWN)) shell_.flags.specialValet2PopUpShown = *v;
    if (auto v = readInt(VALET_USED_COUNT)) shell_.flags.valetUsedCount = *v;
}

void SavedState::updateVersion() {
    // Only the keys that 1.0 did not know; the version itself is stamped by the start-up write.
    const auto addMissing = [this](const char* key, const json& value) {
        if (!store_->has(key)) store_->set(key, value);
    };
    addMissing(SPECIAL_VALET_1_POP_UP_SHOWN, shell_.flags.specialValet1PopUpShown);
    addMissing(SPECIAL_VALET_2_POP_UP_SHOWN, shell_.flags.specialValet2PopUpShown);
    addMissing(VALET_USED_COUNT, shell_.flags.valetUsedCount);
    flush();
}

void SavedState::updateSavedState() {
    if (!store_) return;   // said once when the run found no store
    if (!read_) {
        carNumbersBeforeRead_ = shell_.levelData.carNumberStatus;
        logLine("saved state: a write before the store was read is refused, so stored progress is kept; "
                "the car-number and colour-aid settings are applied again after the read");
        return;
    }
    if (!store_->has(PREVIOUSLY_VIEWED)) {
        logLine("saved state: the store has lost \"previouslyViewed\"; nothing written until the next start-up");
        return;
    }
    writeAll(false);
}

json SavedState::memoryValues() const {
    return {
        {LEVELS_COMPLETED, shell_.levelData.levelsCompletedToJson()},
        {ASK_VALET_COUNT, shell_.levelData.askValetCount},
        {CAR_NUMBER_STATUS, shell_.levelData.carNumberStatus},
        {COLOUR_AID_STATUS, shell_.flags.colourAidStatus},
        {USER_RATED, shell_.levelData.userRated},
        {SHOW_HELP, shell_.showHelp},
        {FIRST_TIME_USER, shell_.firstTimeUser},
        {CURRENT_LEVEL_NUM, shell_.levelData.currentLevelNum},
        {SPECIAL_VALET_1_POP_UP_SHOWN, shell_.flags.specialValet1PopUpShown},
        {SPECIAL_VALET_2_POP_UP_SHOWN, shell_.flags.specialValet2PopUpShown},
        {VALET_USED_COUNT, shell_.flags.valetUsedCount},
        {VERSION_NUM, VERSION},
    };
}

void SavedState::joinOtherGame() {
    const std::optional<json> disk = store_->changedOnDisk();
    if (!disk) return;
    const json joined = rules_.merge(base_, *disk, memoryValues());
    // Only what another game can add to: the settings and the current level stay this game's.
    if (joined.contains(LEVELS_COMPLETED)) shell_.levelData.levelsCompleted = readProgress(joined.at(LEVELS_COMPLETED));
    const auto number = [&](const char* key, int& into) {
        if (auto v = joined.contains(key) ? JsonNumbers::toInteger(joined.at(key)) : std::nullopt) into = *v;
    };
    const auto flag = [&](const char* key, bool& into) {
        if (joined.contains(key) && joined.at(key).is_boolean()) into = joined.at(key).get<bool>();
    };
    number(ASK_VALET_COUNT, shell_.levelData.askValetCount);
    number(VALET_USED_COUNT, shell_.flags.valetUsedCount);
    flag(USER_RATED, shell_.levelData.userRated);
    flag(SPECIAL_VALET_1_POP_UP_SHOWN, shell_.flags.specialValet1PopUpShown);
    flag(SPECIAL_VALET_2_POP_UP_SHOWN, shell_.flags.specialValet2PopUpShown);
    flag(SHOW_HELP, shell_.showHelp);
    flag(FIRST_TIME_USER, shell_.firstTimeUser);
    base_ = *disk;
    logLine("saved state: another game saved to the store since this one saw it; its progress and valets are joined in");
}

void SavedState::writeAll(bool withPreviouslyViewed) {
    joinOtherGame();
    if (withPreviouslyViewed) store_->set(PREVIOUSLY_VIEWED, true);
    const json values = memoryValues();
    for (const auto& [key, value] : values.items()) store_->set(key, value);
    if (flush()) base_ = values;
}

bool SavedState::flush() {
    // In-memory values stay authoritative for the rest of the run whatever the flush says.
    if (store_->flush()) return true;
    logLine("saved state: the store could not be written; the values stay in memory");
    return false;
}

void SavedState::settleCurrentLevel() {
    const int last = shell_.levelData.levelCount(shell_.levelData.currentLotMode);
    int& current = shell_.levelData.currentLevelNum;
    if (current == 0) {
        current = 1;
    } else if (current < 0) {
        logLine("saved state: current level " + std::to_string(current) + " is below 1; level 1 instead");
        current = 1;
    } else if (last > 0 && current > last) {
        logLine("saved state: current level " + std::to_string(current) + " is beyond the last level (" +
                std::to_string(last) + "); the last level instead");
        current = last;
    }
}

std::optional<bool> SavedState::readBool(const char* key) const {
    const json v = store_->get(key);
    if (v.is_boolean()) return v.get<bool>();
    logLine(std::string("saved state: \"") + key + "\" is " + (v.is_null() ? "missing" : "not true or false") +
            "; its first-run value is used");
    return std::nullopt;
}

std::optional<int> SavedState::readInt(const char* key) const {
    const json v = store_->get(key);
    if (auto n = JsonNumbers::toInteger(v)) {
        if (!v.is_number()) {
            logLine(std::string("saved state: \"") + key + "\" holds its number as text; read as " + std::to_string(*n));
        }
        return n;
    }
    logLine(std::string("saved state: \"") + key + "\" is " + (v.is_null() ? "missing" : "not a whole number") +
            "; its first-run value is used");
    return std::nullopt;
}

// The table is taken as stored wherever it can be read: every lot that holds a list (or an
// object of records keyed "0", "1", ...), every record field by field, and a table saved as JSON
// text. In memory the lots of the catalogue are then fitted to it: a lot that is missing or empty
// gets first-run records, a short one is padded with locked levels, a long one is kept up to the
// most levels a lot can have (MAX_LEVELS). Whatever cannot be read as progress is never just written over:
// the store keeps the file as it was read before the start-up write replaces it.
std::map<std::string, std::vector<ProgressRecord>> SavedState::readProgress(const json& storedValue) const {
    std::map<std::string, std::vector<ProgressRecord>> table;
    std::vector<std::string> unread;   // what could not be read, for the copy's log line

    json fromText;
    const json* stored = &storedValue;
    if (storedValue.is_string()) {
        JsonText::Parsed parsed = JsonText::parse(storedValue.get_ref<const std::string&>());
        if (parsed.ok && (parsed.value.is_object() || parsed.value.is_array())) {
            logLine(std::string("saved state: \"") + LEVELS_COMPLETED + "\" holds its table as JSON text; read from it");
            fromText = std::move(parsed.value);
            stored = &fromText;
        }
    }

    if (stored->is_object()) {
        for (const auto& [lot, list] : stored->items()) {
            std::vector<ProgressRecord> records;
            if (list.is_array()) {
                records = readRecords(lot, list, unread);
            } else if (const std::optional<json> indexed = byIndex(list)) {
                logLine("saved state: the progress of lot \"" + lot + "\" is an object keyed by level index; read in that order");
                records = readRecords(lot, *indexed, unread);
            } else {
                logLine("saved state: the progress of lot \"" + lot + "\" is not a list; it cannot be read");
                unread.push_back("the progress of lot \"" + lot + "\"");
                continue;
            }
            table[lot] = std::move(records);
        }
    } else if (stored->is_array()) {
        logLine(std::string("saved state: \"") + LEVELS_COMPLETED + "\" is a bare list; read as the lot \"" +
                LevelData::LOTS_STARTING + "\"");
        table[LevelData::LOTS_STARTING] = readRecords(LevelData::LOTS_STARTING, *stored, unread);
    } else {
        logLine(std::string("saved state: \"") + LEVELS_COMPLETED + "\" is " +
                (stored->is_null() ? "missing" : "not a table") + "; first-run progress is used");
        if (!stored->is_null()) unread.push_back(std::string("\"") + LEVELS_COMPLETED + "\"");
    }

    if (!unread.empty()) {
        std::string what = unread.front();
        if (unread.size() > 1) what += " and " + std::to_string(unread.size() - 1) + " more";
        const std::string where = store_->keepCopy("saved state: " + what + " could not be read as progress");
        if (where.empty()) logLine("saved state: no copy of the unread progress could be kept");
    }

    for (const std::string& lot : shell_.levelData.gameLots) {
        const std::size_t want = shell_.levelData.levels.contains(lot) ? shell_.levelData.levels.at(lot).size() : 0;
        std::vector<ProgressRecord>& records = table[lot];
        if (records.empty()) {
            records.assign(want, ProgressRecord{});
            if (!records.empty()) records.front().locked = false;
        } else if (records.size() < want) {
            logLine("saved state: lot \"" + lot + "\" has " + std::to_string(records.size()) + " records for " +
                    std::to_string(want) + " levels; the rest start locked");
            records.resize(want, ProgressRecord{});
        }
    }
    return table;
}

std::optional<json> SavedState::byIndex(const json& lot) {
    // {"0": {...}, "1": {...}}: the records plainly, only keyed. Every key must be an index
    // below the most levels a lot can have; gaps are records that were never written.
    if (!lot.is_object() || lot.empty()) return std::nullopt;
    std::map<std::size_t, const json*> ordered;
    for (const auto& [key, record] : lot.items()) {
        std::size_t index = 0;
        const char* end = key.data() + key.size();
        const auto [ptr, ec] = std::from_chars(key.data(), end, index);
        if (key.empty() || ec != std::errc() || ptr != end || index >= LevelData::MAX_LEVELS) return std::nullopt;
        ordered[index] = &record;
    }
    json list = json::array();
    for (const auto& [index, record] : ordered) {
        while (list.size() < index) list.push_back(nullptr);
        list.push_back(*record);
    }
    return list;
}

std::vector<ProgressRecord> SavedState::readRecords(const std::string& lot, const json& list,
                                                    std::vector<std::string>& unread) const {
    // One line per bad record for the first few; a store of thousands of them gets a count.
    static constexpr std::size_t LOGGED_PROBLEMS = 10;
    // Records beyond the most levels a lot can have could never be played: they are dropped.
    const std::size_t kept = std::min(list.size(), LevelData::MAX_LEVELS);
    if (list.size() > kept) {
        logLine("saved state: lot \"" + lot + "\" has " + std::to_string(list.size()) + " records; only the first " +
                std::to_string(kept) + " can ever be played and are kept");
        unread.push_back(std::to_string(list.size() - kept) + " records of lot \"" + lot + "\" beyond the last level");
    }
    std::vector<ProgressRecord> records;
    std::vector<bool> lockKnown;
    records.reserve(kept);
    lockKnown.reserve(kept);
    std::size_t problems = 0, notRecords = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        const json& r = list[i];
        std::string problem;
        records.push_back(ProgressRecord::fromJson(r, &problem));
        if (!r.is_object() && !r.is_null()) ++notRecords;
        if (!problem.empty() && problems++ < LOGGED_PROBLEMS) {
            logLine("saved state: progress \"" + lot + "\"[" + std::to_string(i) + "]: " + problem +
                    "; the first-run value is used for what cannot be read");
        }
        const auto locked = r.is_object() ? r.find("locked") : r.end();
        lockKnown.push_back(r.is_object() && locked != r.end() && locked->is_boolean());
    }
    if (problems > LOGGED_PROBLEMS) {
        logLine("saved state: progress \"" + lot + "\": " + std::to_string(problems - LOGGED_PROBLEMS) +
                " more records with problems of the same kind");
    }
    if (notRecords > 0) unread.push_back(std::to_string(notRecords) + " entries of lot \"" + lot + "\" that are not records");
    // Levels open one after another: a record whose lock cannot be read is open when it is the
    // first or when a later level is open, so one bad record never closes progress made after it.
    // One pass from the end knows for every record whether a later one is open.
    bool laterOpen = false;
    for (std::size_t i = records.size(); i-- > 0;) {
        if (!lockKnown[i]) records[i].locked = !(i == 0 || laterOpen);
        laterOpen = laterOpen || !records[i].locked;
    }
    return records;
}

}  // namespace zembra
