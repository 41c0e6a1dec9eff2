/*
 * Fills one process-wide table of SDL_image functions on the first get() and hands out the same
 * pointer, or the same null and reason, from then on. The browser build takes the functions from
 * the linked library, other builds look them up by name at run time. The table's address is
 * published only once the required entries are there.
 */
#include "platform/sdl/SdlImageLibrary.h"

#include <mutex>

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <dlfcn.h>
#endif

namespace zembra {

const SdlImageLibrary* SdlImageLibrary::get(std::string* error) {
    static std::once_flag once;
    static SdlImageLibrary library{};
    static const SdlImageLibrary* loaded = nullptr;
    static std::string why;
    // Threads arriving together wait here until the first has finished, so the statics need no
    // lock. A failed attempt returns normally and so counts as done: it is not tried again.
    std::call_once(once, [] {
#ifdef __EMSCRIPTEN__
        // The page links the picture library statically; there is nothing to open.
        library.load_png = IMG_LoadPNG_RW;
        library.load_jpg = IMG_LoadJPG_RW;
        library.load_gif = IMG_LoadGIF_RW;
        library.load_bmp = IMG_LoadBMP_RW;
        library.load_webp = IMG_LoadWEBP_RW;
        library.save_png = IMG_SavePNG;
        loaded = &library;
#else
        // The handle is never closed, because the table's pointers lead into the library.
        void* handle = dlopen(FILE_NAME, RTLD_LAZY | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* e = dlerror();
            why = std::string("no picture library (") + (e != nullptr ? e : FILE_NAME) + ")";
            return;
        }
        const auto loader = [handle](const char* name) { return reinterpret_cast<Loader>(dlsym(handle, name)); };
        library.load_png = loader("IMG_LoadPNG_RW");
        library.load_jpg = loader("IMG_LoadJPG_RW");
        library.load_gif = loader("IMG_LoadGIF_RW");
        library.load_bmp = loader("IMG_LoadBMP_RW");
        library.load_webp = loader("IMG_LoadWEBP_RW");
        library.save_png = reinterpret_cast<int (*)(SDL_Surface*, const char*)>(dlsym(handle, "IMG_SavePNG"));
        // Only PNG loading and saving are required; another loader may stay null, so callers test
        // it before use.
        if (library.load_png == nullptr || library.save_png == nullptr) {
            why = std::string("no picture library (") + FILE_NAME + " lacks IMG_LoadPNG_RW or IMG_SavePNG)";
            return;
        }
        loaded = &library;
#endif
    });
    if (loaded == nullptr && error != nullptr) *error = why;
    return loaded;
}

}  // namespace zembra
