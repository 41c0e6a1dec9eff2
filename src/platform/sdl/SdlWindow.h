// The game's window and its SDL renderer. Portrait and resizable, sized at start to fit the
// desktop (90% of the usable height at 2:3), HiDPI-aware so drawing happens at native pixels,
// vsync'd where the driver can. Opening fails softly: a null window and one log line, never an
// exception.
//
// The window never gets smaller than the size at which the game's smallest text is still
// readable (or the desktop, if that is smaller): a window manager is told so, and without one a
// smaller size is put right as soon as it is seen (keepMinimumSize). Full screen (F11 /
// Alt+Enter) is the window manager's when there is one; without one nobody would act on that
// request, so the window itself covers its display and returns to its place and size after.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/display/Geometry.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class SdlWindow {
public:
    struct Config {
        std::string title = "Zembra";
        int width = 0;    // 0 (either): fit the desktop
        int height = 0;
        bool vsync = true;
        bool hidden = false;
        bool resizable = true;
    };

    // Share of the usable desktop height a fitted window takes.
    static constexpr double FIT_SHARE = 0.9;
    // The smallest window: the stage at two thirds of its size, where text of 15 design units
    // (the smallest the game draws) is 10 pixels tall.
    static constexpr int MIN_WIDTH = 427;
    static constexpr int MIN_HEIGHT = 640;

    // Starts SDL's video and events if nobody has yet. Null (logged) without a window or renderer.
    static std::unique_ptr<SdlWindow> open(const Config& config, LogSink log = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A 2:3 portrait size that fits a usable desktop area; 640 x 960 when the area is unknown.
    static void fitSize(int usableWidth, int usableHeight, int& width, int& height);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // The minimum size for a usable desktop area: MIN_WIDTH x MIN_HEIGHT, or less where the
    // desktop is smaller (unknown: the minimum itself).
    static void minimumSize(int usableWidth, int usableHeight, int& width, int& height);

    bool isFullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    // Puts a window made smaller than the minimum back to it (nothing in full screen).
    void keepMinimumSize();
    // Whether a window manager runs on this display (asked each time: it may come or go).
    bool hasWindowManager() const;

    // In window coordinates (what mouse events use) and in output pixels (what drawing uses);
    // they differ on HiDPI screens.
    void windowSize(int& width, int& height) const;
    void outputSize(int& width, int& height) const;
    Point windowToPixels(double x, double y) const;

private:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, LogSink log);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    LogSink log_;
    // Full screen without a window manager: the window's own, with where it was before.
    bool ownFullscreen_ = false;
    SDL_Rect windowed_{};
};

}  // namespace zembra
