/*
 * Keeps the level catalogue and the player's progress, and answers lookups into both. Level text
 * is parsed either in one go by loadDataFromString or in two steps by parseFile and loadParsed;
 * both routes end in loadResult, which rebuilds the catalogue, numbers the levels and calls the
 * listener. Progress lives in a table of its own, filled with first-run records or replaced from
 * stored JSON, so its lists can be longer or shorter than the catalogue's. Catalogue levels are
 * looked up from 1, progress records from 0.
 */
#include "board/LevelData.h"

#include <algorithm>

#include "board/LevelFileParser.h"

namespace zembra {

using nlohmann::json;


void LevelData::setLog(std::shared_ptr<Log> log) { log_ = std::move(log); }

void LevelData::writeLog(const std::string& line) const {
    if (log_) log_->write(line);
}

void LevelData::clearCatalogue() {
    levelNames.clear();
    speeds.clear();
    levels.clear();
}

bool LevelData::loadDataFromString(const std::string& text) {
    LevelFileParser::Result parsed = LevelFileParser::parse(text, MAX_LEVELS, [this](const std::string& line) { writeLog(line); });
    return loadResult(std::move(parsed));
}

LevelData::ParsedFile LevelData::parseFile(const std::string& text) {
    ParsedFile out;
    // Being static, this has no log_ to write to, so the lines are collected in order for
    // loadParsed to replay.
    out.result = LevelFileParser::parse(text, MAX_LEVELS, [&out](const std::string& line) { out.logLines.push_back(line); });
    return out;
}

bool LevelData::loadParsed(ParsedFile parsed) {
    // Written before loadResult so that the parse's lines come ahead of anything the listener
    // logs, as they do in loadDataFromString.
    for (const std::string& line : parsed.logLines) writeLog(line);
    return loadResult(std::move(parsed.result));
}

bool LevelData::loadResult(LevelFileParser::Result parsed) {
    clearCatalogue();
    // Indexing creates an empty list for each lot, so after a failed parse the lots still exist,
    // just without levels.
    for (const std::string& lot : gameLots) levels[lot];
    if (!parsed.ok) return false;

    speeds = std::move(parsed.speeds);
    levelNames = std::move(parsed.levelNames);
    levels[LOTS_STARTING] = std::move(parsed.starting);
    // Done before the listener is called, so it sees levels that already carry their numbers.
    assignMasterLevelNums();
    if (levelDataListener) {
        const auto listener = levelDataListener;   // it may replace itself
        listener();
    }
    return true;
}

void LevelData::assignMasterLevelNums() {
    int counter = 1;
    for (const std::string& lot : gameLots) {
        // The counter runs on from lot to lot in gameLots order: if the first lot had 3 levels,
        // the second would start at 4.
        for (LevelRecord& level : levels[lot]) level.masterLevelNum = counter++;
    }
}

// Discards the present progress and sizes each lot's list to its catalogue levels, so the
// catalogue has to be loaded first. A lot without levels gets an empty list and nothing to unlock.
void LevelData::createLevelCompletedArray() {
    levelsCompleted.clear();
    for (const std::string& lot : gameLots) {
        std::vector<ProgressRecord>& records = levelsCompleted[lot];
        records.assign(levels[lot].size(), ProgressRecord{});
        if (!records.empty()) records.front().locked = false;
    }
    assignMasterLevelNums();
}

int LevelData::levelCount(const std::string& lot) const {
    const auto it = levels.find(lot);
    return it == levels.end() ? 0 : static_cast<int>(it->second.size());
}

const LevelRecord* LevelData::getLevelData(int levelNum) const {
    const auto it = levels.find(currentLotMode);
    if (it == levels.end() || levelNum < 1 || levelNum > static_cast<int>(it->second.size())) {
        writeLog("LevelData: no level " + std::to_string(levelNum) + " in lot \"" + currentLotMode + "\" (1 to " +
                 std::to_string(levelCount(currentLotMode)) + ")");
        return nullptr;
    }
    // Level 1 sits at index 0. The pointer leads into the catalogue's own vector, so it must not
    // be kept across a reload.
    return &it->second[static_cast<std::size_t>(levelNum - 1)];
}

const ProgressRecord* LevelData::findProgress(const std::string& lot, int index) const {
    const auto it = levelsCompleted.find(lot);
    if (it == levelsCompleted.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<std::size_t>(index)];
}

ProgressRecord* LevelData::findProgress(const std::string& lot, int index) {
    // Reuses the const lookup so the range checks exist once; casting const away is allowed
    // because this overload runs on a non-const object.
    return const_cast<ProgressRecord*>(static_cast<const LevelData&>(*this).findProgress(lot, index));
}

bool LevelData::getLockedState(const std::string& lot, int index) const {
    const ProgressRecord* r = findProgress(lot, index);
    // The fallback is read from a fresh ProgressRecord, so the answer for a missing record follows
    // the struct's own defaults; the getters below do the same.
    return r ? r->locked : ProgressRecord{}.locked;
}

int LevelData::getMoves(const std::string& lot, int index) const {
    const ProgressRecord* r = findProgress(lot, index);
    return r ? r->moves : ProgressRecord{}.moves;
}

int LevelData::getBestMoves(const std::string& lot, int index) const {
    const ProgressRecord* r = findProgress(lot, index);
    return r ? r->bestMoves : ProgressRecord{}.bestMoves;
}

int LevelData::getLevelStars(const std::string& lot, int index) const {
    const ProgressRecord* r = findProgress(lot, index);
    return r ? r->stars : ProgressRecord{}.stars;
}

int LevelData::getLotProgress(const std::string& lot) const {
    const auto it = levelsCompleted.find(lot);
    if (it == levelsCompleted.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [](const ProgressRecord& r) { return !r.locked; }));
}

