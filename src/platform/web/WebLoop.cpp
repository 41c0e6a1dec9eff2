#include "platform/web/WebLoop.h"

#include <emscripten.h>

#include <algorithm>

namespace zembra {

namespace {
void browserFrame(void* loop) { static_cast<WebLoop*>(loop)->tick(emscripten_get_now()); }
}  // namespace

WebLoop::WebLoop(SdlApp& app, Hooks hooks) : app_(app), hooks_(std::move(hooks)) {}

double WebLoop::longestRecentMs() const { return *std::max_element(recent_.begin(), recent_.end()); }

void WebLoop::start() {
    // 0 fps: the browser's own display rate; false: return to the page instead of blocking.
    emscripten_set_main_loop_arg(&browserFrame, this, 0, false);
}

void WebLoop::tick(double nowMs) {
    if (last_ < 0) last_ = nowMs - SdlApp::FRAME_MS;
    if (sleeping_) {
        const bool input = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
        if (!input && nowMs < wakeAt_) return;
        sleeping_ = false;
        // The time slept is skipped, not played, except for the frame that ends it.
        const double slept = nowMs - last_;
        if (slept > SdlApp::FRAME_MS && hooks_.skipIdle) {
            hooks_.skipIdle(slept - SdlApp::FRAME_MS);
            last_ = nowMs - SdlApp::FRAME_MS;
        }
    }
    if (hooks_.beforeFrame) hooks_.beforeFrame();
    app_.iterate(nowMs - last_);
    last_ = nowMs;
    const double work = emscripten_get_now() - nowMs;
    recent_[iterations_ % RECENT] = work;
    ++iterations_;
    workMs_ += work;
    const double idle = hooks_.idleMs ? hooks_.idleMs() : 0;
    if (idle > SdlApp::FRAME_MS * 1.5) {
        sleeping_ = true;
        wakeAt_ = nowMs + std::min(idle, SdlApp::MAX_IDLE_WAIT_MS);
    }
}

}  // namespace zembra
