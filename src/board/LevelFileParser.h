// Turns the text of the level file into checked level records. Hand-edited data is expected:
// numbers may come as strings, and a bad piece entry, solution record or speed is dropped with a
// log line naming the level and the entry, so one typo costs one piece, not the game. A level
// that cannot be won as it ends up (no cars, a car without its spot, pieces on one cell) is
// skipped with a log line. Only text that is not a JSON object (or nests deeper than the
// reading limit) yields nothing at all.
//
// The lot and order rules live here too: a level belongs to the lot "starting" when its name
// contains that word in any case, and plays in the order of the name's third "_" field, compared
// as a number.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelRecord.h"

namespace zembra {

class LevelFileParser {
public:
    using LogFn = std::function<void(const std::string& line)>;

    static constexpr int MAX_GRID_XY = 20;   // larger boards cannot be played on a phone
    // A drive lasts one second per path point over the speed; the longest path there can be
    // (every cell of the largest grid) must end within ten minutes, so slower speeds fall back
    // to the default.
    static constexpr double MAX_DRIVE_SECONDS = 600;
    static constexpr double MIN_SPEED = MAX_GRID_XY * MAX_GRID_XY / MAX_DRIVE_SECONDS;

    struct Result {
        bool ok = false;                          // the text was a JSON object
        std::map<std::string, double> speeds;     // colour name -> speed, at least MIN_SPEED
        std::vector<std::string> levelNames;      // every level name of the file, in play order
        std::vector<LevelRecord> starting;        // the lot's records in play order, at most `cap`
    };

    // Quick reads plain levels straight into records and only the others as trees; Careful
    // reads every level as a tree. Both give the same result and the same lines.
    enum class Reading { Quick, Careful };

    // Parses the whole file; master level numbers are left for the catalogue to assign.
    static Result parse(std::string_view text, std::size_t cap, const LogFn& log, Reading reading = Reading::Quick);

    // One level record; none when the value is not an object.
    static std::optional<LevelRecord> parseLevel(const std::string& name, const nlohmann::json& value,
                                                 const LogFn& log);

    // The third "_"-separated field as a decimal integer; 0 when there is none or it is not one.
    static long long orderNumber(std::string_view name);
    static bool isStartingLevel(std::string_view name);

private:
    static void parseConfig(LevelRecord& level, const nlohmann::json& config, const LogFn& log);
    static void parsePieces(LevelRecord& level, const nlohmann::json& value, const char* listName,
                            std::vector<PieceRecord>& out, const LogFn& log);
    static std::optional<PieceRecord> parsePiece(const LevelRecord& level, const nlohmann::json& entry,
                                                 bool obstacle, std::string& problem);
    static void parseSolutions(LevelRecord& level, const nlohmann::json& value, const LogFn& log);
    static std::optional<SolutionRecord> parseSolution(const LevelRecord& level, const nlohmann::json& entry,
                                                       std::string& problem);
};

}  // namespace zembra
