/*
 * Opens a window with a renderer attached and keeps both until destruction, together with one
 * reference on SDL's video and events. All acquisition happens in open, which undoes what it has
 * taken so far when a later step fails, so an existing object always holds a working pair. The
 * remaining methods query SDL afresh on each call instead of caching sizes or the full screen
 * state, so they stay right after a resize.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"

namespace zembra {

// Height leads and width follows at 2:3; a narrow desktop turns this round. An area of 1920 x 1040
// gives 624 x 936, while 500 x 1000 first gives 600 x 900, exceeds the 450 allowed and becomes 450
// x 675. The floor of 64 x 96 wins even over a smaller desktop.
void SdlWindow::fitSize(int usableWidth, int usableHeight, int& width, int& height) {
    if (usableWidth <= 0 || usableHeight <= 0) {
        width = STAGE_WIDTH;
        height = STAGE_HEIGHT;
        return;
    }
    height = static_cast<int>(std::lround(usableHeight * FIT_SHARE));
    width = height * 2 / 3;
    if (width > usableWidth * FIT_SHARE) {
        width = static_cast<int>(std::lround(usableWidth * FIT_SHARE));
        height = width * 3 / 2;
    }
    width = std::max(width, 64);
    height = std::max(height, 96);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const Config& config, LogSink log) {
    // SDL counts these starts, so each failure path below and the destructor must give back
    // exactly one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logTo(log, std::string("window: SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }
    // The device back key arrives as SDLK_AC_BACK instead of ending the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    int w = config.width, h = config.height;
    // One missing dimension discards the other too, since both are then fitted together.
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
        fitSize(usable.w, usable.h, w, h);
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window == nullptr) {
        logTo(log, std::string("window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, STAGE_WIDTH / 4, STAGE_HEIGHT / 4);
    // SDL_RENDER_DRIVER, when set, picks the driver and also turns SDL's command batching off
    // unless it is asked for; the renderer never draws behind SDL's back, so batching is safe.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL_RENDER_DRIVER, when set, picks the driver; otherwise the first that works.
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE;
    if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
    // The second attempt drops the vsync request along with the first set of flags.
    if (renderer == nullptr) {
        logTo(log, std::string("window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        logTo(log, std::string("window: cannot make a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, std::move(log)));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, LogSink log)
    : window_(window), renderer_(renderer), log_(std::move(log)) {}

SdlWindow::~SdlWindow() {
    // The renderer goes before the window it draws into, and SDL's subsystems go last.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logTo(log_, std::string("window: cannot ") + (on ? "enter" : "leave") + " full screen: " + SDL_GetError());
}

void SdlWindow::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::outputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) windowSize(width, height);
}

// A 400 x 600 window with 800 x 1200 output pixels maps (100, 50) to (200, 100). A window without
// area returns the point unscaled, avoiding a division by zero.
Point SdlWindow::windowToPixels(double x, double y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    windowSize(ww, wh);
    outputSize(pw, ph);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * pw / ww, y * ph / wh};
}

}  // namespace zembra
