// The colours of the board and its pieces. Car and spot bodies use the path line colours of the
// car colours, so a car, its spot and its drawn path always match; everything else is muted so
// the six player colours stand out against the asphalt.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zembra {

class PiecePalette {
public:
    static constexpr std::uint32_t ASPHALT = 0x3A3F47;
    static constexpr std::uint32_t KERB = 0xC9CDD2;
    static constexpr std::uint32_t KERB_EDGE = 0x8E949B;
    static constexpr std::uint32_t MARKER = 0xFFFFFF;
    static constexpr std::uint32_t GLASS = 0x22303D;
    static constexpr std::uint32_t GLASS_SHINE = 0x5B7186;
    static constexpr std::uint32_t TYRE = 0x15181C;
    static constexpr std::uint32_t HEADLIGHT = 0xFFF3C4;
    static constexpr std::uint32_t TAILLIGHT = 0xD23B30;
    static constexpr std::uint32_t SHADOW = 0x000000;
    static constexpr std::uint32_t BADGE = 0xFFFFFF;
    static constexpr std::uint32_t BADGE_TEXT = 0x1F2328;
    static constexpr std::uint32_t GLOW = 0xFFFFFF;
    static constexpr std::uint32_t CONCRETE = 0x9AA0A6;
    static constexpr std::uint32_t HAZARD = 0xF2B600;
    static constexpr std::uint32_t CONE = 0xFF7A1A;

    // The six player colours in frame order (car 1 to car 6): car bodies, spots and path lines.
    static constexpr int CAR_COUNT = 6;
    static constexpr std::uint32_t CARS[CAR_COUNT] = {0xBB2422, 0x0099FF, 0x6ACA47, 0xFFCC00, 0xFF6600, 0x6666CC};

    // Parked cars and trucks: greys and dull tones that no player colour comes close to.
    static constexpr std::uint32_t PARKED_CARS[3] = {0xD9DDE1, 0x8C949C, 0x4B5563};
    static constexpr std::uint32_t TRUCK_CABS[5] = {0x3C6E91, 0x7A5C3A, 0x2F3A45, 0x5E7A4A, 0x8A3B3B};
    static constexpr std::uint32_t TRUCK_BOXES[5] = {0xF2F2F2, 0xD6C7A1, 0xBFC5CC, 0xE8E2D0, 0xF0E6E6};

    // Mixes the colour toward white (amount > 0) or black (amount < 0); amount in -1..1.
    static std::uint32_t shade(std::uint32_t rgb, double amount) {
        amount = std::clamp(amount, -1.0, 1.0);
        const auto channel = [amount](std::uint32_t c) {
            const double v = amount >= 0 ? c + (255 - c) * amount : c * (1 + amount);
            return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0)));
        };
        return channel((rgb >> 16) & 0xFF) << 16 | channel((rgb >> 8) & 0xFF) << 8 | channel(rgb & 0xFF);
    }
};

}  // namespace zembra
