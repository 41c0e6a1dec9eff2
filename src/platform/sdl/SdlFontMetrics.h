// Text sizes as SDL_ttf renders the game's font, for TextField layout. Everything is measured at
// one reference size and scaled, so a layout does not depend on the window's resolution (the
// renderer draws at native pixels and anchors each line by its alignment). Sizes of recent
// strings are remembered, since hit tests ask for the same labels every frame. Without a usable
// font it falls back to the runtime's approximate metrics.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/sdl/SdlFonts.h"
#include "runtime/display/ApproxFontMetrics.h"
#include "runtime/display/FontMetrics.h"

namespace zembra {

class SdlFontMetrics : public FontMetrics {
public:
    static constexpr int REFERENCE_SIZE = 100;
    static constexpr std::size_t MAX_REMEMBERED = 4096;

    explicit SdlFontMetrics(std::shared_ptr<SdlFonts> fonts);

    TextSize measure(const std::string& text, double size, bool bold) const override;

private:
    std::shared_ptr<SdlFonts> fonts_;
    ApproxFontMetrics fallback_;
    // Reference-size measurements by (text, bold).
    mutable std::map<std::tuple<std::string, bool>, TextSize> remembered_;
};

}  // namespace zembra
