// What a board model reports of a call: one entry per thing that happened, in the order it
// happened. The view turns them into drawing, sound and the shell's popups; a solver reads the
// outcome from them or from the model's state.
#pragma once

#include <string>

#include "board/Cell.h"

namespace zembra {

struct BoardEvent {
    enum class Kind {
        PathChanged,   // the car's drawn path is different now
        NoRoute,       // the search found no way to fill a skipped stretch (from, to)
        DriveStarted,  // the car set off along its path; a move is spent unless it is a replay
        Moved,         // one step of a drive: the car is somewhere new
        Crashed,       // color drove into other; both stop where they are
        Stopped,       // a drive ended off the car's spot (a replay's car stands snapped to the grid)
        Parked,        // the car stands on its spot
        Won,           // every car is parked
        Lost,          // no move is left and a car is still out; every drive stops
    };

    Kind kind = Kind::PathChanged;
    std::string color;
    std::string other;      // Crashed: the car that was hit
    bool replay = false;    // the drive was a replay of a stored move
    double seconds = 0;     // DriveStarted: how long the drive takes
    int pathLeft = 0;       // Moved: points of the drawn path still ahead of the car
    Cell from{};            // NoRoute
    Cell to{};

    friend bool operator==(const BoardEvent&, const BoardEvent&) = default;
};

}  // namespace zembra
