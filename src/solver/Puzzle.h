// A level reduced to what the search needs: obstacle cells, each car's start and spot as cell
// sets, on a BitGrid. Building one is also where a level is checked for being well formed
// (pieces on the grid, nothing overlapping, one car and one spot per colour); the reason a
// level is refused is returned as text for the log line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/BitGrid.h"
#include "solver/Level.h"

namespace zembra::levelgen {

inline constexpr int MAX_CARS = 6;

class Puzzle {
public:
    struct CarEntry {
        int colour = 0;
        int head = 0;       // cell index
        int angle = 0;
        int startDomino = 0;
        int spotA = 0;      // the spot's two cells
        int spotB = 0;
        Mask spot = 0;
    };

    static std::optional<Puzzle> fromLevel(const Level& level, std::string* whyNot = nullptr);

    const BitGrid& grid() const { return grid_; }
    int gridSize() const { return grid_.size(); }
    Mask obstacles() const { return obstacles_; }
    int carCount() const { return static_cast<int>(cars_.size()); }
    const CarEntry& car(int i) const { return cars_[static_cast<std::size_t>(i)]; }

private:
    explicit Puzzle(int gridSize) : grid_(gridSize) {}

    BitGrid grid_;
    Mask obstacles_ = 0;
    std::vector<CarEntry> cars_;
};

}  // namespace zembra::levelgen
