#include "board/CarColors.h"

#include "art/pieces/PiecePalette.h"

namespace zembra {

// The art paints frame n in car n's colour; the names here are in that order.
static_assert(CarColors::ALL.size() == PiecePalette::CAR_COUNT);

bool CarColors::isColorName(std::string_view name) {
    return carNumber(name) != 0;
}

int CarColors::carNumber(std::string_view name) {
    for (std::size_t i = 0; i < ALL.size(); ++i) {
        if (ALL[i] == name) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::uint32_t CarColors::lineColor(std::string_view name) {
    const int n = carNumber(name);
    return n ? PiecePalette::CARS[n - 1] : 0x000000;
}

std::map<std::string, std::uint32_t> CarColors::colorValues() {
    std::map<std::string, std::uint32_t> table;
    for (std::string_view name : ALL) table.emplace(std::string(name), lineColor(name));
    return table;
}

}  // namespace zembra
