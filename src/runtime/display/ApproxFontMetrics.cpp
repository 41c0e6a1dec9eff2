#include "runtime/display/ApproxFontMetrics.h"

#include <cmath>
#include <cstddef>

namespace zembra {

TextSize ApproxFontMetrics::measure(const std::string& text, double size, bool /*bold*/) const {
    if (!std::isfinite(size) || size <= 0) return {};
    std::size_t chars = 0;
    for (const char c : text) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    }
    return {static_cast<double>(chars) * CHAR_WIDTH_EM * size, LINE_HEIGHT_EM * size};
}

}  // namespace zembra
