// The move record and the valet. Every touch-down on a car opens an entry, every drive adds its
// path and start time, and a won level's record goes to the diagnostic log in exactly the form
// of a level's "solutions", so a played solution can be pasted into the level file. The valet
// request lives here too; the replay of the stored solution joins it.
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "board/GridMC.h"
#include "shell/GameContext.h"

namespace zembra {

namespace {

// The shortest decimal text that reads back as the same number: 30, 26.25, 3.2.
std::string shortestNumber(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";   // no "-0"
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void GridMC::onAskValet(Event*) {
    if (valetInProgress) return;
    stillValetBlink();
    advTimer.stop();
}

void GridMC::openMoveRecordEntry(const std::string& color) {
    if (currentValetMove < 0) currentValetMove = 0;
    if (static_cast<std::size_t>(currentValetMove) < moveRecordPath.size()) {
        moveRecordPath.resize(static_cast<std::size_t>(currentValetMove));
    }
    moveRecordPath.push_back({color, {}, std::nullopt});
    currentValetMove = static_cast<int>(moveRecordPath.size());
}

void GridMC::recordMove(const std::vector<Point>& path) {
    if (moveRecordPath.empty()) {
        logLine("board: a drive without a touch-down entry is left out of the move record");
        return;
    }
    MoveRecordEntry& entry = moveRecordPath.back();
    entry.paths.push_back(createObjString(path));
    // Whole milliseconds since the level started, as the clock of a device counts them.
    const double ms = std::floor(context_.clock.now()) - std::floor(timeElapsed);
    entry.time = ms / 1000.0;
}

void GridMC::writeMoveRecord() const { logLine(createRecordString(moveRecordPath)); }

std::string GridMC::createObjString(const std::vector<Point>& path) {
    std::string text;
    for (const Point& p : path) {
        if (!text.empty()) text += ',';
        text += "{\"x\":" + shortestNumber(p.x) + ",\"y\":" + shortestNumber(p.y) + "}";
    }
    return text;
}

std::string GridMC::createRecordString(const std::vector<MoveRecordEntry>& pathData) {
    std::string text = "{\"solutions\":[";
    bool first = true;
    for (const MoveRecordEntry& entry : pathData) {
        if (!first) text += ',';
        first = false;
        text += "{\"colorData\":" + nlohmann::json(entry.color).dump() + ",\"pathData\":[";
        bool firstPath = true;
        for (const std::string& path : entry.paths) {
            if (path.empty()) continue;
            if (!firstPath) text += ',';
            firstPath = false;
            text += path;
        }
        text += ']';
        if (entry.time) text += ",\"timeData\":" + nlohmann::json(shortestNumber(*entry.time)).dump();
        text += '}';
    }
    text += "]}";
    return text;
}

}  // namespace zembra
