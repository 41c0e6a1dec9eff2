// The colours of the level map. Each of the road's three sections has its own country, in the
// colour of the road drawn over it: a red-roofed autumn town, a yellow desert, a blue land of
// snow and lakes; above the finish, the sky.
#pragma once

#include <cstdint>

namespace zembra {

class LevelMapPalette {
public:
    // Ground, and the darker patches that break it up.
    static constexpr std::uint32_t TOWN = 0xF1D3B3;
    static constexpr std::uint32_t TOWN_PATCH = 0xE6BE98;
    static constexpr std::uint32_t DESERT = 0xF4DB8E;
    static constexpr std::uint32_t DESERT_PATCH = 0xEAC56C;
    static constexpr std::uint32_t SNOW = 0xE3EFF8;
    static constexpr std::uint32_t SNOW_PATCH = 0xCADDEE;
    static constexpr std::uint32_t SKY = 0x8FCBF2;
    static constexpr std::uint32_t SKY_HIGH = 0x5FA9E6;
    static constexpr std::uint32_t CLOUD = 0xFFFFFF;

    // The road under the travelled line.
    static constexpr std::uint32_t KERB = 0xFAFAF7;
    static constexpr std::uint32_t ASPHALT = 0x5B6069;
    static constexpr std::uint32_t LANE_MARK = 0xD9DCE0;

    // Town.
    static constexpr std::uint32_t ROOF = 0xC8412B;
    static constexpr std::uint32_t ROOF_DARK = 0x9E2F1F;
    static constexpr std::uint32_t WALL = 0xFFF4E6;
    static constexpr std::uint32_t DOOR = 0x7A4A2E;
    static constexpr std::uint32_t TRUNK = 0x7A5034;
    static constexpr std::uint32_t AUTUMN[3] = {0xE0552D, 0xF08A24, 0xC9342A};

    // Desert.
    static constexpr std::uint32_t CACTUS = 0x5E9E4B;
    static constexpr std::uint32_t CACTUS_DARK = 0x467A38;
    static constexpr std::uint32_t ROCK = 0xC49A5A;
    static constexpr std::uint32_t ROCK_DARK = 0x9E7640;
    static constexpr std::uint32_t MOUNTAIN = 0xD29A5B;
    static constexpr std::uint32_t MOUNTAIN_SHADE = 0xB07A42;
    static constexpr std::uint32_t MOUNTAIN_LIGHT = 0xE4B77E;

    // Snow.
    static constexpr std::uint32_t PINE = 0x2F6B5A;
    static constexpr std::uint32_t PINE_DARK = 0x22523F;
    static constexpr std::uint32_t ICE = 0x7CC3F0;
    static constexpr std::uint32_t ICE_SHINE = 0xC4E6FA;
    static constexpr std::uint32_t PEAK = 0x9DB4C8;
    static constexpr std::uint32_t PEAK_SNOW = 0xFFFFFF;

    // Pit stops, the start and the finish.
    static constexpr std::uint32_t GARAGE = 0x8A929C;
    static constexpr std::uint32_t GARAGE_DARK = 0x3A3F47;
    static constexpr std::uint32_t CHEQUER_DARK = 0x22262B;
    static constexpr std::uint32_t CHEQUER_LIGHT = 0xFFFFFF;
    static constexpr std::uint32_t TYRE = 0x202328;
    static constexpr std::uint32_t FLAG_POLE = 0x6B6F75;
    static constexpr std::uint32_t GOLD = 0xF6C21C;
    static constexpr std::uint32_t GOLD_DARK = 0xB8860B;

    // Buttons.
    static constexpr std::uint32_t BUTTON = 0xFFFFFF;
    static constexpr std::uint32_t BUTTON_EDGE = 0x2B3038;
    static constexpr std::uint32_t BUTTON_TEXT = 0x2B3038;
    static constexpr std::uint32_t CURRENT = 0xFFD23F;
    static constexpr std::uint32_t CURRENT_RING = 0xFF7A1A;
    static constexpr std::uint32_t LOCKED = 0xA7AEB7;
    static constexpr std::uint32_t LOCKED_EDGE = 0x6E757E;
    static constexpr std::uint32_t PRESSED = 0xDDE3EA;
    static constexpr std::uint32_t HINT = 0x2B3038;
    static constexpr std::uint32_t HINT_TEXT = 0xFFFFFF;
};

}  // namespace zembra
