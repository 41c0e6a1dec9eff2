// The colours and type sizes of the bars, popups and backdrops around the board. They sit on the
// same night-asphalt scheme as the pieces, with one warm accent for what the player should press.
#pragma once

#include <cstdint>

namespace zembra {

class ScreenPalette {
public:
    static constexpr std::uint32_t BAR = 0x1F242B;
    static constexpr std::uint32_t BAR_EDGE = 0x4A525C;
    static constexpr std::uint32_t PANEL = 0x2A3039;
    static constexpr std::uint32_t PANEL_EDGE = 0x6B7480;
    static constexpr std::uint32_t LABEL = 0x9AA3AD;
    static constexpr std::uint32_t VALUE = 0xFFFFFF;
    static constexpr std::uint32_t BUTTON = 0x39414C;
    static constexpr std::uint32_t BUTTON_EDGE = 0x5C6672;
    static constexpr std::uint32_t ICON = 0xF4F6F8;
    static constexpr std::uint32_t ACCENT = 0xF2B600;     // valet, next, the last-move warning
    static constexpr std::uint32_t ACCENT_DARK = 0x8C6A00;
    static constexpr std::uint32_t DANGER = 0xE0483C;
    static constexpr std::uint32_t DANGER_LIGHT = 0xFF8A80;   // the muted speaker
    static constexpr std::uint32_t BADGE = 0xE0483C;
    static constexpr std::uint32_t SIGN = 0x2F6FD0;           // the parking sign
    static constexpr std::uint32_t GO = 0x3CCB6B;
    static constexpr std::uint32_t LOCK = 0xC9CDD2;
    static constexpr std::uint32_t STAR_ON = 0xFFCC00;
    static constexpr std::uint32_t STAR_OFF = 0x4A525C;
    static constexpr std::uint32_t DIM = 0x000000;
    static constexpr std::uint32_t FLASH = 0xFFFFFF;

    static constexpr double LABEL_SIZE = 16;
    static constexpr double VALUE_SIZE = 34;
    static constexpr double TITLE_SIZE = 40;
    static constexpr double BUTTON_TEXT_SIZE = 22;
};

}  // namespace zembra
