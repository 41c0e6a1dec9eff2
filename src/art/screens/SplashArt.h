// The art of the splash ("SplashScreen"): one timeline of 301 frames at the stage's 60 fps. A red
// car comes in along the lane at the foot of a row of bays, swings up and parks in the empty
// bay, whose lines light up; then the title and the tag line rise in. Frames 1 and 301 hold
// still. Named children:
//   car       the red car (a "GridCar" clip)
//   bay       the empty bay the car parks in
//   titleTxt  the game's name
//   tagTxt    the tag line
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class SplashArt {
public:
    static constexpr int FRAMES = 301;
    // The car's drive, the moment its bay lights, and the titles' rise, in frames.
    static constexpr int DRIVE_START = 20;
    static constexpr int DRIVE_END = 170;
    static constexpr int TITLE_START = 150;
    static constexpr int TITLE_END = 210;
    static constexpr int TAG_START = 200;
    static constexpr int TAG_END = 250;

    static void buildSplashScreen(Clip& splash);
};

}  // namespace zembra
