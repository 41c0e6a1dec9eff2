// Font metrics without a font: every character is 0.55 em wide and a line is 1.2 em high. Close
// enough to a sans-serif face for layout, and fully deterministic, which is what the headless
// runtime and the tests want.
#pragma once

#include "runtime/display/FontMetrics.h"

namespace zembra {

class ApproxFontMetrics : public FontMetrics {
public:
    static constexpr double CHAR_WIDTH_EM = 0.55;
    static constexpr double LINE_HEIGHT_EM = 1.2;

    // Characters are counted as UTF-8 code points; a size that is not a positive number gives 0.
    TextSize measure(const std::string& text, double size, bool bold) const override;
};

}  // namespace zembra
