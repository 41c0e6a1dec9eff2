// A decoded picture in memory (RGBA, 8 bits a channel, rows top to bottom), as a downloaded
// picture or a platform texture source. Immutable once built, so it is shared freely.
#pragma once

#include <cstdint>
#include <vector>

namespace zembra {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;   // width * height * 4 bytes
    bool valid() const { return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4; }
};

}  // namespace zembra
