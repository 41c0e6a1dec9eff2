// How big a piece of text is, as the platform's font renders it. The text fields lay themselves
// out through this, so boxes and hit tests match the pixels; the SDL platform measures with its
// real font, the headless runtime with an approximation.
#pragma once

#include <string>

namespace zembra {

struct TextSize {
    double width = 0;
    double height = 0;   // the line height
};

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // One line of UTF-8 text, in design units, at a font size in design units.
    virtual TextSize measure(const std::string& text, double size, bool bold) const = 0;
};

}  // namespace zembra
