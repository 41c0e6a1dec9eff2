// Turns downloaded bytes (PNG, JPEG, GIF, BMP, WebP) into an Image with SDL_image, for the HTTP
// client's picture downloads. It runs on a worker thread and touches nothing shared. Bytes that
// are not a picture, or a picture too large to be a promotion sticker, give null and a reason;
// they never crash and never allocate without bound: the size is read from the header first
// (PictureSize) and checked before any pixel is decoded, kinds whose size cannot be read so
// (SVG among them) are refused, and each kind is decoded by its own loader only. A picture
// takes at most MAX_PIXELS × 4 bytes per copy of its pixels (16 MiB; three copies at most
// while it is decoded).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/display/Image.h"

namespace zembra {

class SdlPictureDecoder {
public:
    static constexpr int MAX_SIDE = 4096;
    static constexpr long MAX_PIXELS = 4L * 1024 * 1024;
    static constexpr std::size_t MAX_BYTES = 16u * 1024 * 1024;

    // Null on failure, with the reason in *error when given.
    static std::shared_ptr<const Image> decode(const std::string& bytes, std::string* error = nullptr);
};

}  // namespace zembra
