// The shipped level file: JSON of the form {"speeds": {colour: speed}, "levels": {name: record}}
// with names "starting_level_N". Writing lays out one level per line so a regenerated file
// diffs level by level; reading accepts what the game accepts (numbers or strings holding them,
// missing lists) and reports every entry it had to drop instead of failing the whole file.
#pragma once

#include <string>
#include <vector>

#include "solver/Level.h"

namespace zembra::levelgen {

class LevelFile {
public:
    struct Contents {
        std::vector<Level> levels;       // the "starting" levels in order-number order
        std::vector<std::string> names;  // their names, same order
        std::vector<double> speeds;      // per colour index; 2 where the file gives none
        std::vector<std::string> problems;
    };

    static std::string levelName(int orderNumber);
    // The whole file; levels[k] becomes "starting_level_<k + 1>".
    static std::string write(const std::vector<Level>& levels);
    static Contents read(const std::string& text);
};

}  // namespace zembra::levelgen
