// The fixture levels of the game tests, as level-file records. Cells are (column, row) on a
// 7 x 7 grid of 60-unit cells unless a record says otherwise.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace zembra::fixtures {

// One piece entry.
inline std::string piece(int x, int y, int angle, const std::string& color) {
    return "{\"posX\": " + std::to_string(x) + ", \"posY\": " + std::to_string(y) +
           ", \"gridLength\": 2, \"angle\": " + std::to_string(angle) + ", \"color\": \"" + color + "\"}";
}
inline std::string obstacle(int x, int y, int angle, int type) {
    return "{\"posX\": " + std::to_string(x) + ", \"posY\": " + std::to_string(y) +
           ", \"gridLength\": 1, \"angle\": " + std::to_string(angle) + ", \"type\": " + std::to_string(type) + "}";
}

// A level record; budget < 0 leaves "bestMoves" out.
inline std::string level(int budget, const std::string& targets, const std::string& cars,
                         const std::string& obstacles = "", int grid = 7) {
    const std::string moves = budget < 0 ? "" : "\"bestMoves\": " + std::to_string(budget) + ", ";
    return "{\"config\": {" + moves + "\"gridXY\": " + std::to_string(grid) + "}, \"targets\": [" + targets +
           "], \"cars\": [" + cars + "], \"obstacles\": [" + obstacles + "]}";
}

// The first level record of a fixture level file in tests/e2e/levels (the scenario scripts play
// the same files), with its budget set to `budget` (< 0 leaves "bestMoves" out).
inline std::string fromFile(const std::string& name, int budget) {
    std::ifstream in(std::string(ZEMBRA_SOURCE_DIR) + "/tests/e2e/levels/" + name);
    if (!in) throw std::runtime_error("no fixture level file " + name);
    nlohmann::json file = nlohmann::json::parse(in);
    nlohmann::json record = file.at("levels").begin().value();
    if (budget < 0) {
        record["config"].erase("bestMoves");
    } else {
        record["config"]["bestMoves"] = budget;
    }
    return record.dump();
}

// One red car facing right at (1, 3), its spot facing right at (5, 3): a straight run along row 3.
inline std::string oneCar(int budget) { return fromFile("one_car.js", budget); }

// The drawing board: the red car at (1, 1) facing right with a block at (3, 1) ahead of it, its
// spot at (5, 5) facing right (cells (5, 5) and (4, 5)); the green car at (1, 5), its spot at
// (6, 1) facing down (cells (6, 1) and (6, 0)).
inline std::string drawingBoard() { return fromFile("drawing.js", 9); }

// Two cars with separate lanes: red along row 3 to (5, 3), green along row 6 to (6, 6).
inline std::string twoCars(int budget) { return fromFile("budget_three.js", budget); }

// The red car's lane along row 3 is blocked by the green car standing across it at (3, 3).
inline std::string crashCourse() { return fromFile("crash.js", 4); }

}  // namespace zembra::fixtures
