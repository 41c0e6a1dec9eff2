/*
 * Runs the splash from its added and removed events: being added rewinds and starts the timeline,
 * and a frame listener then watches for the last frame. Both the hand-over and any removal go
 * through release, which can be called repeatedly.
 */
#include "screens/SplashScreen.h"

#include "art/ArtLibrary.h"
#include "runtime/display/EventType.h"
#include "screens/ScreenNames.h"
#include "screens/ScreenNavigator.h"

namespace zembra {

SplashScreen::SplashScreen(ScreenNavigator& navigator)
    : navigator_(navigator) {
    name = ScreenNames::SPLASH;
    ArtLibrary::dress("SplashScreen", *this);
    setLoop(false);
    addEventListener(EventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAdded();
    });
    addEventListener(EventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) release();
    });
}

SplashScreen::~SplashScreen() { release(); }

void SplashScreen::onAdded() {
    // Frame 1 is the still before the first tick; each tick then moves one frame on.
    gotoAndStop(1);
    play();
    if (frameListener_ == 0) frameListener_ = addEventListener(EventType::ENTER_FRAME, [this](Event&) { onFrame(); });
}

void SplashScreen::onFrame() {
    if (currentFrame() != totalFrames()) return;
    // The listener goes before endIntro, since the removal that follows calls release again, which
    // then finds id 0 and does nothing.
    release();
    stop();
    navigator_.endIntro();   // removes this screen
}

void SplashScreen::release() {
    if (frameListener_ != 0) removeEventListener(frameListener_);
    frameListener_ = 0;
}

}  // namespace zembra
