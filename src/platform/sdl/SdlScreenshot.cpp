/*
 * Reads the current render target back into an RGB surface, encodes it as a PNG under a temporary
 * name beside the target and renames that into place, so the final name is touched only by the
 * rename. The checks run in order of need, and the first failure is logged with its cause and ends
 * in false.
 */
#include "platform/sdl/SdlScreenshot.h"

#include <cstdio>

#include "platform/sdl/SdlImageLibrary.h"

namespace zembra {

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, const LogSink& log) {
    if (renderer == nullptr || path.empty()) {
        logTo(log, "screenshot: nothing to save (no renderer or no path)");
        return false;
    }
    std::string missing;
    const SdlImageLibrary* image = SdlImageLibrary::get(&missing);
    if (image == nullptr) {
        logTo(log, "screenshot: cannot write " + path + ": " + missing);
        return false;
    }
    // Both sizes stay 0 when the query fails, and the check below turns that into a logged
    // failure.
    int w = 0, h = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    else SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) {
        logTo(log, std::string("screenshot: no output to read: ") + SDL_GetError());
        return false;
    }
    // Read as plain RGB: the window's alpha means nothing, and a PNG of it should be opaque.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        logTo(log, std::string("screenshot: cannot make a surface: ") + SDL_GetError());
        return false;
    }
    // The pitch goes along because rows may be padded: 5 pixels need 15 bytes but can occupy 16.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
    if (!ok) logTo(log, std::string("screenshot: cannot read the frame: ") + SDL_GetError());
    const std::string temp = path + ".part";
    if (ok && image->save_png(surface, temp.c_str()) != 0) {
        logTo(log, "screenshot: cannot write " + path + ": " + SDL_GetError());
        std::remove(temp.c_str());
        ok = false;
    }
    // Freed on success and failure alike, which is why the steps above clear ok instead of
    // returning.
    SDL_FreeSurface(surface);
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        logTo(log, "screenshot: cannot move the image into " + path);
        std::remove(temp.c_str());
        ok = false;
    }
    return ok;
}

}  // namespace zembra
