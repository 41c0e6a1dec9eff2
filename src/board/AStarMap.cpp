/*
 * Runs an A* search over cell records held in one flat vector, with all links between cells kept
 * as raw pointers into it. After construction only assignment replaces the cells, and a copy moves
 * its pointers onto its own records. setEndPoints has to succeed before solve, which clears the
 * search state, repeats stepPathfinder until it reports an end, then follows parentCell back from
 * the last closed cell. Cell kinds survive a reset, so walls and obstacles stay set between
 * searches.
 */
#include "board/AStarMap.h"

#include <algorithm>
#include <cstdlib>

namespace zembra {

namespace {
unsigned clampSide(int side) {
    return static_cast<unsigned>(std::clamp(side, 0, AStarMap::MAX_SIDE));
}
}  // namespace

AStarMap::AStarMap(int gridWidth, int gridHeight)
    : gridWidth_(clampSide(gridWidth)), gridHeight_(clampSide(gridHeight)) {
    // Columns lie one after another: on a map 3 wide and 4 high, cell (2, 1) is at 2 * 4 + 1 = 9.
    // A side clamped to 0 leaves no cells, and every lookup then gives null.
    mapArray_.resize(static_cast<std::size_t>(gridWidth_) * gridHeight_);
    for (unsigned x = 0; x < gridWidth_; ++x) {
        for (unsigned y = 0; y < gridHeight_; ++y) {
            AStarCell& c = mapArray_[x * gridHeight_ + y];
            c.x = static_cast<int>(x);
            c.y = static_cast<int>(y);
        }
    }
}

AStarMap::AStarMap(const AStarMap& other) { *this = other; }

AStarMap& AStarMap::operator=(const AStarMap& other) {
    if (this == &other) return *this;
    gridWidth_ = other.gridWidth_;
    gridHeight_ = other.gridHeight_;
    mapArray_ = other.mapArray_;
    // The copied records still point into the other map, so each parent is moved over; mapArray_
    // must be copied first, as rebase addresses into it.
    for (AStarCell& c : mapArray_) c.parentCell = rebase(other, c.parentCell);
    originCell_ = rebase(other, other.originCell_);
    destinationCell_ = rebase(other, other.destinationCell_);
    currentCell_ = rebase(other, other.currentCell_);
    openList_.clear();
    closedList_.clear();
    for (const AStarCell* c : other.openList_) openList_.push_back(rebase(other, c));
    for (const AStarCell* c : other.closedList_) closedList_.push_back(rebase(other, c));
    return *this;
}

AStarCell* AStarMap::rebase(const AStarMap& from, const AStarCell* cell) {
    if (!cell) return nullptr;
    // The cell must belong to from: its distance from the first record is its index, the same in
    // both vectors.
    return &mapArray_[static_cast<std::size_t>(cell - from.mapArray_.data())];
}

bool AStarMap::contains(int x, int y) const {
    return x >= 0 && y >= 0 && static_cast<unsigned>(x) < gridWidth_ && static_cast<unsigned>(y) < gridHeight_;
}

AStarCell* AStarMap::getCell(int x, int y) {
    if (!contains(x, y)) return nullptr;
    return &mapArray_[static_cast<unsigned>(x) * gridHeight_ + static_cast<unsigned>(y)];
}

const AStarCell* AStarMap::getCell(int x, int y) const {
    return const_cast<AStarMap*>(this)->getCell(x, y);
}

int AStarMap::getCellType(int x, int y) const {
    const AStarCell* c = getCell(x, y);
    return c ? c->cellType : CELL_FILLED;
}

bool AStarMap::setCell(int x, int y, int cellType) {
    AStarCell* c = getCell(x, y);
    if (!c) return false;
    c->cellType = cellType;
    return true;
}

bool AStarMap::setEndPoints(int originX, int originY, int destX, int destY) {
    AStarCell* origin = getCell(originX, originY);
    AStarCell* dest = getCell(destX, destY);
    if (!origin || !dest) {
        originCell_ = destinationCell_ = currentCell_ = nullptr;
        return false;
    }
    originCell_ = origin;
    destinationCell_ = dest;
    originCell_->cellType = CELL_ORIGIN;
    destinationCell_->cellType = CELL_DESTINATION;
    currentCell_ = originCell_;
    closedList_.push_back(originCell_);
    return true;
}

void AStarMap::reset() {
    for (AStarCell& c : mapArray_) {
        c.parentCell = nullptr;
        c.g = 0;
        c.f = 0;
    }
    openList_.clear();
    closedList_.clear();
    if (originCell_) closedList_.push_back(originCell_);
    currentCell_ = originCell_;
}

bool AStarMap::listHas(const std::vector<AStarCell*>& list, const AStarCell* cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

bool AStarMap::stepPathfinder() {
    AStarCell* current = currentCell_;
    if (current == destinationCell_) {
        closedList_.push_back(current);
        return true;
    }
    openList_.push_back(current);

    // Left, up, down, right: this order, with the stable sort below, fixes the tie rule.
    const Cell offsets[4] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    AStarCell* neighbours[4];
    int count = 0;
    for (const Cell& d : offsets) {
        AStarCell* n = getCell(current->x + d.x, current->y + d.y);
        if (!n || n->cellType == CELL_FILLED || listHas(closedList_, n)) continue;
        neighbours[count++] = n;
    }

    for (int i = 0; i < count; ++i) {
        AStarCell* n = neighbours[i];
        const int g = current->g + 1;
        // City-block distance, never more than the true number of steps left. From (0, 0) to (2,
        // 0), the right neighbour gets f = 1 + 1 = 2 and the lower one 1 + 3 = 4, so the right one
        // goes next.
        const int h = std::abs(n->x - destinationCell_->x) + std::abs(n->y - destinationCell_->y);
        if (!listHas(openList_, n)) {
            n->f = g + h;
            n->parentCell = current;
            n->g = g;
            openList_.push_back(n);
        } else if (current->parentCell && n->g < current->parentCell->g) {
            // A cheaper way into the current cell through an open neighbour.
            current->parentCell = n;
            current->g = n->g + 1;
            current->f = n->g + h;
        }
    }

    closedList_.push_back(current);
    // The current cell must leave the open list before the next one is chosen, or it could be
    // picked again.
    if (auto it = std::find(openList_.begin(), openList_.end(), current); it != openList_.end()) openList_.erase(it);

    std::stable_sort(openList_.begin(), openList_.end(),
                     [](const AStarCell* a, const AStarCell* b) { return a->f > b->f; });

    // Nothing is left to try: current stays last on the closed list, so solve builds its route
    // from there.
    if (openList_.empty()) return true;
    currentCell_ = openList_.back();
    openList_.pop_back();
    return false;
}

std::optional<std::vector<Cell>> AStarMap::solve() {
    if (!originCell_ || !destinationCell_) return std::nullopt;
    reset();

    if (!stepPathfinder()) {
        // "before" counts the further steps already taken when this one starts.
        for (int before = 0;; ++before) {
            const bool finished = stepPathfinder();
            // Tested after the step, so a search that ends on the step with before = 2001 is still
            // refused.
            if (before > MAX_ITERATIONS) return std::nullopt;
            if (finished) break;
        }
    }

    std::vector<Cell> route;
    // An origin walled in on all sides also gives an empty route, since it is then the last closed
    // cell.
    for (const AStarCell* c = closedList_.back(); c && c != originCell_; c = c->parentCell) {
        if (static_cast<int>(route.size()) >= MAX_ROUTE_LENGTH) return std::nullopt;
        route.push_back({c->x, c->y});
    }
    return route;
}

}  // namespace zembra
