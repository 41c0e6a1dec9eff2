/*
 * Opens the game's window with its SDL renderer, sizes it to the desktop, moves it in and out of
 * full screen and converts window coordinates to output pixels. open() does everything that can
 * fail and hands the finished pair to an object whose destructor releases it. Full screen has two
 * routes: SDL's own, and one where the window covers the display itself because no window manager
 * answers. ownFullscreen_ records the second route, and windowed_ holds the box to return to.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"

// Last: Xlib's macros (None, Bool, Success) must not meet any other header.
#include <SDL_syswm.h>

namespace zembra {

// Height leads and width follows at 2:3, the stage's shape; a height of 865 gives a width of 576,
// rounded down. If that is too wide for the desktop, width leads instead, so 500 gives a height of
// 750. Unknown bounds (zero or less) give the stage's own size.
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
    // Keeps a tiny desktop from yielding a zero-sized window; 64 by 96 is again 2:3.
    width = std::max(width, 64);
    height = std::max(height, 96);
}

// The minimum never exceeds the usable desktop. A bound of zero or less counts as unknown and
// leaves the constant in place.
void SdlWindow::minimumSize(int usableWidth, int usableHeight, int& width, int& height) {
    width = MIN_WIDTH;
    height = MIN_HEIGHT;
    if (usableWidth > 0) width = std::min(width, usableWidth);
    if (usableHeight > 0) height = std::min(height, usableHeight);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const Config& config, LogSink log) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logTo(log, std::string("window: SDL video did not start: ") + SDL_GetError());
        return nullptr;
    }
    // The device back key arrives as SDLK_AC_BACK instead of ending the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    int w = config.width, h = config.height;
    SDL_Rect usable{};
    // Failure leaves a zero rectangle, which fitSize and minimumSize both take as unknown.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{};
    // One missing dimension replaces both, so a lone configured width is not kept.
    if (w <= 0 || h <= 0) fitSize(usable.w, usable.h, w, h);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window == nullptr) {
        logTo(log, std::string("window: cannot open a window: ") + SDL_GetError());
        // SDL counts subsystem starts, so each failing exit after the start gives its own back.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
#if !defined(__EMSCRIPTEN__)
    // A page's canvas is as big as the browser makes it (a phone on its side is 390 CSS px
    // tall); only a desktop window is kept readable.
    int minW = 0, minH = 0;
    minimumSize(usable.w, usable.h, minW, minH);
    SDL_SetWindowMinimumSize(window, minW, minH);
#endif
    // SDL_RENDER_DRIVER, when set, picks the driver and also turns SDL's command batching off
    // unless it is asked for; the renderer never draws behind SDL's back, so batching is safe.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL_RENDER_DRIVER, when set, picks the driver; otherwise the first that works.
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE;
    if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rflags);
    if (renderer == nullptr) {
        logTo(log, std::string("window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        // The second attempt asks for neither vsync nor target textures, only for software
        // drawing.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        logTo(log, std::string("window: cannot make a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, std::move(log)));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, LogSink log)
    : window_(window), renderer_(renderer), log_(std::move(log)) {}

SdlWindow::~SdlWindow() {
    // The renderer goes before the window it draws to, and video stops last.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::isFullscreen() const {
    // SDL's flags know nothing of a window that covers the display by itself, hence the separate
    // flag.
    return ownFullscreen_ ||
           (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// Answers true whenever it cannot tell (not X11, no Xlib, a missing function), so setFullscreen
// then takes SDL's route.
bool SdlWindow::hasWindowManager() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to learn the layout of info, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    // Xlib is SDL's own dependency on X; it is reached the way SDL reaches it, when first needed.
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using DefaultRoot = Window (*)(Display*);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    // Loaded once and kept for the life of the process; a failed load is remembered too.
    static void* const xlib = SDL_LoadObject("libX11.so.6");
    if (xlib == nullptr) return true;
    const auto internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
    const auto defaultRoot = reinterpret_cast<DefaultRoot>(SDL_LoadFunction(xlib, "XDefaultRootWindow"));
    const auto getProperty = reinterpret_cast<GetProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
    const auto xfree = reinterpret_cast<Free>(SDL_LoadFunction(xlib, "XFree"));
    if (!internAtom || !defaultRoot || !getProperty || !xfree) return true;
    Display* display = info.info.x11.display;
    // A window manager that follows the desktop conventions names its check window on the root.
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The lookup does not create the atom, so None means no client of this X server has ever named
    // it.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = getProperty(display, defaultRoot(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                   &items, &after, &data);
    // Freed before the result is judged, since Xlib may return a buffer even when the type does
    // not match.
    if (data != nullptr) xfree(data);
    return status == Success && type == XA_WINDOW && items == 1;
#else
    return true;
#endif
}

void SdlWindow::setFullscreen(bool on) {
    // Also protects windowed_: entering twice would overwrite it with the full screen box.
    if (on == isFullscreen()) return;
    // Testing ownFullscreen_ first makes leaving use the route that entered, even if a window
    // manager has started since.
    if (ownFullscreen_ || (on && !hasWindowManager())) {
        // Nobody to ask: the window covers its display itself, and goes back after.
        if (on) {
            SDL_Rect bounds{};
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            // Asked before anything changes, so a failure leaves the window as it was.
            if (SDL_GetDisplayBounds(display, &bounds) != 0) {
                logTo(log_, std::string("window: cannot enter full screen: ") + SDL_GetError());
                return;
            }
            // The box must be saved before the border, position and size change below.
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            ownFullscreen_ = true;
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        } else {
            ownFullscreen_ = false;
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
        return;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logTo(log_, std::string("window: cannot ") + (on ? "enter" : "leave") + " full screen: " + SDL_GetError());
}

// Grows only the side that is too small: with a minimum of 320 by 480, a window of 300 by 600
// becomes 320 by 600.
void SdlWindow::keepMinimumSize() {
#if !defined(__EMSCRIPTEN__)
    if (isFullscreen()) return;
    int minW = 0, minH = 0, w = 0, h = 0;
    SDL_GetWindowMinimumSize(window_, &minW, &minH);
    SDL_GetWindowSize(window_, &w, &h);
    if (w >= minW && h >= minH) return;
    SDL_SetWindowSize(window_, std::max(w, minW), std::max(h, minH));
#endif
}

void SdlWindow::windowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::outputSize(int& width, int& height) const {
    // On failure window units stand in for pixels, which makes windowToPixels a scale of one.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) windowSize(width, height);
}

// With a 400 by 600 window and an 800 by 1200 output, (100, 50) becomes (200, 100). A window
// without area returns the point unchanged instead of dividing by zero.
Point SdlWindow::windowToPixels(double x, double y) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    windowSize(ww, wh);
    outputSize(pw, ph);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * pw / ww, y * ph / wh};
}

}  // namespace zembra
