// The six colour names that pair a car with its parking spot, with what each colour means
// across the game: the line colour of the car's drawn path (also the body colour of its art, so a
// car matches its path) and the fixed number shown on the car and its spot when car numbers are
// on. Names are upper-case and matched exactly.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace zembra {

class CarColors {
public:
    static constexpr std::string_view COLOR_RED = "RED";
    static constexpr std::string_view COLOR_BLUE = "BLUE";
    static constexpr std::string_view COLOR_GREEN = "GREEN";
    static constexpr std::string_view COLOR_YELLOW = "YELLOW";
    static constexpr std::string_view COLOR_ORANGE = "ORANGE";
    static constexpr std::string_view COLOR_PURPLE = "PURPLE";

    // In number order: RED is car 1, PURPLE car 6; also the frame order of the piece art.
    static constexpr std::array<std::string_view, 6> ALL = {COLOR_RED, COLOR_BLUE, COLOR_GREEN,
                                                           COLOR_YELLOW, COLOR_ORANGE, COLOR_PURPLE};

    static bool isColorName(std::string_view name);
    // 0xRRGGBB of the path line; 0 (black) for an unknown name.
    static std::uint32_t lineColor(std::string_view name);
    // 1..6; 0 for an unknown name.
    static int carNumber(std::string_view name);
    // The board's colorValues table: colour name -> line colour.
    static std::map<std::string, std::uint32_t> colorValues();

};

}  // namespace zembra
