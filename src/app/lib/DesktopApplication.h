// The running desktop program as the game sees it: activation, the back key, link launches and
// the screen it runs on. The SDL loop feeds the signals; requestExit ends the loop.
#pragma once

#include <functional>

#include "runtime/services/Application.h"

namespace zembra {

class DesktopApplication : public Application {
public:
    explicit DesktopApplication(std::function<ScreenMetrics()> screen, std::function<void()> exit)
        : screen_(std::move(screen)), exit_(std::move(exit)) {}
    ScreenMetrics screen() const override { return screen_ ? screen_() : ScreenMetrics{}; }
    void requestExit() override {
        if (exit_) exit_();
    }
    // The back key: every handler runs; unless one prevents it, the program ends.
    void pressBack() {
        BackKeyEvent event;
        onBackKey.dispatch(event);
        if (!event.defaultPrevented()) requestExit();
    }

private:
    std::function<ScreenMetrics()> screen_;
    std::function<void()> exit_;
};

}  // namespace zembra
