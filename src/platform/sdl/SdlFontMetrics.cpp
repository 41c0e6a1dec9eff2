/*
 * Measures each string once at the reference size, keeps that result by text and weight, and
 * scales it to the size asked for. The approximate metrics answer whenever the fonts cannot, and
 * their answers are not remembered, so a later call tries the fonts again.
 */
#include "platform/sdl/SdlFontMetrics.h"

#include <cmath>

namespace zembra {

SdlFontMetrics::SdlFontMetrics(std::shared_ptr<SdlFonts> fonts) : fonts_(std::move(fonts)) {}

TextSize SdlFontMetrics::measure(const std::string& text, double size, bool bold) const {
    if (!std::isfinite(size) || size <= 0) return {};
    if (!fonts_ || !fonts_->available()) return fallback_.measure(text, size, bold);
    auto key = std::make_tuple(text, bold);
    auto it = remembered_.find(key);
    if (it == remembered_.end()) {
        TTF_Font* font = fonts_->face(REFERENCE_SIZE, bold);
        if (font == nullptr) return fallback_.measure(text, size, bold);
        int w = 0, h = 0;
        // Empty text skips the measuring and keeps width 0, but still gets the font's height
        // below.
        if (!text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) {
            // Not valid UTF-8 or similar: the approximation still gives the box a size.
            return fallback_.measure(text, size, bold);
        }
        if (remembered_.size() >= MAX_REMEMBERED) remembered_.clear();
        it = remembered_.emplace(std::move(key), TextSize{static_cast<double>(w),
                                                           static_cast<double>(TTF_FontHeight(font))}).first;
    }
    // A string 250 wide at the reference size of 100 has scale 0.24 at size 24, so it comes out 60
    // wide.
    const double scale = size / REFERENCE_SIZE;
    return {it->second.width * scale, it->second.height * scale};
}

}  // namespace zembra
