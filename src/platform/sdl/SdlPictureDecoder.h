// Turns downloaded bytes (PNG, JPEG, GIF, ...) into an Image with SDL_image, for the HTTP
// client's picture downloads. It runs on the HTTP worker thread and touches nothing shared.
// Bytes that are not a picture, or a picture too large to be a promotion sticker, give null and
// a reason; they never crash and never allocate without bound.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/display/Image.h"

namespace zembra {

class SdlPictureDecoder {
public:
    static constexpr int MAX_SIDE = 4096;
    static constexpr std::size_t MAX_BYTES = 16u * 1024 * 1024;

    // Null on failure, with the reason in *error when given.
    static std::shared_ptr<const Image> decode(const std::string& bytes, std::string* error = nullptr);
};

}  // namespace zembra