double LevelData::getSpeed(const std::string& colour) const {
    const auto it = speeds.find(colour);
    return it == speeds.end() ? DEFAULT_SPEED : it->second;
}

json LevelData::levelsCompletedToJson() const {
    json table = json::object();
    for (const auto& [lot, records] : levelsCompleted) {
        json list = json::array();
        for (const ProgressRecord& r : records) list.push_back(r.toJson());
        table[lot] = std::move(list);
    }
    return table;
}

bool LevelData::setLevelsCompletedFromJson(const json& table) {
    if (!table.is_object()) {
        writeLog(std::string("LevelData: stored progress is a JSON ") + table.type_name() + ", not a table; kept as it was");
        return false;
    }
    // The shape of the whole table is checked before a record is read, so a refused table logs one
    // line and none about its records.
    for (const auto& [lot, list] : table.items()) {
        if (!list.is_array()) {
            writeLog("LevelData: stored progress of lot \"" + lot + "\" is not a list; kept as it was");
            return false;
        }
    }
    std::map<std::string, std::vector<ProgressRecord>> restored;
    for (const auto& [lot, list] : table.items()) {
        std::vector<ProgressRecord>& records = restored[lot];
        records.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string problem;
            // A bad record still takes its place in the list. Dropping it would shift the later
            // ones, and index i would no longer belong to level i + 1.
            records.push_back(ProgressRecord::fromJson(list[i], &problem));
            if (!problem.empty()) {
                writeLog("LevelData: stored progress \"" + lot + "\"[" + std::to_string(i) + "]: " + problem +
                         "; default used");
            }
        }
    }
    // Replaces the whole table: a lot that the stored one lacks is gone afterwards, and pointers
    // obtained from findProgress before this are no longer valid.
    levelsCompleted = std::move(restored);
    return true;
}

json LevelData::toJson() const {
    json masterNums = json::array();
    json names = json::array();
    for (const std::string& lot : gameLots) {
        // Looked up with find because this method is const, and indexing the map would insert a
        // lot that is absent.
        const auto it = levels.find(lot);
        if (it == levels.end()) continue;
        for (const LevelRecord& level : it->second) {
            masterNums.push_back(level.masterLevelNum);
            names.push_back(level.name);
        }
    }
    // The values differ in scope: levelCount covers the starting lot, masterLevelNums and names
    // run through the lots in gameLots, and lotProgress follows currentLotMode.
    return {
        {"levelCount", levelCount(LOTS_STARTING)},
        {"masterLevelNums", std::move(masterNums)},
        {"names", std::move(names)},
        {"speeds", speeds},
        {"levelsCompleted", levelsCompletedToJson()},
        {"lotProgress", getLotProgress(currentLotMode)},
        {"currentLevelNum", currentLevelNum},
        {"currentLotMode", currentLotMode},
        {"currentLevelMode", currentLevelMode},
        {"lastLevel", lastLevelData ? json(lastLevelData->name) : json(nullptr)},
        {"askValetCount", askValetCount},
        {"pauseGameStatus", pauseGameStatus},
        {"InGame", InGame},
        {"carNumberStatus", carNumberStatus},
        {"userRated", userRated},
        {"currentScreen", currentScreen},
        {"bgType", bgType},
        {"obstacleOneCount", obstacleOneCount},
        {"obstacleTwoCount", obstacleTwoCount},
        {"obstacleThreeCount", obstacleThreeCount},
    };
}

}  // namespace zembra
