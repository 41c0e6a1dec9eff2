// How much thinking a level asks for, measured from the grid rules rather than from its size.
//
// Positions are those of the rules solver: each car stands on a domino or is parked, a move
// either parks a car (its spot reachable through free cells) or stops it on any domino of the
// free region around it, and the budget is the level's move count.
//
// - Careless player. It never plans: when some car can park it parks one of those, each with the
//   same chance; when none can, it picks one of the cars that can move, each with the same
//   chance, and stops it on one of that car's places, each with the same chance. It wins when
//   every car is parked within the budget. Its chance is worked out exactly over every line of
//   play; bits = -log2(chance), 12 when the chance is below 2^-12 or nil. A level the careless
//   player always wins (0 bits) is a rest.
// - Winning orders: the distinct orders in which the cars are parked over every play that wins
//   within the budget. One order means every car has its turn.
// - Detour share: at the first stop aside of the stored solution, the places where any car
//   could be stepped aside (every unparked car's, not only the one the solution moves), and how
//   many of them still let the level be won within the budget.
// - Structure: cars, moves beyond one per car (detours) and winning orders.
// - Clipped cars: the moments are the positions reached from the start by parking alone, and
//   from each position after a stop of the stored solution by parking alone. At a moment, a car
//   that can park is clipped when every shortest legal path to its spot (fewest cells through
//   free cells) drives its crash box along the board's drive curve into another car's box,
//   standing or parked, with the margin the shipped solutions keep. A clipped car is one that
//   is clipped at some moment.
#pragma once

#include <string>

#include "solver/Level.h"
#include "solver/Task.h"

namespace zembra::levelgen {

struct LevelMeasures {
    static constexpr double BITS_CAP = 12;

    bool valid = false;
    int cars = 0;
    int bestMoves = 0;
    int minimumMoves = 0;    // the proven minimum (-1 when the search gave up)
    int stops = 0;           // bestMoves - cars
    double carelessWin = 0;  // exact
    double bits = BITS_CAP;
    int winningOrders = 0;
    int detourPlaces = 0;    // 0 when the solution never stops aside
    int detourWins = 0;
    int moments = 0;         // (moment, car that can park) pairs looked at
    int clippedMoments = 0;  // of those, with no clear shortest path
    int clippedCars = 0;

    bool rest() const { return valid && carelessWin >= 1.0; }
    bool singleOrder() const { return winningOrders == 1; }
    // No detour, yet the careless player can lose: the parking order is the whole puzzle.
    bool orderMatters() const { return stops == 0 && !rest(); }
    // -1 when the level has no detour.
    double detourShare() const { return detourPlaces > 0 ? static_cast<double>(detourWins) / detourPlaces : -1; }
    // "cars/detours/orders", compared between neighbouring levels.
    std::string structure() const;

    static LevelMeasures of(const Level& level);
    static Task<LevelMeasures> ofTask(const Level& level);
    // The careless player's exact chance alone, or -1 when the position count ran over.
    static double carelessChance(const Level& level);
    static Task<double> carelessChanceTask(const Level& level);
};

}  // namespace zembra::levelgen
