// Test helpers for the level tools: a board written as text, and a replay of a solution by the
// rules of path drawing, written here from the rules themselves rather than from the solver,
// so a solver fault cannot hide behind its own checks.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "solver/Level.h"

namespace zembra::levelgen {
inline void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.col << "," << c.row << ")"; }
}  // namespace zembra::levelgen

namespace zembra::levelgen::testing {

// Rows of text, one char a cell: '.' free, '#' a one-cell block, an upper-case colour letter
// (R B G Y O P) a car's head and the same letter in lower case its body, a digit 1-6 a cell of
// the spot of colour RED..PURPLE (the first of its two cells found is the spot's head).
inline Level board(const std::vector<std::string>& rows) {
    Level level;
    level.gridSize = static_cast<int>(rows.size());
    const std::string letters = "RBGYOP";
    auto find = [&](char ch, Cell skip) {
        for (int r = 0; r < level.gridSize; ++r)
            for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c)
                if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == ch && !(Cell{c, r} == skip))
                    return Cell{c, r};
        return Cell{-1, -1};
    };
    for (int r = 0; r < level.gridSize; ++r)
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c)
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#')
                level.obstacles.push_back({{c, r}, 0, OBSTACLE_BLOCK});
    for (int colour = 0; colour < COLOUR_COUNT; ++colour) {
        const Cell head = find(letters[static_cast<std::size_t>(colour)], {-1, -1});
        if (head.col >= 0) {
            const Cell body = find(static_cast<char>(letters[static_cast<std::size_t>(colour)] + 32), {-1, -1});
            level.cars.push_back({colour, head, angleOfStep(body, head)});
        }
        const char digit = static_cast<char>('1' + colour);
        const Cell a = find(digit, {-1, -1});
        if (a.col >= 0) {
            const Cell b = find(digit, a);
            level.targets.push_back({colour, a, angleOfStep(b, a)});
        }
    }
    return level;
}

// Empty when the moves park every car by the rules, else what went wrong first.
inline std::string replayProblem(const Level& level, const std::vector<Move>& moves) {
    const int n = level.gridSize;
    std::vector<Cell> blocked;
    for (const Obstacle& o : level.obstacles)
        for (const Cell& c : obstacleCells(o)) blocked.push_back(c);
    struct CarNow {
        int colour;
        std::vector<Cell> cells;
        std::vector<Cell> spot;
        bool parked = false;
    };
    std::vector<CarNow> cars;
    for (const Piece& p : level.cars) {
        const Piece* t = level.targetOf(p.colour);
        if (!t) return "a car without a spot";
        cars.push_back({p.colour, pieceCells(p), pieceCells(*t)});
    }
    auto has = [](const std::vector<Cell>& v, Cell c) { return std::find(v.begin(), v.end(), c) != v.end(); };
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const std::string at = "move " + std::to_string(m + 1) + ": ";
        const Move& mv = moves[m];
        auto it = std::find_if(cars.begin(), cars.end(), [&](const CarNow& c) { return c.colour == mv.colour; });
        if (it == cars.end()) return at + "no car of that colour";
        if (it->parked) return at + "moves a parked car";
        const std::vector<Cell>& p = mv.path;
        if (p.size() < 2) return at + "fewer than two points";
        if (!has(it->cells, p[0])) return at + "does not start on the car";
        int entered = -1;
        for (std::size_t k = 1; k < p.size(); ++k) {
            if (!isInside(n, p[k])) return at + "leaves the grid";
            if (!areAdjacent(p[k - 1], p[k])) return at + "steps are not adjacent at point " + std::to_string(k);
            if (std::count(p.begin(), p.end(), p[k]) > 1) return at + "holds a cell twice";
            if (has(blocked, p[k])) return at + "runs into an obstacle";
            // The car's own cells may only open the path (touched on the body, through the head).
            if (has(it->cells, p[k]) && k != 1) return at + "runs back over the car itself";
            for (const CarNow& o : cars) {
                if (&o == &*it) continue;
                if (has(o.parked ? o.spot : o.cells, p[k])) return at + "runs into another car";
            }
            if (entered < 0 && has(it->spot, p[k])) {
                // Entering the spot snaps the path into both of its cells and ends it.
                if (k + 2 != p.size() || !has(it->spot, p[k + 1])) return at + "does not end with both spot cells";
                entered = static_cast<int>(k);
            }
        }
        it->parked = entered >= 0;
        it->cells = {p.back(), p[p.size() - 2]};
    }
    for (const CarNow& c : cars)
        if (!c.parked) return std::string(colourName(c.colour)) + " is not parked at the end";
    return {};
}

}  // namespace zembra::levelgen::testing
