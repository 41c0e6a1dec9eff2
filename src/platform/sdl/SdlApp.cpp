/*
 * Runs the game's window: run() loops over iterate(), which drains SDL's events, advances the game
 * through a hook and draws if the window is shown. handleEvent() turns SDL events into stage
 * pointer calls, text input and hook calls. The redraw_ and repaintAll_ flags carry a need to draw
 * from the events to render(), which otherwise skips a scene whose signature has not changed.
 * Between iterations run() sleeps to the next frame, or for longer when the game is idle or the
 * window hidden, and wakeUp() cuts a long sleep short.
 */
#include "platform/sdl/SdlApp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace zembra {

std::optional<NavKey> SdlApp::navKeyOf(SDL_Keycode key, bool shift) {
    switch (key) {
        case SDLK_TAB: return shift ? NavKey::BackTab : NavKey::Tab;
        case SDLK_UP: return NavKey::Up;
        case SDLK_DOWN: return NavKey::Down;
        case SDLK_LEFT: return NavKey::Left;
        case SDLK_RIGHT: return NavKey::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return NavKey::Enter;
        case SDLK_SPACE: return NavKey::Space;
        case SDLK_ESCAPE: return NavKey::Escape;
        default: return std::nullopt;
    }
}

SdlApp::SdlApp(SdlWindow& window, SdlRenderer& renderer, std::shared_ptr<Stage> stage, Hooks hooks, LogSink log)
    : window_(window), renderer_(renderer), stage_(std::move(stage)), hooks_(std::move(hooks)), log_(std::move(log)) {
    if (!stage_) logTo(log_, "app: no stage to show; the window stays empty");
}

// Goes by way of output pixels, because the stage is fitted to the renderer's output, whose size
// can differ from the window's own units on a high-density display. The fit is worked out anew at
// each call, so a resize needs no bookkeeping here.
Point SdlApp::windowToStage(double x, double y) const {
    int pw = 0, ph = 0;
    window_.outputSize(pw, ph);
    const Point p = window_.windowToPixels(x, y);
    return SdlRenderer::fitStage(pw, ph).toStage(p.x, p.y);
}

void SdlApp::setActive(bool on) {
    // One act can bring several reports, such as focus lost and then minimized; returning here
    // lets the hooks run once per real change.
    if (active_ == on) return;
    active_ = on;
    if (on && hooks_.onActivate) hooks_.onActivate();
    if (!on && hooks_.onDeactivate) hooks_.onDeactivate();
}

