/*
 * Converts levels between the record form and Level, and supplies the grid arithmetic the solver
 * code builds on. Colours cross the record boundary as names and are held as indices inside a
 * Level. Directions rest on facingStep: angleOfStep searches it in reverse, and bodyCell and
 * obstacleCells subtract its step so that cells trail behind the head.
 */
#include "solver/Level.h"

#include <cstdlib>

namespace zembra::levelgen {

// Returns the first car of this colour, or null when there is none. The pointer refers into the
// cars vector, so adding or removing cars can invalidate it.
const Piece* Level::carOf(int colour) const {
    for (const Piece& p : cars)
        if (p.colour == colour) return &p;
    return nullptr;
}

const Piece* Level::targetOf(int colour) const {
    for (const Piece& p : targets)
        if (p.colour == colour) return &p;
    return nullptr;
}

Level Level::fromRecord(const LevelRecord& record) {
    Level level;
    level.gridSize = record.gridXY;
    for (const PieceRecord& c : record.cars) level.cars.push_back({colourIndex(c.color), {c.posX, c.posY}, c.angle});
    for (const PieceRecord& t : record.targets) level.targets.push_back({colourIndex(t.color), {t.posX, t.posY}, t.angle});
    for (const PieceRecord& o : record.obstacles) level.obstacles.push_back({{o.posX, o.posY}, o.angle, o.type});
    return level;
}

LevelRecord Level::toRecord() const {
    LevelRecord r;
    r.hasConfig = true;
    r.gridXY = gridSize;
    for (const Piece& c : cars) r.cars.push_back({c.head.col, c.head.row, 2, c.angle, std::string(colourName(c.colour)), 0});
    for (const Piece& t : targets) r.targets.push_back({t.head.col, t.head.row, 2, t.angle, std::string(colourName(t.colour)), 0});
    // The length is worked out from the type, so a decoration is written with length 0.
    for (const Obstacle& o : obstacles) r.obstacles.push_back({o.head.col, o.head.row, obstacleLength(o.type), o.angle, "", o.type});
    return r;
}

Cell facingStep(int angle) {
    // The double modulo brings negative angles into 0 to 3: -1 % 4 is -1 in C++, then -1 + 4 = 3,
    // which faces up.
    switch (((angle % 4) + 4) % 4) {
        case 0: return {1, 0};
        case 1: return {0, 1};
        case 2: return {-1, 0};
        default: return {0, -1};
    }
}

// From (2,3) to (2,2) the step is (0,-1), which is angle 3. A zero, diagonal or longer step
// matches no facing.
int angleOfStep(Cell from, Cell to) {
    const Cell d{to.col - from.col, to.row - from.row};
    for (int a = 0; a < 4; ++a)
        if (facingStep(a) == d) return a;
    return -1;
}

Cell bodyCell(Cell head, int angle) {
    const Cell s = facingStep(angle);
    return {head.col - s.col, head.row - s.row};
}

std::vector<Cell> pieceCells(const Piece& piece) { return {piece.head, bodyCell(piece.head, piece.angle)}; }

int obstacleLength(int type) {
    switch (type) {
        case OBSTACLE_CAR: return 2;
        case OBSTACLE_TRUCK: return 3;
        case OBSTACLE_BLOCK: return 1;
        default: return 0;
    }
}

std::vector<Cell> obstacleCells(const Obstacle& obstacle) {
    std::vector<Cell> cells;
    const Cell s = facingStep(obstacle.angle);
    // A truck with its head at (4,3) and angle 1 covers (4,3), (4,2) and (4,1).
    for (int k = 0; k < obstacleLength(obstacle.type); ++k)
        cells.push_back({obstacle.head.col - s.col * k, obstacle.head.row - s.row * k});
    return cells;
}

bool isInside(int gridSize, Cell cell) {
    return cell.col >= 0 && cell.row >= 0 && cell.col < gridSize && cell.row < gridSize;
}

bool areAdjacent(Cell a, Cell b) { return std::abs(a.col - b.col) + std::abs(a.row - b.row) == 1; }

// The cast keeps the fraction: a grid of 8 gives 52.5, where integer division would give 52.
double cellSide(int gridSize) { return static_cast<double>(BOARD_UNITS) / gridSize; }

Point cellCentre(int gridSize, Cell cell) {
    const double w = cellSide(gridSize);
    return {cell.col * w + w / 2, cell.row * w + w / 2};
}

std::string_view colourName(int colour) {
    // Catches the -1 that colourIndex gives for an unknown name, so the array is not indexed out
    // of range.
    if (colour < 0 || colour >= COLOUR_COUNT) return "BLUE";
    return COLOUR_NAMES[static_cast<std::size_t>(colour)];
}

int colourIndex(std::string_view name) {
    for (int i = 0; i < COLOUR_COUNT; ++i)
        if (COLOUR_NAMES[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

}  // namespace zembra::levelgen
