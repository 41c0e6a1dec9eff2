// SDL_image, opened the first time a picture is decoded or a screenshot saved rather than linked:
// its TIFF, WebP and JPEG libraries then cost nothing at start. The package depends on it still.
#pragma once

#include <SDL.h>

#include <string>

namespace zembra {

struct SdlImageLibrary {
    SDL_Surface* (*load_rw)(SDL_RWops* src, int freesrc);
    int (*save_png)(SDL_Surface* surface, const char* file);

    static constexpr const char* FILE_NAME = "libSDL2_image-2.0.so.0";

    // The library, opened on the first call (from any thread, once); null when it cannot be, with
    // the reason in error.
    static const SdlImageLibrary* get(std::string* error = nullptr);
};

}  // namespace zembra
