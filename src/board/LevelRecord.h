// One level of the catalogue as the board sets it up: the move budget and grid size, the pieces
// in file order (targets, cars, obstacles are added in that order, later ones drawing above), the
// valet's solution and the level's 1-based place in play order. Everything in it has been
// checked by the parser, so the board needs no further validation.
#pragma once

#include <string>
#include <vector>

#include "board/PieceRecord.h"
#include "board/SolutionRecord.h"

namespace zembra {

struct LevelRecord {
    std::string name;
    bool hasConfig = false;   // without a "config" the level has budget 0 on a 7 x 7 grid
    int bestMoves = 0;        // the move budget
    int gridXY = 7;           // cells per side
    std::vector<PieceRecord> targets;
    std::vector<PieceRecord> cars;
    std::vector<PieceRecord> obstacles;
    std::vector<SolutionRecord> solutions;
    int masterLevelNum = 0;
    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

}  // namespace zembra
