// An n x n grid (n <= 8) as 64-bit cell sets, one bit per cell at row * n + col. The solver
// floods, blocks and compares whole boards with a handful of shifts, which is what makes
// searching thousands of candidate levels affordable. It also numbers the grid's "dominoes",
// the unordered pairs of adjacent cells a car or spot can cover.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "solver/Level.h"

namespace zembra::levelgen {

using Mask = std::uint64_t;

class BitGrid {
public:
    // Sizes outside MIN_GRID..MAX_GRID are clamped; callers check sizes before they get here.
    explicit BitGrid(int gridSize);

    int size() const { return n_; }
    int cellCount() const { return n_ * n_; }
    Mask all() const { return all_; }
    int index(Cell c) const { return c.row * n_ + c.col; }
    Cell cellAt(int idx) const { return {idx % n_, idx / n_}; }
    static Mask bit(int idx) { return Mask{1} << idx; }
    Mask bitOf(Cell c) const { return isInside(n_, c) ? bit(index(c)) : 0; }
    // The cell one step from idx in direction angle (0 right, 1 down, 2 left, 3 up), or -1.
    int step(int idx, int angle) const { return next_[static_cast<std::size_t>(idx * 4 + angle)]; }

    // Cells orthogonally next to any cell of m (m itself only where two of its cells touch).
    Mask neighbours(Mask m) const;
    // Cells of passable connected to the seeds through passable cells.
    Mask flood(Mask seeds, Mask passable) const;

    int dominoCount() const { return static_cast<int>(dominoes_.size()); }
    Mask dominoMask(int d) const { return dominoes_[static_cast<std::size_t>(d)].mask; }
    std::pair<int, int> dominoCells(int d) const {
        const Domino& x = dominoes_[static_cast<std::size_t>(d)];
        return {x.a, x.b};
    }
    // The domino covering cells a and b, or -1 when they are not adjacent.
    int dominoOf(int a, int b) const;

private:
    struct Domino {
        int a;
        int b;
        Mask mask;
    };
    int n_;
    Mask all_;
    Mask notFirstCol_;
    Mask notLastCol_;
    std::vector<int> next_;
    std::vector<Domino> dominoes_;
    std::vector<int> dominoByStep_;  // cell * 4 + angle -> domino
};

inline int popCount(Mask m) { return __builtin_popcountll(m); }
inline int lowestBit(Mask m) { return __builtin_ctzll(m); }

}  // namespace zembra::levelgen
