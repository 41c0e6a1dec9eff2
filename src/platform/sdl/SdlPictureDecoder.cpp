/*
 * Decodes a picture held in memory in stages, each of which can end with null and a reason. Byte
 * count and header size are checked before the library decodes anything; the loader for the
 * header's kind then gives a surface, which is checked again, converted to RGBA and copied into an
 * Image. Surfaces are freed by hand on each path out, while the Image owns its own pixels.
 */
#include "platform/sdl/SdlPictureDecoder.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/PictureSize.h"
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
    PictureSize header;
    std::string why;
    if (!PictureSize::read(bytes, header, why)) return fail(error, why);
    // The sides are tested before the product, so w * h is at most 4096 × 4096 and cannot overflow
    // even a 32-bit long. 4096x1024 is exactly MAX_PIXELS and passes; 4096x1025 is refused though
    // both sides fit.
    const auto tooLarge = [](long w, long h) { return w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || w * h > MAX_PIXELS; };
    if (tooLarge(header.width, header.height))
        return fail(error, std::string(PictureSize::name(header.kind)) + " picture of " + std::to_string(header.width) +
                               "x" + std::to_string(header.height) + " pixels refused before decoding");
    SdlImageLibrary::Loader load = nullptr;
    switch (header.kind) {
        case PictureSize::Kind::Png: load = library->load_png; break;
        case PictureSize::Kind::Jpeg: load = library->load_jpg; break;
        case PictureSize::Kind::Gif: load = library->load_gif; break;
        case PictureSize::Kind::Bmp: load = library->load_bmp; break;
        case PictureSize::Kind::Webp: load = library->load_webp; break;
    }
    if (load == nullptr) return fail(error, std::string("the picture library reads no ") + PictureSize::name(header.kind));
    // The stream reads the caller's bytes in place, without a copy, and the MAX_BYTES check keeps
    // the size within int.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return fail(error, std::string("cannot read the picture data: ") + SDL_GetError());
    SDL_Surface* loaded = load(rw);
    // The loader leaves the stream open whether it succeeds or not, so it is closed here before
    // the result is looked at.
    SDL_RWclose(rw);
    if (loaded == nullptr) return fail(error, std::string("not a picture: ") + SDL_GetError());
    // Never larger than the header said (the check above stands for it).
    if (tooLarge(loaded->w, loaded->h) || loaded->w > header.width || loaded->h > header.height) {
        // The size is put into words before the surface holding it is freed.
        const std::string size = std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
        SDL_FreeSurface(loaded);
        return fail(error, "picture of " + size + " pixels refused");
    }
    // RGBA32 is R, G, B, A in memory whatever the byte order, as Image wants.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a surface of its own, so this one goes even when converting failed.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return fail(error, std::string("cannot convert the picture: ") + SDL_GetError());
    auto image = std::make_shared<Image>();
    image->width = rgba->w;
    image->height = rgba->h;
    image->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    if (SDL_LockSurface(rgba) != 0) {
        SDL_FreeSurface(rgba);
        return fail(error, std::string("cannot read the converted picture: ") + SDL_GetError());
    }
    // Image rows are packed, while a surface's pitch may include padding, so rows are copied one
    // by one: at 3 pixels wide, 12 bytes each, whatever the pitch.
    const auto row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image->rgba.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace zembra
