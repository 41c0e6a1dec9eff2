#include "shell/SavedState.h"

#include <algorithm>

#include "board/ColourAid.h"
#include "board/JsonNumbers.h"
#include "board/LevelData.h"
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
        LevelData::createLevelCompletedArray();
        read_ = true;
        return;
    }
    if (exists()) {
        readStored();
    } else {
        createFresh();
    }
    read_ = true;
    if (carNumbersBeforeRead_) {
        // The player flipped the switch before there was anything to read; the switch wins.
        LevelData::carNumberStatus = *carNumbersBeforeRead_;
        carNumbersBeforeRead_.reset();
    }
    // Likewise the colour aid, switched this run (the command line, a key) before the read.
    if (shell_.colourAidSwitchedTo) ColourAid::colourAidStatus = *shell_.colourAidSwitchedTo;
    writeAll(true);   // the start-up write; it also stamps the version
    settleCurrentLevel();
}

void SavedState::createFresh() {
    LevelData::createLevelCompletedArray();
    writeAll(true);
}

void SavedState::readStored() {
    if (store_->get(PREVIOUSLY_VIEWED) != json(true)) {
        logLine(std::string("saved state: \"") + PREVIOUSLY_VIEWED + "\" is " +
                (store_->has(PREVIOUSLY_VIEWED) ? "not true" : "missing") +
                " but the store holds saved keys; read as a store made before");
    }
    LevelData::levelsCompleted = readProgress(store_->get(LEVELS_COMPLETED));
    if (auto v = readInt(ASK_VALET_COUNT)) LevelData::askValetCount = *v;
    if (auto v = readBool(CAR_NUMBER_STATUS)) LevelData::carNumberStatus = *v;
    if (store_->has(COLOUR_AID_STATUS)) {
        if (auto v = readBool(COLOUR_AID_STATUS)) ColourAid::colourAidStatus = *v;
    }
    if (auto v = readBool(USER_RATED)) LevelData::userRated = *v;
    if (auto v = readBool(SHOW_HELP)) shell_.showHelp = *v;
    if (auto v = readBool(FIRST_TIME_USER)) shell_.firstTimeUser = *v;
    if (auto v = readInt(CURRENT_LEVEL_NUM)) LevelData::currentLevelNum = *v;

    const json version = store_->get(VERSION_NUM);
    if (version != json(VERSION)) {
        if (version == json(UPGRADABLE_VERSION)) {
            updateVersion();
        } else if (!version.is_string()) {
            logLine(std::string("saved state: \"") + VERSION_NUM + "\" is " + (version.is_null() ? "missing" : "not text") +
                    "; the start-up write stamps " + VERSION);
        }
    }
    if (auto v = readBool(SPECIAL_VALET_1_POP_UP_SHOWN)) QVR_Stage::specialValet1PopUpShown = *v;
    if (auto v = readBool(SPECIAL_VALET_2_POP_UP_SHOWN)) QVR_Stage::specialValet2PopUpShown = *v;
    if (auto v = readInt(VALET_USED_COUNT)) QVR_Stage::valetUsedCount = *v;
}

void SavedState::updateVersion() {
    // Only the keys that 1.0 did not know; the version itself is stamped by the start-up write.
    const auto addMissing = [this](const char* key, const json& value) {
        if (!store_->has(key)) store_->set(key, value);
    };
    addMissing(SPECIAL_VALET_1_POP_UP_SHOWN, QVR_Stage::specialValet1PopUpShown);
    addMissing(SPECIAL_VALET_2_POP_UP_SHOWN, QVR_Stage::specialValet2PopUpShown);
    addMissing(VALET_USED_COUNT, QVR_Stage::valetUsedCount);
    flush();
}

