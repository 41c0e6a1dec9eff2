// The game's window and its SDL renderer. Portrait and resizable, sized at start to fit the
// desktop (90% of the usable height at 2:3), HiDPI-aware so drawing happens at native pixels,
// vsync'd where the driver can. F11 / Alt+Enter switch to desktop full screen and back.
// Opening fails softly: a null window and one log line, never an exception.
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

    // Starts SDL's video and events if nobody has yet. Null (logged) without a window or renderer.
    static std::unique_ptr<SdlWindow> open(const Config& config, LogSink log = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // A 2:3 portrait size that fits a usable desktop area; 640 x 960 when the area is unknown.
    static void fitSize(int usableWidth, int usableHeight, int& width, int& height);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    bool isFullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }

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
};

}  // namespace zembra
