// The art of the level-select map ("LevelMapScreen") and of its level buttons ("LevelIcons").
// The screen's origin is meant to sit at the bottom centre of the stage. Named children:
//   container        the whole map (moved to scroll), holding, bottom to top:
//     tile_R_C         the landscape in cached tiles (LevelMapScenery)
//     pitStop1, pitStop2, mountain, start, finish   the landmarks
//     drawContainer    empty, at the origin: the screen draws the travelled road into it
//     level_1 ... level_140   LevelIcons buttons along the road
//     yellow_mc        the car waiting at the first pit stop (frame 4: waiting with its crew)
//     blue_mc          the car waiting at the second pit stop (frame 2: waiting with its crew)
//     car_mc           the player's car, frames labelled RED, YELLOW and BLUE, at the start line
//     tapPopUp         frame 1 hidden, frame 2 the one-time "tap a level" hint by level 1
//   backBtn, achievementBtn   fixed in the top corners of the screen
// Cars face +x at rotation 0. LevelIcons: frame 1 blank, 2 the current level, 3 an open level,
// 4 a locked one (padlock), 5 pressed, 6 dimmed; its text field is levelNumText. A button's disc
// hangs ICON_DROP below its registration point: the map's pan brings a button's point to the
// top edge of the screen, which leaves the current level a little way down with the next levels
// above it in view. The road ends at the disc's centre.
#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Clip.h"

namespace zembra {

class LevelMapArt {
public:
    static constexpr int ICON_FRAMES = 6;
    static constexpr double ICON_RADIUS = 30;
    static constexpr double ICON_DROP = 260;
    static constexpr int YELLOW_MC_FRAMES = 4;
    static constexpr int BLUE_MC_FRAMES = 2;

    // A level button for the map, dressed as "LevelIcons".
    using IconMaker = std::function<std::shared_ptr<Clip>()>;

    // The map with plain level buttons (the art library's "LevelMapScreen").
    static void buildLevelMapScreen(Clip& screen);
    // The map with buttons from makeIcon: the game's own button class.
    static void buildLevelMapScreen(Clip& screen, const IconMaker& makeIcon);
    static void buildLevelIcons(Clip& icon);
};

}  // namespace zembra
