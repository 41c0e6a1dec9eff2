// What one level of the curve should be: its grid, how many cars and obstacles, how many moves
// must leave a car off its spot, and which idea it has to show. The Curriculum writes one plan
// per level number; the Generator draws levels until one fits.
#pragma once

namespace zembra::levelgen {

enum class Need { Any, Never, Always };

struct LevelPlan {
    int number = 1;
    int gridSize = 6;
    int cars = 1;
    int obstaclesMin = 0;      // blocking obstacles
    int obstaclesMax = 0;
    int stops = 0;             // moves beyond one per car, exactly
    int blockedMin = 0;        // cars that must wait for another to leave
    int blockedMax = 6;
    Need orderTrap = Need::Any;
    int steerMin = 0;          // cells the obstacles must add to some car's way
    bool needInteraction = false;  // at least one car waits, traps or steps aside
    double minMeanPath = 0;    // mean points per drawn path, at least
    double maxMeanPath = 99;
    int maxClosePasses = 99;   // solution drives passing close to another car, at most
    int decorations = 0;
    // The thinking it asks for (Measures.h): the careless player's bits within [bitsMin,
    // bitsMax], as near bitsTarget as the candidates allow; a rest has bitsMax 0.
    double bitsMin = 0;
    double bitsMax = 12;
    double bitsTarget = 0;
    bool singleOrder = false;     // exactly one winning parking order
    double maxDetourShare = 1;    // of the places to step aside first, the share that still wins
    double maxCarelessWin = 1;
    int clippedMin = 0;           // cars with no clear shortest path at some moment
    int clippedMax = 0;
    const char* lesson = "";
};

}  // namespace zembra::levelgen
