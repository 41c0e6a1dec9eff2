/*
 * Checks the grid path search of AStarMap through its public calls: mark cells, set two end
 * points, solve, then read the route and the open and closed lists. Most searches go through
 * search(), which sets the end points before solving, because a map without them has no route to
 * give. A route is listed from the destination back and leaves the origin out, so its size is the
 * number of steps. An empty route (both ends the same cell) differs from no route, which is
 * nullopt.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/AStarMap.h"

namespace zembra {
namespace {

// No route prints "none" while an empty route prints "", so a failed search cannot pass for a
// search from a cell to itself.
std::string show(const std::optional<std::vector<Cell>>& route) {
    if (!route) return "none";
    std::ostringstream os;
    for (const Cell& c : *route) os << c;
    return os.str();
}

// Whether the route runs from the destination back to a neighbour of the origin in unit steps.
bool isConnectedRoute(const std::vector<Cell>& route, Cell origin, Cell dest) {
    if (route.empty()) return origin == dest;
    if (!(route.front() == dest)) return false;
    const auto adjacent = [](Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; };
    for (std::size_t i = 1; i < route.size(); ++i) {
        if (!adjacent(route[i - 1], route[i])) return false;
    }
    // The origin is not in the route, so the last listed cell must touch it: from (3, 3) to (4, 4)
    // the route (4, 4)(4, 3) ends one step from (3, 3).
    return adjacent(route.back(), origin);
}

// Uses EXPECT_TRUE because the ASSERT macros need a function that returns void; if the end points
// are refused, solve() still runs and the caller judges its result.
std::optional<std::vector<Cell>> search(AStarMap& map, Cell from, Cell to) {
    EXPECT_TRUE(map.setEndPoints(from.x, from.y, to.x, to.y)) << from << " -> " << to;
    return map.solve();
}

TEST(AStarMap, NewMapIsAllFreeWithEmptyLists) {
    AStarMap map(5, 3);
    EXPECT_EQ(map.gridWidth(), 5u);
    EXPECT_EQ(map.gridHeight(), 3u);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 3; ++y) {
            const AStarCell* c = map.getCell(x, y);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->cellType, AStarMap::CELL_FREE);
            EXPECT_EQ(c->x, x);
            EXPECT_EQ(c->y, y);
            EXPECT_EQ(c->parentCell, nullptr);
        }
    }
    EXPECT_TRUE(map.openList().empty());
    EXPECT_TRUE(map.closedList().empty());
    // Off the map, getCell() gives null and setCell() gives false, but getCellType() answers
    // CELL_FILLED, so the outside reads as wall.
    EXPECT_EQ(map.getCell(5, 0), nullptr);
    EXPECT_EQ(map.getCell(0, -1), nullptr);
    EXPECT_FALSE(map.setCell(-1, 0, AStarMap::CELL_FILLED));
    EXPECT_EQ(map.getCellType(9, 9), AStarMap::CELL_FILLED);
}

TEST(AStarMap, RoutesOnAnOpenGridRunFromTheDestinationBackAndAreShortest) {
    struct Case { const char* what; Cell from, to; std::string want; };
    for (const Case& c : {
             Case{"straight right", {0, 0}, {3, 0}, "(3, 0)(2, 0)(1, 0)"},
             Case{"straight left", {3, 0}, {0, 0}, "(0, 0)(1, 0)(2, 0)"},
             Case{"one diagonal step goes horizontal first", {3, 3}, {4, 4}, "(4, 4)(4, 3)"},
             Case{"neighbour", {2, 2}, {2, 3}, "(2, 3)"},
             Case{"same cell", {1, 1}, {1, 1}, ""},
         }) {
        AStarMap map(7, 7);
        EXPECT_EQ(show(search(map, c.from, c.to)), c.want) << c.what;
    }
}

TEST(AStarMap, EveryRouteOnAnOpenGridIsConnectedAndAsLongAsTheManhattanDistance) {
    AStarMap map(8, 8);   // one map for all searches: solve() resets itself
    // 3 origin columns, 4 origin rows and 64 destinations make 768 searches on the same map, so
    // anything left over from one search would show up in a later one.
    for (int fx = 0; fx < 8; fx += 3) {
        for (int fy = 0; fy < 8; fy += 2) {
            for (int tx = 0; tx < 8; ++tx) {
                for (int ty = 0; ty < 8; ++ty) {
                    const Cell from{fx, fy}, to{tx, ty};
                    const auto route = search(map, from, to);
                    ASSERT_TRUE(route) << from << " -> " << to;
                    EXPECT_EQ(static_cast<int>(route->size()), std::abs(tx - fx) + std::abs(ty - fy)) << from << " -> " << to;
                    EXPECT_TRUE(isConnectedRoute(*route, from, to)) << from << " -> " << to << ": " << show(route);
                }
            }
        }
    }
}

TEST(AStarMap, ObstacleCellsArePassableAndFilledCellsAreRoutedAround) {
    AStarMap withObstacle(7, 7);
    withObstacle.setCell(2, 0, AStarMap::CELL_OBSTACLE);
    EXPECT_EQ(show(search(withObstacle, {0, 0}, {4, 0})), "(4, 0)(3, 0)(2, 0)(1, 0)");

    AStarMap walled(7, 7);
    // The wall covers rows 0 and 1 of column 2, so the shortest way round passes (2, 2): 2 down, 4
    // across and 2 up make 8 steps, against 4 without it.
    walled.setCell(2, 0, AStarMap::CELL_FILLED);
    walled.setCell(2, 1, AStarMap::CELL_FILLED);
    const auto route = search(walled, {0, 0}, {4, 0});
    ASSERT_TRUE(route);
    EXPECT_TRUE(isConnectedRoute(*route, {0, 0}, {4, 0})) << show(route);
    EXPECT_EQ(route->size(), 8u) << show(route);   // down two rows, across, back up
    for (const Cell& c : *route) EXPECT_NE(walled.getCellType(c.x, c.y), AStarMap::CELL_FILLED) << show(route);
}

TEST(AStarMap, AnEnclosedDestinationGivesARouteFromTheLastCellExamined) {
    AStarMap map(7, 7);
    // These are the four side neighbours of (5, 3). The search still returns a route, to the cell
    // that went on the closed list last, so a caller must compare route.front() with its
    // destination to know whether it was reached.
    for (const Cell& wall : {Cell{4, 3}, Cell{6, 3}, Cell{5, 2}, Cell{5, 4}}) map.setCell(wall.x, wall.y, AStarMap::CELL_FILLED);
    const auto route = search(map, {0, 0}, {5, 3});
    ASSERT_TRUE(route);
    ASSERT_FALSE(route->empty());
    const AStarCell* last = map.closedList().back();
    EXPECT_EQ(route->front(), (Cell{last->x, last->y}));
    EXPECT_NE(route->front(), (Cell{5, 3}));
    EXPECT_TRUE(isConnectedRoute(*route, {0, 0}, route->front())) << show(route);
}

TEST(AStarMap, ASearchGivesUpAfterTheIterationCap) {
    // The destination is walled off, so the search expands every reachable cell once, one step
    // each: a region of 2002 cells finishes in MAX_ITERATIONS + 2 steps, one more cell is too many.
    struct Case { int reachable; bool wantRoute; };
    for (const Case& c : {Case{AStarMap::MAX_ITERATIONS + 2, true}, Case{AStarMap::MAX_ITERATIONS + 3, false}}) {
        AStarMap map(94, 22);
        for (int y = 0; y < 22; ++y) {
            map.setCell(91, y, AStarMap::CELL_FILLED);
            map.setCell(92, y, AStarMap::CELL_FILLED);
        }
        // Columns 0 to 90 over 22 rows give 91 * 22 = 2002 reachable cells; opening (91, 0) makes
        // 2003. Column 92 stays filled, so the destination in column 93 is cut off in both cases.
        // The grid size is tied to MAX_ITERATIONS and has to change with it.
        if (c.reachable > 91 * 22) map.setCell(91, 0, AStarMap::CELL_FREE);
        const auto route = search(map, {0, 0}, {93, 0});
        EXPECT_EQ(route.has_value(), c.wantRoute) << c.reachable << " reachable cells";
    }
}

TEST(AStarMap, RoutesLongerThanTheCapAreRefused) {
    // A winding one-cell corridor: the route to its k-th cell is k cells long.
    const int side = 40;
    // Even rows are fully open, run alternately rightwards and leftwards, and each odd row has one
    // cell joining them: index 39 is (39, 0), 40 is (39, 1), 41 is (39, 2). That makes 20 * 40 +
    // 20 = 820 cells, fewer than the 2002 a search may expand, so a refusal here comes from the
    // route's length.
    std::vector<Cell> corridor;
    for (int y = 0; y < side; ++y) {
        if (y % 2 == 0) {
            for (int i = 0; i < side; ++i) corridor.push_back({y % 4 == 0 ? i : side - 1 - i, y});
        } else {
            corridor.push_back({y % 4 == 1 ? side - 1 : 0, y});
        }
    }
    struct Case { int length; bool wantRoute; };
    for (const Case& c : {Case{AStarMap::MAX_ROUTE_LENGTH, true}, Case{AStarMap::MAX_ROUTE_LENGTH + 1, false}}) {
        AStarMap map(side, side);
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) map.setCell(x, y, AStarMap::CELL_FILLED);
        }
        for (const Cell& cell : corridor) map.setCell(cell.x, cell.y, AStarMap::CELL_FREE);
        // Index 0 is the origin, so index k lies k steps away; MAX_ROUTE_LENGTH + 1 must stay
        // below 820 to be a valid index.
        const Cell dest = corridor[static_cast<std::size_t>(c.length)];
        const auto route = search(map, corridor.front(), dest);
        ASSERT_EQ(route.has_value(), c.wantRoute) << "route of " << c.length;
        if (route) {
            EXPECT_EQ(static_cast<int>(route->size()), c.length);
            EXPECT_TRUE(isConnectedRoute(*route, corridor.front(), dest));
        }
    }
}

TEST(AStarMap, MarksStayAfterAnyNumberOfSearches) {
    AStarMap map(6, 6);
    map.setCell(2, 2, AStarMap::CELL_OBSTACLE);
    map.setCell(3, 3, AStarMap::CELL_OBSTACLE);
    const std::vector<std::pair<Cell, Cell>> searches = {{{0, 0}, {5, 5}}, {{5, 0}, {0, 5}}, {{1, 4}, {4, 1}}};
    for (const auto& [from, to] : searches) ASSERT_TRUE(search(map, from, to)) << from << " -> " << to;
    EXPECT_EQ(map.getCellType(2, 2), AStarMap::CELL_OBSTACLE);
    EXPECT_EQ(map.getCellType(3, 3), AStarMap::CELL_OBSTACLE);
    // The six end points are distinct and are checked after the last search, so the marks of the
    // first must outlive two more searches.
    for (const auto& [from, to] : searches) {
        EXPECT_EQ(map.getCellType(from.x, from.y), AStarMap::CELL_ORIGIN) << from;
        EXPECT_EQ(map.getCellType(to.x, to.y), AStarMap::CELL_DESTINATION) << to;
    }
    // Old marks behave as free: a route may cross them.
    EXPECT_EQ(show(search(map, {0, 0}, {0, 5})), "(0, 5)(0, 4)(0, 3)(0, 2)(0, 1)");
}

TEST(AStarMap, EndPointsOffTheMapGiveNoRoute) {
    AStarMap map(4, 4);
    EXPECT_FALSE(map.solve());   // no end points yet
    EXPECT_FALSE(map.setEndPoints(0, 0, 4, 0));
    EXPECT_FALSE(map.solve());
    EXPECT_FALSE(map.setEndPoints(-1, 0, 2, 2));
    EXPECT_FALSE(map.solve());

    // A negative height counts as 0, and with no cells even (0, 0) is refused.
    AStarMap empty(0, -5);
    EXPECT_EQ(empty.gridHeight(), 0u);
    EXPECT_FALSE(empty.setEndPoints(0, 0, 0, 0));
}

TEST(AStarMap, ResetKeepsOnlyTheOriginOnTheClosedList) {
    AStarMap map(5, 5);
    ASSERT_TRUE(search(map, {0, 0}, {4, 4}));
    EXPECT_GT(map.closedList().size(), 1u);
    map.reset();
    ASSERT_EQ(map.closedList().size(), 1u);
    EXPECT_EQ(map.closedList().front(), map.originCell());
    EXPECT_EQ(map.currentCell(), map.originCell());
    EXPECT_TRUE(map.openList().empty());
    EXPECT_EQ(map.getCell(4, 4)->parentCell, nullptr);
}

}  // namespace
}  // namespace zembra
