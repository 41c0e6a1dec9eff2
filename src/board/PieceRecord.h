// One piece entry of a level record, already checked: head cell, length, angle and either the
// colour (cars and targets) or the obstacle type. The board's piece factories take these values
// as they are.
#pragma once

#include <string>

namespace zembra {

struct PieceRecord {
    int posX = 0;          // head cell column
    int posY = 0;          // head cell row
    int gridLength = 2;    // cells; obstacles take theirs from the type instead
    int angle = 0;         // 0..3
    std::string color;     // cars and targets
    int type = 0;          // obstacles: 1 parked car, 2 truck, 3 block, 4 decoration
    friend bool operator==(const PieceRecord&, const PieceRecord&) = default;
};

}  // namespace zembra