void SavedState::updateSavedState() {
    if (!store_) return;   // said once when the run found no store
    if (!read_) {
        carNumbersBeforeRead_ = LevelData::carNumberStatus;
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

void SavedState::writeAll(bool withPreviouslyViewed) {
    if (withPreviouslyViewed) store_->set(PREVIOUSLY_VIEWED, true);
    store_->set(LEVELS_COMPLETED, LevelData::levelsCompletedToJson());
    store_->set(ASK_VALET_COUNT, LevelData::askValetCount);
    store_->set(CAR_NUMBER_STATUS, LevelData::carNumberStatus);
    store_->set(COLOUR_AID_STATUS, ColourAid::colourAidStatus);
    store_->set(USER_RATED, LevelData::userRated);
    store_->set(SHOW_HELP, shell_.showHelp);
    store_->set(FIRST_TIME_USER, shell_.firstTimeUser);
    store_->set(CURRENT_LEVEL_NUM, LevelData::currentLevelNum);
    store_->set(SPECIAL_VALET_1_POP_UP_SHOWN, QVR_Stage::specialValet1PopUpShown);
    store_->set(SPECIAL_VALET_2_POP_UP_SHOWN, QVR_Stage::specialValet2PopUpShown);
    store_->set(VALET_USED_COUNT, QVR_Stage::valetUsedCount);
    store_->set(VERSION_NUM, VERSION);
    flush();
}

void SavedState::flush() {
    // In-memory values stay authoritative for the rest of the run whatever the flush says.
    if (!store_->flush()) logLine("saved state: the store could not be written; the values stay in memory");
}

void SavedState::settleCurrentLevel() {
    const int last = LevelData::levelCount(LevelData::currentLotMode);
    int& current = LevelData::currentLevelNum;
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

// The table is taken as stored wherever it can be read: every lot that holds a list, every
// record field by field. In memory the lots of the catalogue are then fitted to it: a lot that
// is missing or empty gets first-run records, a short one is padded with locked levels, a long
// one is kept whole. The store itself changes only at the next write, which then holds the
// original records unchanged, followed by the padding.
std::map<std::string, std::vector<ProgressRecord>> SavedState::readProgress(const json& stored) const {
    std::map<std::string, std::vector<ProgressRecord>> table;
    if (stored.is_object()) {
        for (const auto& [lot, list] : stored.items()) {
            if (list.is_array()) {
                table[lot] = readRecords(lot, list);
            } else {
                logLine("saved state: the progress of lot \"" + lot + "\" is not a list; it cannot be read");
            }
        }
    } else if (stored.is_array()) {
        logLine(std::string("saved state: \"") + LEVELS_COMPLETED + "\" is a bare list; read as the lot \"" +
                LevelData::LOTS_STARTING + "\"");
        table[LevelData::LOTS_STARTING] = readRecords(LevelData::LOTS_STARTING, stored);
    } else {
        logLine(std::string("saved state: \"") + LEVELS_COMPLETED + "\" is " +
                (stored.is_null() ? "missing" : "not a table") + "; first-run progress is used");
    }

    for (const std::string& lot : LevelData::gameLots) {
        const std::size_t want = LevelData::levels.contains(lot) ? LevelData::levels.at(lot).size() : 0;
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

std::vector<ProgressRecord> SavedState::readRecords(const std::string& lot, const json& list) const {
    std::vector<ProgressRecord> records;
    std::vector<std::size_t> lockUnknown;
    records.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string problem;
        records.push_back(ProgressRecord::fromJson(list[i], &problem));
        if (!problem.empty()) {
            logLine("saved state: progress \"" + lot + "\"[" + std::to_string(i) + "]: " + problem +
                    "; the first-run value is used for what cannot be read");
        }
        const json& r = list[i];
        if (!r.is_object() || !r.contains("locked") || !r["locked"].is_boolean()) lockUnknown.push_back(i);
    }
    // Levels open one after another: a record whose lock cannot be read is open when it is the
    // first or when a later level is open, so one bad record never closes progress made after it.
    for (const std::size_t i : lockUnknown) {
        const bool laterOpen = std::any_of(records.begin() + static_cast<std::ptrdiff_t>(i) + 1, records.end(),
                                           [](const ProgressRecord& r) { return !r.locked; });
        records[i].locked = !(i == 0 || laterOpen);
    }
    return records;
}

}  // namespace zembra
