/*
 * Gives levels that differ only by rotation or mirroring the same text key. For each of the eight
 * symmetries it writes the sorted blocked cells and the sorted car-and-target pairs, and keeps the
 * smallest string. Colours only match cars to targets; neither they, the list order nor which end
 * is the head enters the key.
 */
#include "solver/CanonicalForm.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace zembra::levelgen {

namespace {

// The low two bits of t choose the quarter turns and bit 2 a mirror applied afterwards. With n =
// 4, column 0, row 0 goes to column 3, row 0 for t = 1, and back to column 0 for t = 5.
Cell transform(Cell c, int n, int t) {
    const int m = n - 1;
    Cell r = c;
    switch (t & 3) {  // quarter turns
        case 1: r = {m - c.row, c.col}; break;
        case 2: r = {m - c.col, m - c.row}; break;
        case 3: r = {c.row, m - c.col}; break;
        default: break;
    }
    if (t & 4) r = {m - r.col, r.row};  // mirror
    return r;
}

int cellKey(Cell c, int n) { return c.row * n + c.col; }

std::pair<int, int> dominoKey(const Piece& p, int n, int t) {
    const int a = cellKey(transform(p.head, n, t), n);
    const int b = cellKey(transform(bodyCell(p.head, p.angle), n, t), n);
    return {std::min(a, b), std::max(a, b)};
}

}  // namespace

std::string CanonicalForm::of(const Level& level) {
    const int n = level.gridSize;
    std::string best;
    for (int t = 0; t < 8; ++t) {
        std::vector<int> blocked;
        for (const Obstacle& o : level.obstacles)
            for (const Cell& c : obstacleCells(o)) blocked.push_back(cellKey(transform(c, n, t), n));
        std::sort(blocked.begin(), blocked.end());
        std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> pairs;
        for (const Piece& car : level.cars) {
            const Piece* spot = level.targetOf(car.colour);
            // A car without a target gets -1, -1, which cannot equal a pair of cells inside the
            // grid.
            pairs.push_back({dominoKey(car, n, t), spot ? dominoKey(*spot, n, t) : std::pair{-1, -1}});
        }
        std::sort(pairs.begin(), pairs.end());
        std::string key = std::to_string(n) + "|";
        for (int b : blocked) key += std::to_string(b) + ",";
        key += "|";
        for (const auto& [car, spot] : pairs)
            key += std::to_string(car.first) + "-" + std::to_string(car.second) + ">" + std::to_string(spot.first) +
                   "-" + std::to_string(spot.second) + ";";
        // Strings compare as text, not by number, which is enough: equivalent levels produce the
        // same eight candidates and so the same minimum.
        if (best.empty() || key < best) best = key;
    }
    return best;
}

}  // namespace zembra::levelgen
