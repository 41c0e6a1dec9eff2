// The shell tests' level file: copies of the one-car level, the red car on (1, 3) driving along
// row 3 into its spot at (5, 3) with a budget of 3.
#pragma once

#include <string>
#include <utility>

#include "game/Levels.h"

namespace zembra {

// A level file of `count` copies of the one-car level.
inline std::string oneCarLevels(int count) {
    const std::string level = fixtures::oneCar(3);
    std::string text = R"({"speeds": {"RED": 2}, "levels": {)";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += ", ";
        text += "\"lot_starting_" + std::to_string(i) + "\": " + level;
    }
    return text + "}}";
}

// The cells of the winning drag of that level.
inline constexpr std::pair<int, int> ONE_CAR_WIN[] = {{1, 3}, {2, 3}, {3, 3}, {4, 3}};

}  // namespace zembra
