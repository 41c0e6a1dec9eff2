// A level button of the map, dressed as the "LevelIcons" art: six frames and the text field
// levelNumText. levelNum is whatever someone put there (nothing, unless set): frame 1 empties it
// and shows it, frames 2, 3 and 4 show it when entered, 5 and 6 leave the text alone. The map
// picks frame 2 (current), 3 (open) or 4 (locked) and then writes the number into the text
// itself, so a locked button shows none.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace zembra {

class LevelIcons : public Clip {
public:
    static constexpr int CURRENT = 2;
    static constexpr int OPEN = 3;
    static constexpr int LOCKED = 4;

    LevelIcons();

    std::string levelNum;
    TextField& levelNumText() const { return *levelNumText_; }

    const char* typeName() const override { return "LevelIcons"; }

private:
    std::shared_ptr<TextField> levelNumText_;
};

}  // namespace zembra
