/*
 * Checks a level and turns it into cell masks in one pass, stopping at the first reason to refuse
 * it. Obstacles go in before the cars, because each car and its spot are tested against the
 * finished obstacle mask. Running masks of the earlier cars and spots catch overlaps, and a car is
 * stored only once its own checks pass, so the caller gets a whole Puzzle or none.
 */
#include "solver/Puzzle.h"

namespace zembra::levelgen {

namespace {

bool fail(std::string* whyNot, std::string text) {
    if (whyNot) *whyNot = std::move(text);
    return false;
}

}  // namespace

std::optional<Puzzle> Puzzle::fromLevel(const Level& level, std::string* whyNot) {
    const int n = level.gridSize;
    if (n < MIN_GRID || n > MAX_GRID) {
        fail(whyNot, "grid size " + std::to_string(n) + " is outside " + std::to_string(MIN_GRID) + ".." +
                         std::to_string(MAX_GRID));
        return std::nullopt;
    }
    Puzzle pz(n);
    const BitGrid& g = pz.grid_;
    // False when a cell is off the grid or listed twice: a repeat sets the same bit again, so the
    // bit count falls short of the list. After a false, out may be only partly filled.
    auto cellsMask = [&](const std::vector<Cell>& cells, Mask& out) {
        out = 0;
        for (const Cell& c : cells) {
            if (!isInside(n, c)) return false;
            out |= g.bitOf(c);
        }
        return popCount(out) == static_cast<int>(cells.size());
    };

    for (const Obstacle& o : level.obstacles) {
        Mask m = 0;
        if (!cellsMask(obstacleCells(o), m)) {
            fail(whyNot, "an obstacle of type " + std::to_string(o.type) + " leaves the grid");
            return std::nullopt;
        }
        if (m & pz.obstacles_) {
            fail(whyNot, "two obstacles overlap");
            return std::nullopt;
        }
        pz.obstacles_ |= m;
    }
    // RulesSolver's State has MAX_CARS slots and its key packs 7 bits a car, so a larger count
    // must not get through.
    if (level.cars.size() > static_cast<std::size_t>(MAX_CARS)) {
        fail(whyNot, "more than " + std::to_string(MAX_CARS) + " cars");
        return std::nullopt;
    }
    Mask carsSoFar = 0;
    Mask spotsSoFar = 0;
    for (const Piece& car : level.cars) {
        const std::string name(colourName(car.colour));
        if (car.colour < 0 || car.colour >= COLOUR_COUNT) {
            fail(whyNot, "a car has no known colour");
            return std::nullopt;
        }
        for (const CarEntry& other : pz.cars_)
            if (other.colour == car.colour) {
                fail(whyNot, "two " + name + " cars");
                return std::nullopt;
            }
        const Piece* spot = level.targetOf(car.colour);
        if (!spot) {
            fail(whyNot, "the " + name + " car has no spot");
            return std::nullopt;
        }
        Mask carMask = 0;
        Mask spotMask = 0;
        if (!cellsMask(pieceCells(car), carMask) || !cellsMask(pieceCells(*spot), spotMask)) {
            fail(whyNot, "the " + name + " car or spot leaves the grid");
            return std::nullopt;
        }
        if ((carMask | spotMask) & pz.obstacles_) {
            fail(whyNot, "the " + name + " car or spot lies on an obstacle");
            return std::nullopt;
        }
        // Cars are compared with cars and spots with spots; a car may start on another colour's
        // spot.
        if (carMask & carsSoFar) {
            fail(whyNot, "the " + name + " car overlaps another car");
            return std::nullopt;
        }
        if (spotMask & spotsSoFar) {
            fail(whyNot, "the " + name + " spot overlaps another spot");
            return std::nullopt;
        }
        if (carMask & spotMask) {
            fail(whyNot, "the " + name + " car starts on its own spot");
            return std::nullopt;
        }
        carsSoFar |= carMask;
        spotsSoFar |= spotMask;
        CarEntry entry;
        entry.colour = car.colour;
        entry.head = g.index(car.head);
        // A C++ remainder keeps the sign, so 4 is added before taking it again: -1 becomes 3, and
        // 5 becomes 1.
        entry.angle = ((car.angle % 4) + 4) % 4;
        entry.startDomino = g.dominoOf(g.index(car.head), g.index(bodyCell(car.head, car.angle)));
        entry.spotA = g.index(spot->head);
        entry.spotB = g.index(bodyCell(spot->head, spot->angle));
        entry.spot = spotMask;
        pz.cars_.push_back(entry);
    }
    return pz;
}

}  // namespace zembra::levelgen