// Gives a finger the lowest number no other finger holds and keeps it until the finger lifts. With
// 0 and 1 down, lifting 0 and touching again gives 0, while the other finger stays 1.
int SdlApp::pointerFor(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlApp::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            if (hooks_.onQuit) hooks_.onQuit();
            quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            break;
        case SDL_WINDOWEVENT:
            redraw_ = true;   // exposed, resized, shown: the window's pixels may be gone
            repaintAll_ = true;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Losing focus deactivates the game but leaves shown_ alone, so a window still
                    // visible behind another goes on being drawn.
                    setActive(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    shown_ = false;
                    setActive(false);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Being shown again only resumes drawing; the game becomes active when focus
                    // arrives.
                    shown_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    shown_ = true;
                    setActive(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    window_.keepMinimumSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            // Shift is left out on purpose: Shift+Tab must still count as plain to become BackTab,
            // while Alt+Enter must not, so that it reaches the fullscreen branch below.
            const bool plain = (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
            // While a field takes text, letters and spaces arrive as text (SDL_TEXTINPUT), never as
            // the game's keys; Backspace, Enter and Ctrl+V (the clipboard) go to the field too.
            TextInput* const typing = hooks_.textInput && hooks_.textInput->active() ? hooks_.textInput : nullptr;
            const std::optional<NavKey> nav = plain ? navKeyOf(key, (e.key.keysym.mod & KMOD_SHIFT) != 0) : std::nullopt;
            const bool leavesTheField = nav && (*nav == NavKey::Tab || *nav == NavKey::BackTab);
            const bool repeats = nav && (*nav == NavKey::Tab || *nav == NavKey::BackTab || *nav == NavKey::Up ||
                                         *nav == NavKey::Down || *nav == NavKey::Left || *nav == NavKey::Right);
            // Holding a key repeats only movement between items, and erasing in a field. Without
            // this a held Space would flip the pause over and over.
            if (e.key.repeat != 0 && !repeats && !(typing && key == SDLK_BACKSPACE)) break;
            if (nav) redraw_ = true;
            // Stands before the navigation branches, so Enter confirms the field instead of
            // pressing the selected item.
            if (typing && plain && (key == SDLK_BACKSPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                typing->press(key == SDLK_BACKSPACE ? TextInput::Key::Erase : TextInput::Key::Enter);
            } else if (typing && key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) != 0) {
                if (hooks_.clipboard) hooks_.clipboard->getText([typing](const std::string& text) { typing->type(text); });
            } else if (typing && nav && *nav == NavKey::Space) {
                // A space typed: text, not the pause.
            } else if (nav && *nav == NavKey::Space) {
                // The navigation hook has first call on the key; only when it is absent or returns
                // false does Space mean pause. Escape falls back to onBack in the same way.
                if (!(hooks_.onNavKey && hooks_.onNavKey(*nav)) && hooks_.onKey) hooks_.onKey("pause");
            } else if (nav && *nav == NavKey::Escape) {
                if (!(hooks_.onNavKey && hooks_.onNavKey(*nav)) && hooks_.onBack) hooks_.onBack();
            } else if (nav) {
                if (hooks_.onNavKey) hooks_.onNavKey(*nav);
            } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                // Reached by Escape held with Ctrl, Alt or GUI, which gives no navigation key, and
                // by the system's back key.
                if (hooks_.onBack) hooks_.onBack();
            } else if (!typing && plain && hooks_.onKey && (key == SDLK_m || key == SDLK_p || key == SDLK_c)) {
                hooks_.onKey(key == SDLK_m ? "mute" : key == SDLK_c ? "colourAid" : "pause");
            } else if (key == SDLK_F11 ||
                       ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                window_.toggleFullscreen();
                redraw_ = true;
                repaintAll_ = true;
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (hooks_.textInput) hooks_.textInput->type(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; they are taken from the finger events instead.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !stage_) break;
            {
                const Point p = windowToStage(e.button.x, e.button.y);
                if (e.type == SDL_MOUSEBUTTONDOWN) stage_->pointerDown(p.x, p.y, 0);
                else stage_->pointerUp(p.x, p.y, 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !stage_) break;
            {
                const Point p = windowToStage(e.motion.x, e.motion.y);
                stage_->pointerMove(p.x, p.y, 0);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID || !stage_) break;
            {
                // Natural scrolling reports the turn flipped; the stage wants the wheel's sense.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                const Point p = windowToStage(e.wheel.mouseX, e.wheel.mouseY);
                stage_->wheel(p.x, p.y, flip * e.wheel.preciseX, flip * e.wheel.preciseY);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!stage_) break;
            int ww = 0, wh = 0;
            window_.windowSize(ww, wh);
            // SDL gives finger positions as fractions of the window, so 0.5 across a window 800
            // wide is 400 before the stage mapping.
            const Point p = windowToStage(e.tfinger.x * ww, e.tfinger.y * wh);
            const int id = pointerFor(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) stage_->pointerDown(p.x, p.y, id);
            else if (e.type == SDL_FINGERMOTION) stage_->pointerMove(p.x, p.y, id);
            else {
                stage_->pointerUp(p.x, p.y, id);
                // Erased only after pointerUp has used the number; from here a new finger may take
                // it.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        default:
            break;
    }
}

// Draws and presents one frame, or counts a skip when nothing asked for a redraw and the scene's
// signature equals the one last presented. The presented_ test makes sure the first frame is drawn
// whatever its signature.
void SdlApp::render() {
    const std::uint64_t signature = stage_ ? SdlRenderer::sceneSignature(*stage_) : 0;
    if (!redraw_ && presented_ > 0 && signature == presentedSignature_) {
        ++skipped_;
        return;
    }
    // Cleared before the drawing, so a request raised while drawing is kept for the next frame.
    redraw_ = false;
    const Uint64 t0 = SDL_GetPerformanceCounter();
    if (!stage_) {
        SDL_SetRenderDrawColor(window_.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window_.renderer());
    } else {
        renderer_.renderStageChanges(*stage_, repaintAll_);
        repaintAll_ = false;
    }
    // Runs before the present, while the finished frame can still be read back; SDL treats the
    // back buffer as invalid afterwards.
    if (hooks_.afterRender) hooks_.afterRender();
    SDL_RenderPresent(window_.renderer());
    // Includes the present, and with it any wait for the display's refresh; run() subtracts this
    // to tell the game's own time from the drawing's.
    iterationDrawMs_ = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                       static_cast<double>(SDL_GetPerformanceFrequency());
    times_.drawingMs += iterationDrawMs_;
    presentedSignature_ = signature;
    ++presented_;
}

namespace {
// Registers on the first call and returns the same number from then on; SDL answers (Uint32)-1
// when no event numbers are left.
Uint32 wakeEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}
}  // namespace

// The event carries nothing and handleEvent() ignores it; its arrival is what ends the
// SDL_WaitEventTimeout in run(). SDL_PushEvent may be called from other threads and copies the
// event, so the local one can go.
void SdlApp::wakeUp() {
    const Uint32 type = wakeEventType();
    if (type == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

double SdlApp::idleWaitMs() const {
    if (!hooks_.idleMs || redraw_) return 0;
    const double ms = hooks_.idleMs();
    // Written as a negation so that NaN also means no idling.
    if (!(ms > 0)) return 0;
    return std::min(ms, MAX_IDLE_WAIT_MS);
}

void SdlApp::iterate(double elapsedMs) {
    SDL_Event e;
    while (running_ && SDL_PollEvent(&e)) handleEvent(e);
    // An event may have quit the loop, and advance() may do so too, hence the second test before
    // drawing.
    if (!running_) return;
    // After a long stall the game moves on by at most MAX_STEP_MS, not by the whole gap; a
    // negative or non-finite time counts as no time.
    const double step = std::isfinite(elapsedMs) ? std::clamp(elapsedMs, 0.0, MAX_STEP_MS) : 0.0;
    if (hooks_.advance) hooks_.advance(step);
    if (running_ && shown_) render();
}

void SdlApp::run() {
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    auto nowMs = [ticksPerMs] { return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerMs; };
    wakeEventType();   // registered before any worker may push it
    // Making the window can report it hidden and shown again before anything is drawn (X11
    // does); the game starts shown and active, so those first reports would only deactivate it
    // (a level started from the command line would open on its pause menu).
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    double last = nowMs();
    const double began = last;
    double nextFrame = last + FRAME_MS;
    while (running_) {
        const double start = nowMs();
        iterationDrawMs_ = 0;
        // Measured from start to start, so the step covers the previous iteration's work and its
        // sleep.
        iterate(start - last);
        last = start;
        const double took = nowMs() - start;
        ++times_.iterations;
        times_.totalMs += took;
        if (took > FRAME_MS) ++times_.overFrame;
        if (took > FrameTimes::SLOW_MS && times_.slow.size() < FrameTimes::MAX_SLOW)
            times_.slow.push_back({times_.iterations, start - began, took - iterationDrawMs_, iterationDrawMs_});
        if (took > times_.worstMs) {
            times_.worstMs = took;
            times_.worstIteration = times_.iterations;
        }
        if (!running_) break;
        if (const double idle = shown_ ? idleWaitMs() : 0; idle > FRAME_MS) {
            // Nothing moves: sleep until input, a wake-up or the game's next timer. The time
            // slept is skipped, not played, except for the frame that ends it.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(idle)));
            const double now = nowMs();
            const double slept = now - last;
            if (slept > FRAME_MS && hooks_.skipIdle) {
                // With a frame of 16 ms and 200 ms slept, 184 are reported as skipped and last is
                // set 16 ms back, so the next iterate() plays about one ordinary frame.
                hooks_.skipIdle(slept - FRAME_MS);
                last = now - FRAME_MS;
            }
            nextFrame = now + FRAME_MS;
            continue;
        }
        // A hidden window still handles events and advances the game, but at this slower pace and
        // without drawing.
        if (!shown_) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(HIDDEN_WAIT_MS));
            nextFrame = nowMs() + FRAME_MS;
            continue;
        }
        // Sleep to the next frame unless the present already waited for it.
        const double now = nowMs();
        if (now > nextFrame + FRAME_MS) nextFrame = now;   // fell behind: start counting afresh
        const double wait = nextFrame - now;
        // Aims slightly early, as SDL_Delay may oversleep: a wait of 10.3 ms asks for 9.
        if (wait > 1.0) SDL_Delay(static_cast<Uint32>(wait - 0.5));
        // Steps from the planned time, not from now, so small errors in sleeping do not add up.
        nextFrame += FRAME_MS;
    }
}

}  // namespace zembra
