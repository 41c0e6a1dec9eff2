/*
 * Lays text out into positioned lines and derives the field's bounds from them. Text is split at
 * line breaks, wrapped if there is a box width, then measured with the shared metrics and stacked
 * downwards. contentBounds takes shortcuts when the box is fixed or the text is one plain line,
 * and these must agree with what layoutLines would give.
 */
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/ApproxFontMetrics.h"

namespace zembra {

namespace {

std::shared_ptr<const FontMetrics>& installedMetrics() {
    // Built on first use, so measuring works before a platform has installed its own metrics.
    static std::shared_ptr<const FontMetrics> metrics = std::make_shared<ApproxFontMetrics>();
    return metrics;
}

// NaN, infinity and negatives become 0, which the layout reads as "no fixed size".
double positiveOrZero(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// Greedy wrap between words; a word wider than the box keeps a line of its own.
void wrapParagraph(const std::string& paragraph, double maxWidth, double size, bool bold,
                   const FontMetrics& metrics, std::vector<std::string>& out) {
    std::string line;
    std::size_t start = 0;
    // The <= lets an empty paragraph run once and so yield one blank line.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        // With room for 10 characters, "one two three" gives "one two" and "three". An empty line
        // takes its word unmeasured, so an overlong word can't stall the wrap.
        if (line.empty() || metrics.measure(candidate, size, bold).width <= maxWidth) {
            line = std::move(candidate);
        } else {
            out.push_back(std::move(line));
            line = word;
        }
        start = end + 1;
    }
    out.push_back(std::move(line));
}

}  // namespace

void TextField::setFontMetrics(std::shared_ptr<const FontMetrics> metrics) {
    installedMetrics() = metrics ? std::move(metrics) : std::make_shared<ApproxFontMetrics>();
}

// Don't keep the reference across setFontMetrics, which may destroy the object behind it.
const FontMetrics& TextField::fontMetrics() { return *installedMetrics(); }

double TextField::safeSize() const { return positiveOrZero(fontSize); }
double TextField::boxWidth() const { return positiveOrZero(width); }
double TextField::boxHeight() const { return positiveOrZero(height); }

double TextField::lineX(double lineWidth) const {
    const double box = boxWidth();
    switch (align) {
        // A 60 wide line starts at 20 in a box of 100, or at -30 without one. A line wider than
        // the box gets a negative start and overhangs both sides equally.
        case TextAlign::CENTER: return box > 0 ? (box - lineWidth) / 2 : -lineWidth / 2;
        case TextAlign::RIGHT: return box > 0 ? box - lineWidth : -lineWidth;
        case TextAlign::LEFT: break;
    }
    return 0;
}

std::vector<TextLine> TextField::layoutLines() const {
    const FontMetrics& metrics = fontMetrics();
    const double size = safeSize();
    std::vector<std::string> texts;
    if (!multiline) {
        std::string one = text;
        std::replace(one.begin(), one.end(), '\n', ' ');
        texts.push_back(std::move(one));
    } else {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\n', start);
            const std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
            if (boxWidth() > 0) {
                wrapParagraph(paragraph, boxWidth(), size, bold, metrics, texts);
            } else {
                texts.push_back(paragraph);
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    std::vector<TextLine> lines;
    lines.reserve(texts.size());
    double top = 0;
    for (std::string& t : texts) {
        const TextSize s = metrics.measure(t, size, bold);
        // The text is moved out only after measuring; the line's start depends on its measured
        // width.
        lines.push_back({std::move(t), lineX(s.width), top, s.width, s.height});
        top += s.height;
    }
    return lines;
}

Rect TextField::contentBounds() const {
    const double fixedW = boxWidth(), fixedH = boxHeight();
    if (fixedW > 0 && fixedH > 0) return {0, 0, fixedW, fixedH};
    double textW = 0, textH = 0;
    if (!multiline && text.find('\n') == std::string::npos) {
        // The common case (labels, counters) measures in place, without a layout.
        const TextSize s = fontMetrics().measure(text, safeSize(), bold);
        textW = s.width;
        textH = s.height;
    } else {
        for (const TextLine& line : layoutLines()) {
            textW = std::max(textW, line.width);
            textH += line.height;
        }
    }
    const double w = fixedW > 0 ? fixedW : textW;
    // Without a fixed width the left edge is that of the widest line: right-aligned text 80 wide
    // spans -80 to 0.
    return {fixedW > 0 ? 0 : lineX(textW), 0, w, fixedH > 0 ? fixedH : textH};
}

}  // namespace zembra
