// One level as the generator and solver see it: the grid size, the pieces, the budget and the
// solution that the valet replays. Cells are (column, row) from the top-left; a piece's angle
// gives the way it faces (0 right, 1 down, 2 left, 3 up) and its body trails behind the head.
// Colours are indices into COLOUR_NAMES so a level can be permuted and compared cheaply.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/CarColors.h"
#include "board/LevelRecord.h"

#include "runtime/display/Geometry.h"

namespace zembra::levelgen {

inline constexpr int BOARD_UNITS = 420;
inline constexpr int REFERENCE_CELL = 60;  // piece art is drawn for 60-unit cells
inline constexpr int MIN_GRID = 4;
inline constexpr int MAX_GRID = 8;          // the solver packs a board into 64 bits
// The game's colours, in car-number order.
inline constexpr int COLOUR_COUNT = static_cast<int>(CarColors::ALL.size());
inline constexpr const auto& COLOUR_NAMES = CarColors::ALL;

inline constexpr int OBSTACLE_CAR = 1;         // two cells
inline constexpr int OBSTACLE_TRUCK = 2;       // three cells
inline constexpr int OBSTACLE_BLOCK = 3;       // one cell
inline constexpr int OBSTACLE_DECORATION = 4;  // shown, occupies nothing

struct Cell {
    int col = 0;
    int row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A car or a parking spot: two cells, head first.
struct Piece {
    int colour = 0;
    Cell head;
    int angle = 0;
};

struct Obstacle {
    Cell head;
    int angle = 0;
    int type = OBSTACLE_CAR;
};

// One drawn path: the touched cell of the car first, then every cell the finger crossed.
struct Move {
    int colour = 0;
    std::vector<Cell> path;
};

struct Level {
    int gridSize = 7;
    std::vector<Piece> cars;
    std::vector<Piece> targets;
    std::vector<Obstacle> obstacles;
    int bestMoves = 0;
    std::vector<Move> solution;
    std::vector<int> startMs;  // when each solution move starts, ms after the level starts

    const Piece* carOf(int colour) const;
    const Piece* targetOf(int colour) const;

    // The pieces of a game's level record (budget and solution are left out), and back.
    static Level fromRecord(const LevelRecord& record);
    LevelRecord toRecord() const;
};

// The unit step a piece facing `angle` drives along; its body lies one step the other way.
Cell facingStep(int angle);
// The angle of a unit step, or -1 when the step is not one orthogonal cell.
int angleOfStep(Cell from, Cell to);
Cell bodyCell(Cell head, int angle);
std::vector<Cell> pieceCells(const Piece& piece);
// Cells an obstacle type covers: 2, 3, 1, and none for decorations and unknown types.
int obstacleLength(int type);
std::vector<Cell> obstacleCells(const Obstacle& obstacle);
bool isInside(int gridSize, Cell cell);
bool areAdjacent(Cell a, Cell b);

double cellSide(int gridSize);
Point cellCentre(int gridSize, Cell cell);

std::string_view colourName(int colour);
// -1 for a name that is not one of COLOUR_NAMES (matched exactly, as the game does).
int colourIndex(std::string_view name);

}  // namespace zembra::levelgen
