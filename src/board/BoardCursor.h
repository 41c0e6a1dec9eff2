// The keyboard's cell cursor on the board: the cell it is on, whether the player has called it
// up, and the clip that shows it. It knows the grid it moves on and nothing of the rules: the
// board decides when it shows, which car it holds and where a held car's path puts it.
//
// It comes up with the first arrow key and goes with the next touch, keeping its cell for the next
// time; a new grid keeps the cell, pulled onto the grid when it is smaller.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/BoardGeometry.h"
#include "board/BoardKey.h"
#include "board/Cell.h"
#include "runtime/display/Clip.h"

namespace zembra {

class BoardCursor {
public:
    static constexpr const char* NAME = "cursor";

    BoardCursor();

    // The cell one arrow key leads to from `from` (the same cell for Enter and Escape).
    static Cell step(Cell from, BoardKey key);

    const std::shared_ptr<Clip>& clip() const { return clip_; }
    Cell cell() const { return cell_; }
    bool called() const { return called_; }
    // Called up: the first time on `first` (when given and on the grid), after that where it
    // was left. A touch sends it away.
    void call(std::optional<Cell> first);
    void dismiss() { called_ = false; }
    // Moves by one arrow key, staying on the grid; false when it is at the edge.
    bool move(BoardKey key);
    void moveTo(Cell at);
    void setGrid(const BoardGeometry& geometry);

    // Shows the clip where the cell is, over the board's pieces: roaming, or holding the car of
    // that colour (its shape shown with the colour aid on). Hidden when `shown` is false.
    void draw(bool shown, const std::string& heldColor, bool colourAid);

private:
    std::shared_ptr<Clip> clip_;
    BoardGeometry geometry_;
    Cell cell_{BoardGeometry::DEFAULT_GRID_SIZE / 2, BoardGeometry::DEFAULT_GRID_SIZE / 2};
    bool called_ = false;
    bool placed_ = false;
};

}  // namespace zembra
