#include "board/CarColors.h"

namespace zembra {

namespace {
// Same order as CarColors::ALL.
constexpr std::array<std::uint32_t, 6> LINE_COLORS = {0xBB2422, 0x0099FF, 0x6ACA47,
                                                     0xFFCC00, 0xFF6600, 0x6666CC};
}  // namespace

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
    return n ? LINE_COLORS[static_cast<std::size_t>(n - 1)] : 0x000000;
}

std::map<std::string, std::uint32_t> CarColors::colorValues() {
    std::map<std::string, std::uint32_t> table;
    for (std::string_view name : ALL) table.emplace(std::string(name), lineColor(name));
    return table;
}

}  // namespace zembra
