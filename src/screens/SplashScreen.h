// The splash: its art's one timeline plays once when the screen is added, and when the last
// frame is reached it hands over to the shell (endIntro), which removes it. The first frame shown
// is 2 and the last 301, so from start-up to the hand-over the splash lasts 300 frames of the
// display runtime. Removed early, it stops watching and hands over nothing.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class ScreenNavigator;

class SplashScreen : public Clip {
public:
    explicit SplashScreen(ScreenNavigator& navigator);
    ~SplashScreen() override;

    const char* typeName() const override { return "SplashScreen"; }

private:
    void onAdded();
    void onFrame();
    void release();

    ScreenNavigator& navigator_;
    ListenerId frameListener_ = 0;
};

}  // namespace zembra
