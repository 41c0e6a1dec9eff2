// A cell of the board grid: integer (column, row) counted from 0 at the top-left corner. Cells
// outside the grid are legal values (a finger left of the board gives column -1); whoever
// indexes a grid with one checks the range first.
#pragma once

#include <ostream>

namespace zembra {

struct Cell {
    int x = 0;   // column
    int y = 0;   // row
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Readable failure messages in tests and log lines: "(3, 2)".
inline std::ostream& operator<<(std::ostream& os, const Cell& c) {
    return os << '(' << c.x << ", " << c.y << ')';
}

}  // namespace zembra
