// The colour-blind aid: with it on, every car and its spot carry the same plain shape (see the
// piece art), so a player who cannot tell red from orange or green still pairs them; the path
// lines keep their colours. Off by default. The value is the run's (RunFlags::colourAidStatus),
// saved with the other settings in the "Zembra" store; the shell switches it (setColourAid), so
// a settings screen needs only that one call.
#pragma once

#include "runtime/display/Container.h"

namespace zembra {

class ColourAid {
public:
    static constexpr const char* KEY = "colourAidStatus";
    // The board's layer of spot shapes kept above the cars.
    static constexpr const char* SPOT_MARKS = "spotMarks";

    // Shows or hides the shapes of every car and spot on the board as the setting says, so a
    // switch during play shows at once; pieces made later are given the setting when made.
    static void applyTo(Container& board, bool colourAidStatus);
};

}  // namespace zembra
