// The shipped level file's levels as the game reads them, read once per test program.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/LevelFileParser.h"

namespace zembra {

inline const std::vector<LevelRecord>& shippedLevels() {
    static const std::vector<LevelRecord> levels = [] {
        std::ifstream in(std::string(ZEMBRA_SOURCE_DIR) + "/data/levelDataJSON_NEW.js", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        return LevelFileParser::parse(text, 1000, nullptr).starting;
    }();
    return levels;
}

}  // namespace zembra
