// The art of a parking spot ("GridTarget"): a two-cell bay painted in a car colour, head cell
// centred on the origin, bay trailing to -x (x -90..30, y -30..30), with an arrow that shows
// which way the car must stand. Six frames labelled with the colour names. Named children:
//   numClip   the matching car's number, centred on the bay so the board can turn it upright
//   glowClip  frame 1 still; frames 2.. a glow over the bay that ends back on frame 1
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class TargetArt {
public:
    static constexpr int GLOW_FRAMES = 31;   // the still frame + half a second of glow

    static void buildGridTarget(Clip& target);
    // "GridSpotMark": the spot's colour-aid shape alone, placed like its spot (frame n = colour n,
    // the shape on the spot's far cell, in the child "shape"). The board keeps these above the
    // cars, so a car standing on a spot never hides which car the spot is for.
    static void buildGridSpotMark(Clip& mark);
};

}  // namespace zembra
