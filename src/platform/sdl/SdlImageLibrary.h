// SDL_image, opened the first time a picture is decoded or a screenshot saved rather than linked:
// its TIFF, WebP and JPEG libraries then cost nothing at start. The package depends on it still.
#pragma once

#include <SDL.h>

#include <string>

namespace zembra {

struct SdlImageLibrary {
    using Loader = SDL_Surface* (*)(SDL_RWops* src);
    // One loader per kind the game takes, each reading only its own kind (a general load would
    // guess the kind from the bytes, and could take a picture for an SVG); null when missing.
    Loader load_png = nullptr;
    Loader load_jpg = nullptr;
    Loader load_gif = nullptr;
    Loader load_bmp = nullptr;
    Loader load_webp = nullptr;
    int (*save_png)(SDL_Surface* surface, const char* file) = nullptr;

    static constexpr const char* FILE_NAME = "libSDL2_image-2.0.so.0";

    // The library, opened on the first call (from any thread, once); null when it cannot be, with
    // the reason in error.
    static const SdlImageLibrary* get(std::string* error = nullptr);
};

}  // namespace zembra
