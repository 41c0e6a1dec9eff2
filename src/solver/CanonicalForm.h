// A text that two levels share exactly when they are the same puzzle: the same grid, the same
// cells blocked, and the same car and spot cells, whatever the colours, whichever way the cars
// and spots face, and under any of the eight turns and mirror images of the square. The
// generator keeps one key per shipped level so no level repeats another in disguise.
#pragma once

#include <string>

#include "solver/Level.h"

namespace zembra::levelgen {

class CanonicalForm {
public:
    static std::string of(const Level& level);
};

}  // namespace zembra::levelgen
