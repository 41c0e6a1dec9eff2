// The running application as the operating system sees it: it comes to the foreground and goes
// to the background, receives the device back key, can be launched with a reason and arguments
// (a link), and can be asked to exit. Also the screen it runs on, in real pixels.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "runtime/Signal.h"
#include "runtime/services/BackKeyEvent.h"

namespace zembra {

// The full screen in pixels and its density, for the phone-or-tablet decision and the banner.
struct ScreenMetrics {
    int widthPx = 640;
    int heightPx = 960;
    double dpi = 240;
    // 1 or 0 where the platform knows whether it runs on a phone (a browser does); -1 lets the
    // game judge from the size.
    int phone = -1;
};

class Application {
public:
    virtual ~Application() = default;

    virtual ScreenMetrics screen() const = 0;
    // Ends the app at the end of the current event; nothing is saved on the way out.
    virtual void requestExit() = 0;

    Signal<> onActivate;
    Signal<> onDeactivate;
    // Unless a handler prevents it, the platform runs the default action (closing the app)
    // after every handler has run.
    Signal<BackKeyEvent&> onBackKey;
    // A launch with a reason ("openUrl") and its arguments as a JSON array.
    Signal<const std::string&, const nlohmann::json&> onInvoke;
};

}  // namespace zembra
