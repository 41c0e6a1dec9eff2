// The small pictures on the round buttons of the popups and the pause menu, each drawn centred
// on (0, 0) into a box about `size` units across, in one colour, so they read at phone size.
#pragma once

#include <cstdint>

#include "runtime/display/Graphics.h"

namespace zembra {

class IconDrawing {
public:
    // A loudspeaker with sound waves, or crossed out when muted.
    static void speaker(Graphics& g, double size, std::uint32_t colour, bool muted);
    static void facebook(Graphics& g, double size, std::uint32_t colour);
    // A small bird: the tweet link.
    static void bird(Graphics& g, double size, std::uint32_t colour);
    // Four tiles: the maker's other games.
    static void tiles(Graphics& g, double size, std::uint32_t colour);
    static void trophy(Graphics& g, double size, std::uint32_t colour);
    static void house(Graphics& g, double size, std::uint32_t colour);
    // A winding road with a flag: the level map.
    static void road(Graphics& g, double size, std::uint32_t colour);
    static void question(Graphics& g, double size, std::uint32_t colour);
    static void play(Graphics& g, double size, std::uint32_t colour);
    // Three quarters of a circle with an arrow head: "round again".
    static void replay(Graphics& g, double size, std::uint32_t colour);
    static void star(Graphics& g, double size, std::uint32_t colour);
    // A peaked cap: the valet.
    static void valetCap(Graphics& g, double size, std::uint32_t colour);
    // A shopping bag: the store.
    static void bag(Graphics& g, double size, std::uint32_t colour);
    static void cross(Graphics& g, double size, std::uint32_t colour);
    // An arrow pointing left: back.
    static void back(Graphics& g, double size, std::uint32_t colour);
    // A cog wheel: the settings.
    static void gear(Graphics& g, double size, std::uint32_t colour);
    // A head and shoulders: the player's game-services account.
    static void player(Graphics& g, double size, std::uint32_t colour);
};

}  // namespace zembra
