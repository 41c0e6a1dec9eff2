/*
 * Checks the size of the data, has SDL_image decode it, checks the dimensions, then converts the
 * result to RGBA and copies it into an Image with no padding between rows. A step that fails
 * returns null with its reason, and surfaces made before it are freed.
 */
#include "platform/sdl/SdlPictureDecoder.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/SdlImageLibrary.h"

namespace zembra {

namespace {
std::shared_ptr<const Image> fail(std::string* error, const std::string& why) {
    if (error != nullptr) *error = why;
    return nullptr;
}
}  // namespace

std::shared_ptr<const Image> SdlPictureDecoder::decode(const std::string& bytes, std::string* error) {
    if (bytes.empty()) return fail(error, "no picture data");
    if (bytes.size() > MAX_BYTES) return fail(error, "picture data of " + std::to_string(bytes.size()) + " bytes refused");
    std::string missing;
    const SdlImageLibrary* library = SdlImageLibrary::get(&missing);
    if (library == nullptr) return fail(error, missing);
    // Reads bytes in place, so the string must stay unchanged until decoding ends. MAX_BYTES keeps
    // the size within an int.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return fail(error, std::string("cannot read the picture data: ") + SDL_GetError());
    // The 1 makes SDL_image close rw, on failure too, so it is not freed here.
    SDL_Surface* loaded = library->load_rw(rw, 1);
    if (loaded == nullptr) return fail(error, std::string("not a picture: ") + SDL_GetError());
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > MAX_SIDE || loaded->h > MAX_SIDE) {
        // The text is built before the surface holding the numbers is freed.
        const std::string size = std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
        SDL_FreeSurface(loaded);
        return fail(error, "picture of " + size + " pixels refused");
    }
    // RGBA32 is R, G, B, A in memory whatever the byte order, as Image wants.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return fail(error, std::string("cannot convert the picture: ") + SDL_GetError());
    auto image = std::make_shared<Image>();
    image->width = rgba->w;
    image->height = rgba->h;
    // At the largest accepted size this is 4096 * 4096 * 4 bytes, 64 MiB.
    image->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    if (SDL_LockSurface(rgba) != 0) {
        SDL_FreeSurface(rgba);
        return fail(error, std::string("cannot read the converted picture: ") + SDL_GetError());
    }
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    // Goes row by row because a surface's pitch may exceed its pixel bytes. At 3 pixels wide, row
    // 2 starts at byte 24 in the Image but at 2 * pitch in the surface.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->rgba.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace zembra
