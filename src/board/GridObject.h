// The common base of the pieces on the grid (cars, targets, obstacles): where the piece's head
// cell is, which way it faces, the cells it covers and the board point it is drawn at. A piece is
// a Clip whose frames are its looks (the art fills it in), and it takes touches as a whole: a
// touch on any part of a car reports the car.
//
// Obstacles mark their cells in the search map of the board on screen. The board owns that map
// and hands it over with setSearchMap() before it creates obstacles, and clears it (nullptr)
// when it tears down; pieces never own it.
#pragma once

#include <vector>

#include "board/AStarMap.h"
#include "board/Cell.h"
#include "board/GridCore.h"
#include "runtime/display/Clip.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class GridObject : public Clip, public GridCore {
public:
    // Labels the frames of a car's or a spot's art with the colour names (frame n = car n).
    void labelColourFrames();
    static constexpr int OBJECT_DUMMY = 0;
    static constexpr int OBJECT_OBSTACLE = 1;
    static constexpr int OBJECT_CAR = 2;
    static constexpr int OBJECT_TARGET = 3;

    GridObject();

    int posGridX = -1;
    int posGridY = -1;
    int posAbsX = 0;      // head-cell centre, fraction cut toward zero: where the piece is drawn
    int posAbsY = 0;
    int posCenterX = 0;   // crash reference point
    int posCenterY = 0;
    int tileLength = 0;
    int angle = 0;
    int objectType = OBJECT_DUMMY;
    std::vector<Cell> occupiedCells;   // head cell first
    // Where the piece reports values it cannot take (set by the factory); none drops the line.
    LogSink logSink;

    // Places the piece: head cell, length, angle and type, then updateAbsValues,
    // updatePositionAndRotation, updateGridCells and updateScale, in that order. An angle
    // outside 0..3 is folded into it (logged).
    void _initObject(int pX, int pY, int length, int angle, int type);
    // Moves the piece to a new head cell and angle; length and type stay.
    void updateObject(int pX, int pY, int angle);

    // posAbs from the head cell, then the crash reference point from the width drawn now.
    void updateAbsValues();
    void updatePositionAndRotation();
    // occupiedCells from head cell, length and angle.
    virtual void updateGridCells();
    void updateScale();

    // The search map of the board on screen, or nullptr when there is no board.
    static void setSearchMap(AStarMap* map) { searchMap_ = map; }
    static AStarMap* searchMap() { return searchMap_; }

    const char* typeName() const override { return "GridObject"; }

private:
    static inline AStarMap* searchMap_ = nullptr;
};

}  // namespace zembra
