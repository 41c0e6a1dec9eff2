// A run of text in one font size, colour and weight. The box is either fixed (width and height
// given, lines aligned inside it) or sized to the text (width 0: the box grows from x = 0 to the
// right, around x = 0, or to the left of x = 0 for left, centred or right alignment). All sizes
// come from the process-wide FontMetrics that the platform sets, so the layout here is exactly
// what the renderer draws: it draws layoutLines().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/FontMetrics.h"

namespace zembra {

enum class TextAlign { LEFT, CENTER, RIGHT };

// One laid-out line, in the field's own space (x, y: its top-left corner).
struct TextLine {
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class TextField : public DisplayObject {
public:
    std::string text;
    double fontSize = 20;
    std::uint32_t colour = 0x000000;   // 0xRRGGBB
    bool bold = false;
    TextAlign align = TextAlign::LEFT;
    double width = 0;    // 0: as wide as the text
    double height = 0;   // 0: as high as its lines
    // Lines break at '\n' and, with a width, wrap between words. A single-line field shows a
    // line break as a space.
    bool multiline = false;

    Rect contentBounds() const override;
    std::vector<TextLine> layoutLines() const;

    // nullptr brings back the approximate metrics.
    static void setFontMetrics(std::shared_ptr<const FontMetrics> metrics);
    static const FontMetrics& fontMetrics();

    const char* typeName() const override { return "TextField"; }

private:
    double safeSize() const;
    double boxWidth() const;
    double boxHeight() const;
    // Where a line of the given width starts.
    double lineX(double lineWidth) const;
};

}  // namespace zembra
