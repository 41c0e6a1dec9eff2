// The level catalogue and the values the game shares about levels: the levels of the one lot
// "starting" in play order (at most 140, each with its master level number), the speeds of the
// car colours, the player's progress record per level, the current level, the valet stock and the
// play flags. One per run, held in the run's RunState: screens, the board and the saved state read
// and write these fields directly through it, and two runs never see each other's.
//
// The catalogue is built once per run from the level file, before any level starts; the progress
// table is replaced whole by the saved state (it is not resized to the catalogue), so every
// lookup checks its range and answers with the first-run default when there is no record.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelFileParser.h"
#include "board/LevelRecord.h"
#include "board/ProgressRecord.h"
#include "runtime/display/Geometry.h"
#include "runtime/services/Log.h"

namespace zembra {

class LevelData {
public:
    static constexpr const char* LOTS_STARTING = "starting";
    static constexpr std::size_t MAX_LEVELS = 140;
    static constexpr double DEFAULT_SPEED = 2;
    static constexpr const char* LEVEL_FILE = "levelDataJSON_NEW.js";

    // Catalogue.
    std::vector<std::string> gameLots{LOTS_STARTING};
    std::map<std::string, std::vector<LevelRecord>> levels;
    std::map<std::string, double> speeds;
    std::vector<std::string> levelNames;   // every name of the file, in play order
    std::map<std::string, std::vector<ProgressRecord>> levelsCompleted;
    // Called once the catalogue is built (the shell restores the saved state from it).
    std::function<void()> levelDataListener;

    // Shared values.
    int currentLevelNum = 1;
    std::string currentLotMode = LOTS_STARTING;
    std::string currentLevelMode = LOTS_STARTING;
    std::optional<LevelRecord> lastLevelData;
    int askValetCount = 15;
    bool pauseGameStatus = false;
    bool InGame = false;
    bool carNumberStatus = false;
    bool userRated = false;
    std::string currentScreen = "GameModeScreen";
    int bgType = 1;
    int obstacleOneCount = 0;
    int obstacleTwoCount = 0;
    int obstacleThreeCount = 0;

    // Where bad data is reported; without a log the lines are dropped. The shell reads the file
    // (its reader reports a failed read) and hands the text to loadDataFromString.
    void setLog(std::shared_ptr<Log> log);
    // A line in the diagnostic log, for the board's parts too.
    void writeLog(const std::string& line) const;

    // Rebuilds the catalogue from the text and calls levelDataListener. Text that is not a JSON
    // object empties the catalogue, logs one line, skips the listener and returns false.
    bool loadDataFromString(const std::string& text);

    // The parse of loadDataFromString on its own, with the lines it would log kept for the
    // catalogue to write: it touches no catalogue, so it may run on a reading thread.
    struct ParsedFile {
        LevelFileParser::Result result;
        std::vector<std::string> logLines;
    };
    static ParsedFile parseFile(const std::string& text);
    // loadDataFromString with the parse done: logs the parse's lines, then as that.
    bool loadParsed(ParsedFile parsed);

    // First-run progress: one record per catalogue level of every lot, only the first unlocked.
    void createLevelCompletedArray();

    // The 1-based level of the current lot; nullptr (logged) outside 1..levelCount().
    const LevelRecord* getLevelData(int levelNum) const;
    int levelCount(const std::string& lot) const;

    // The fields of the progress record at 0-based index; the first-run default (locked, moves
    // 1, best moves 1, no stars) where there is no record.
    bool getLockedState(const std::string& lot, int index) const;
    int getMoves(const std::string& lot, int index) const;
    int getBestMoves(const std::string& lot, int index) const;
    int getLevelStars(const std::string& lot, int index) const;
    // How many records of the lot are unlocked, won or not.
    int getLotProgress(const std::string& lot) const;
    // The record to change, or nullptr where there is none.
    ProgressRecord* findProgress(const std::string& lot, int index);
    const ProgressRecord* findProgress(const std::string& lot, int index) const;

    // The speed of a colour's cars; DEFAULT_SPEED for a colour the file does not list.
    double getSpeed(const std::string& colour) const;

    // The progress table as the saved state stores it: {"starting": [{"locked": ...}, ...]}.
    nlohmann::json levelsCompletedToJson() const;
    // Takes a stored table as it is. Anything that is not an object of lists is refused (false,
    // logged, table unchanged); a bad record is logged and replaced by the first-run default.
    bool setLevelsCompletedFromJson(const nlohmann::json& table);

    // The catalogue and shared values for the scenario runner's state.
    nlohmann::json toJson() const;

private:
    void assignMasterLevelNums();
    void clearCatalogue();
    bool loadResult(LevelFileParser::Result parsed);

    std::shared_ptr<Log> log_;
};

}  // namespace zembra
