// The board's search map: a kind per cell and an A* search over the four orthogonal neighbours.
// The board builds one per level set-up; obstacles mark their cells CELL_OBSTACLE and path
// drawing asks the search to fill the cells a fast finger skipped.
//
// Only CELL_FILLED blocks the search: obstacle cells are passable to it (path drawing stops at
// the first obstacle on the route itself). Origin and destination marks stay on the cells after
// a search and behave as free, so one map serves any number of searches.
//
// Ties: the open list is sorted with a stable sort, highest f first, and the last entry is
// taken next. Among cells of equal f the one added to the open list last is therefore expanded
// first; from a cell both of whose next steps are equally good this prefers the neighbour
// checked later (right over down over up over left). Keep the sort stable, or routes change.
#pragma once

#include <optional>
#include <vector>

#include "board/AStarCell.h"
#include "board/Cell.h"

namespace zembra {

class AStarMap {
public:
    static constexpr int CELL_FREE = 0;
    static constexpr int CELL_FILLED = 1;
    static constexpr int CELL_ORIGIN = 2;
    static constexpr int CELL_DESTINATION = 3;
    static constexpr int CELL_OBSTACLE = 4;
    static constexpr int MAX_ITERATIONS = 2000;
    // Longest route a search may build; longer ones mean a broken parent chain.
    static constexpr int MAX_ROUTE_LENGTH = 801;

    // Sides are clamped to 0..MAX_SIDE so a corrupt size cannot exhaust memory.
    static constexpr int MAX_SIDE = 256;

    // Every cell free, no parent, g = f = 0.
    AStarMap(int gridWidth, int gridHeight);
    // A copy is a map of its own: every link into the cells is rebased onto the copy's cells,
    // so a board model and its copies never share search state.
    AStarMap(const AStarMap& other);
    AStarMap& operator=(const AStarMap& other);
    AStarMap(AStarMap&&) = default;
    AStarMap& operator=(AStarMap&&) = default;

    unsigned gridWidth() const { return gridWidth_; }
    unsigned gridHeight() const { return gridHeight_; }
    bool contains(int x, int y) const;

    // nullptr for a cell outside the map.
    AStarCell* getCell(int x, int y);
    const AStarCell* getCell(int x, int y) const;
    // The kind of a cell; CELL_FILLED outside the map, which no route may enter.
    int getCellType(int x, int y) const;
    // Ignored (false) outside the map.
    bool setCell(int x, int y, int cellType);

    // Takes the two cells as origin and destination, marks their kinds, makes the origin the
    // current cell and puts it on the closed list. False, and no end points, if either lies
    // outside the map.
    bool setEndPoints(int originX, int originY, int destX, int destY);

    // Clears the search state of every cell; the closed list holds only the origin again.
    void reset();

    // The route from the destination back toward the origin, origin excluded (empty when origin
    // and destination coincide); when the destination cannot be reached it starts at the last
    // cell examined. None when no end points are set, the search gives up after MAX_ITERATIONS
    // further steps, or the route would be longer than MAX_ROUTE_LENGTH.
    std::optional<std::vector<Cell>> solve();

    const AStarCell* originCell() const { return originCell_; }
    const AStarCell* destinationCell() const { return destinationCell_; }
    const AStarCell* currentCell() const { return currentCell_; }
    const std::vector<AStarCell*>& openList() const { return openList_; }
    const std::vector<AStarCell*>& closedList() const { return closedList_; }

private:
    // One step of the search; true when it has finished (destination reached or nothing left).
    bool stepPathfinder();
    static bool listHas(const std::vector<AStarCell*>& list, const AStarCell* cell);
    // The copy's cell standing where `cell` stands in `from`'s cells.
    AStarCell* rebase(const AStarMap& from, const AStarCell* cell);

    unsigned gridWidth_ = 0;
    unsigned gridHeight_ = 0;
    std::vector<AStarCell> mapArray_;   // column-major: index x * gridHeight + y
    AStarCell* originCell_ = nullptr;
    AStarCell* destinationCell_ = nullptr;
    AStarCell* currentCell_ = nullptr;
    std::vector<AStarCell*> openList_;
    std::vector<AStarCell*> closedList_;
};

}  // namespace zembra
