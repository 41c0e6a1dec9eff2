/*
 * Builds the lookup tables for one grid size and answers neighbour and flood queries with bit
 * shifts. The constructor fills next_ before numbering the dominoes, because that pass walks the
 * grid through step. Both tables are indexed by cell * 4 + angle, and -1 marks a step off the
 * grid.
 */
#include "solver/BitGrid.h"

#include <algorithm>

namespace zembra::levelgen {

// Shifting a 64-bit value by 64 is undefined, so the 8 x 8 grid gets its full mask separately.
// Smaller grids subtract: 16 cells give (1 << 16) - 1 = 65535.
BitGrid::BitGrid(int gridSize)
    : n_(std::clamp(gridSize, MIN_GRID, MAX_GRID)),
      all_(n_ * n_ == 64 ? ~Mask{0} : (Mask{1} << (n_ * n_)) - 1),
      notFirstCol_(0),
      notLastCol_(0) {
    for (int i = 0; i < n_ * n_; ++i) {
        if (i % n_ != 0) notFirstCol_ |= bit(i);
        if (i % n_ != n_ - 1) notLastCol_ |= bit(i);
    }
    next_.assign(static_cast<std::size_t>(n_ * n_ * 4), -1);
    dominoByStep_.assign(static_cast<std::size_t>(n_ * n_ * 4), -1);
    for (int i = 0; i < n_ * n_; ++i) {
        const Cell c = cellAt(i);
        for (int a = 0; a < 4; ++a) {
            const Cell s = facingStep(a);
            const Cell t{c.col + s.col, c.row + s.row};
            if (isInside(n_, t)) next_[static_cast<std::size_t>(i * 4 + a)] = index(t);
        }
    }
    for (int i = 0; i < n_ * n_; ++i) {
        for (int a : {0, 1}) {  // right and down name each pair once
            const int j = step(i, a);
            if (j < 0) continue;
            const int d = static_cast<int>(dominoes_.size());
            dominoes_.push_back({i, j, bit(i) | bit(j)});
            dominoByStep_[static_cast<std::size_t>(i * 4 + a)] = d;
            // The second cell sees the pair from the opposite side: right (0) becomes left (2),
            // down (1) becomes up (3).
            dominoByStep_[static_cast<std::size_t>(j * 4 + a + 2)] = d;
        }
    }
}

Mask BitGrid::neighbours(Mask m) const {
    // The column masks stop wrapping between rows. With n = 4, cell 3 shifted by one lands on cell
    // 4, the start of the next row, and notFirstCol_ clears it.
    const Mask right = (m << 1) & notFirstCol_;
    const Mask left = (m >> 1) & notLastCol_;
    const Mask down = m << n_;
    const Mask up = m >> n_;
    return (right | left | down | up) & all_;
}

Mask BitGrid::flood(Mask seeds, Mask passable) const {
    Mask reached = 0;
    // A seed on an impassable cell still spreads to its neighbours, but is left out of the result.
    Mask frontier = neighbours(seeds) & passable;
    while (frontier) {
        reached |= frontier;
        frontier = neighbours(frontier) & passable & ~reached;
    }
    return reached | (seeds & passable);
}

int BitGrid::dominoOf(int a, int b) const {
    if (a < 0 || b < 0 || a >= n_ * n_ || b >= n_ * n_) return -1;
    for (int ang = 0; ang < 4; ++ang)
        if (step(a, ang) == b) return dominoByStep_[static_cast<std::size_t>(a * 4 + ang)];
    return -1;
}

}  // namespace zembra::levelgen
