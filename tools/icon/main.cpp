// Draws the game's icon at the usual sizes, as PNGs with transparent corners:
// zembra-icon OUTDIR writes OUTDIR/SIZExSIZE/zembra.png for 16 .. 512. Run at build time on SDL's
// offscreen video and software renderer, so it needs no display.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tools/icon/IconArt.h"

namespace {

// Reads back whichever render target is bound, so the caller must have the size x size texture set
// as target first. The && skips the save when the read fails, and the surface is freed on either
// path.
bool writePng(SDL_Renderer* renderer, int size, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zembra;
    if (argc != 2) {
        std::fprintf(stderr, "usage: zembra-icon OUTDIR\n");
        return 2;
    }
    // These go in before the window opens, since SDL reads them while it sets up video and the
    // renderer. The last argument 1 overwrites values already in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    auto window = SdlWindow::open({"icon", 64, 64, false, true, false});
    if (!window) {
        std::fprintf(stderr, "zembra-icon: no offscreen window: %s\n", SDL_GetError());
        return 1;
    }
    const auto icon = buildIcon();
    int failures = 0;
    {
        SdlRenderer renderer(window->renderer(), nullptr);
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            SDL_Texture* target = SDL_CreateTexture(window->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size, size);
            // A failed size is counted and passed over, so the remaining sizes are still drawn and
            // the exit status still ends as 1.
            if (target == nullptr) {
                ++failures;
                continue;
            }
            SDL_SetRenderTarget(window->renderer(), target);
            SDL_SetRenderDrawBlendMode(window->renderer(), SDL_BLENDMODE_NONE);
            // A new target texture holds undefined pixels. Clearing to alpha 0 leaves everything
            // outside the rounded tile transparent in the PNG.
            SDL_SetRenderDrawColor(window->renderer(), 0, 0, 0, 0);
            SDL_RenderClear(window->renderer());
            // The art is laid out in ICON_UNITS, so 16 pixels gives a scale of 0.125 and 512 gives
            // 4.
            const double scale = size / ICON_UNITS;
            renderer.draw(*icon, Matrix{scale, 0, 0, scale, 0, 0});
            renderer.endFrame();
            const std::string folder = std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size);
            std::filesystem::create_directories(folder);
            if (!writePng(window->renderer(), size, folder + "/zembra.png")) {
                std::fprintf(stderr, "zembra-icon: cannot write %s/zembra.png: %s\n", folder.c_str(), SDL_GetError());
                ++failures;
            }
            // The target is unbound before its texture is destroyed, so the renderer is not left
            // pointing at it.
            SDL_SetRenderTarget(window->renderer(), nullptr);
            SDL_DestroyTexture(target);
        }
    }
    return failures == 0 ? 0 : 1;
}
