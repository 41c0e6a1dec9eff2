// The size and kind of a downloaded picture read from its header alone, before anything is
// decoded, so a picture too large for the game is refused without its pixels ever being made.
// Only kinds whose size the header states plainly are known (PNG, JPEG, GIF, BMP, WebP); any
// other (an SVG, whose drawing can be of any size, among them) is no picture the game takes.
#pragma once

#include <string>

namespace zembra {

class PictureSize {
public:
    enum class Kind { Png, Jpeg, Gif, Bmp, Webp };

    Kind kind = Kind::Png;
    long width = 0;
    long height = 0;

    // False with the reason when the bytes are no picture of a known kind or give no size.
    static bool read(const std::string& bytes, PictureSize& out, std::string& why);
    static const char* name(Kind kind);
};

}  // namespace zembra
