// The fixture levels of the game tests, as level-file records. Cells are (column, row) on a
// 7 x 7 grid of 60-unit cells unless a record says otherwise.
#pragma once

#include <string>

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

// One red car facing right at (1, 3), its spot facing right at (5, 3): a straight run along row 3.
inline std::string oneCar(int budget) { return level(budget, piece(5, 3, 0, "RED"), piece(1, 3, 0, "RED")); }

// The drawing board: the red car at (1, 1) facing right with a block at (3, 1) ahead of it, its
// spot at (5, 5) facing right (cells (5, 5) and (4, 5)); the green car at (1, 5), its spot at
// (6, 1) facing down (cells (6, 1) and (6, 0)).
inline std::string drawingBoard() {
    return level(9, piece(5, 5, 0, "RED") + ", " + piece(6, 1, 1, "GREEN"),
                 piece(1, 1, 0, "RED") + ", " + piece(1, 5, 0, "GREEN"), obstacle(3, 1, 0, 3));
}

// Two cars with separate lanes: red along row 3 to (5, 3), green along row 6 to (6, 6).
inline std::string twoCars(int budget) {
    return level(budget, piece(5, 3, 0, "RED") + ", " + piece(6, 6, 0, "GREEN"),
                 piece(1, 3, 0, "RED") + ", " + piece(1, 6, 0, "GREEN"));
}

// The red car's lane along row 3 is blocked by the green car standing across it at (3, 3).
inline std::string crashCourse() {
    return level(4, piece(5, 3, 0, "RED") + ", " + piece(6, 6, 0, "GREEN"),
                 piece(1, 3, 0, "RED") + ", " + piece(3, 3, 1, "GREEN"));
}

}  // namespace zembra::fixtures
