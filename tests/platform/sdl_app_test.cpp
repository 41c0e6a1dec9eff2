// The desktop loop's event handling, fed synthetic SDL events: pointer input lands in stage
// coordinates with the letterbox removed, fingers get their own pointer ids, the back key,
// focus changes and quitting reach the hooks, and the time handed on is clamped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlApp.h"
#include "runtime/services/Clipboard.h"
#include "runtime/services/TextInput.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/WheelEvent.h"
#include "runtime/display/Stage.h"

namespace zembra {
namespace {

// Feeds hand-made SDL events to an SdlApp drawing into an offscreen window, and records what comes
// out as pointer events on the stage or calls to the hooks. The fixture wires the hooks to
// counters and lists; tests that need other hooks build their own app on the same window, renderer
// and stage. Most input goes straight to handleEvent, while iterate and run also cover SDL's own
// queue, frame timing and presenting. The last test checks only the arithmetic for the window's
// first size.
struct Seen {
    std::string type;
    double x, y;
    int id;
};

class SdlAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a value already set in the environment, so a run can choose
        // another driver from outside. These have to be set before the window is opened.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_setenv("SDL_RENDER_DRIVER", "software", 0);
        SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        // A landscape window: the 640 x 960 stage is centred with bars of 320 pixels each side.
        window = SdlWindow::open({"test", 1280, 960, false, true, false});
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(window->renderer(), nullptr);
        stage = std::make_shared<Stage>();
        for (std::string_view type : {EventType::POINTER_DOWN, EventType::POINTER_MOVE, EventType::POINTER_UP}) {
            // The listener keeps its own copy of the type as a string, because it runs long after
            // the loop variable is gone.
            stage->addEventListener(type, [this, t = std::string(type)](Event& e) {
                auto& p = static_cast<PointerEvent&>(e);
                seen.push_back({t, p.stageX(), p.stageY(), p.pointerId()});
            });
        }
        SdlApp::Hooks hooks;
        hooks.advance = [this](double ms) { advanced.push_back(ms); };
        hooks.onBack = [this] { ++backs; };
        hooks.onActivate = [this] { ++activations; };
        hooks.onDeactivate = [this] { ++deactivations; };
        hooks.onQuit = [this] { ++quits; };
        hooks.onKey = [this](const std::string& k) { keys.push_back(k); };
        app = std::make_unique<SdlApp>(*window, *renderer, stage, hooks);
    }
    void TearDown() override {
        // Taken down in the reverse of the order they were built: the app was given the renderer
        // and the window, and the renderer draws through the window's SDL renderer.
        app.reset();
        renderer.reset();
        window.reset();
    }

    // SDL_Event is a union, so the position must go into the member that matches the type: motion
    // for a move, button for a press or release. Passing SDL_TOUCH_MOUSEID as which marks an event
    // SDL made from a touch.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, not pixels: x 0.5 is pixel 640 of
    // 1280, which is stage x 320 once the left bar of 320 is taken off.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Builds presses only, never releases. A repeat other than 0 stands for the system's
    // auto-repeat of a held key.
    static SDL_Event key(SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<Stage> stage;
    std::unique_ptr<SdlApp> app;
    std::vector<Seen> seen;
    std::vector<double> advanced;
    std::vector<std::string> keys;
    int backs = 0, activations = 0, deactivations = 0, quits = 0;
};

TEST_F(SdlAppTest, MouseAndFingersArriveInStageCoordinatesWithoutTheLetterbox) {
    // The stage is drawn at scale 1 here, so only the bar is subtracted: 420 - 320 = 100, and y
    // stays 200.
    app->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 420, 200));
    app->handleEvent(mouse(SDL_MOUSEMOTION, 960, 960));
    app->handleEvent(mouse(SDL_MOUSEBUTTONUP, 330, 10));
    // Touch also comes as mouse events marked as such: those are not a second pointer.
    app->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID));
    app->handleEvent(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    // Finger 77 already holds id 0, so this one gets 1. Its x is 0.25 * 1280 - 320 = 0, the
    // stage's left edge, and its y is 0.75 * 960 = 720.
    app->handleEvent(finger(SDL_FINGERDOWN, 99, 0.25f, 0.75f));
    app->handleEvent(finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    app->handleEvent(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    app->handleEvent(finger(SDL_FINGERDOWN, 55, 0.75f, 0.5f));   // takes the freed id 0
    struct Want { const char* type; double x, y; int id; };
    const Want want[] = {
        {"pointerDown", 100, 200, 0}, {"pointerMove", 640, 960, 0}, {"pointerUp", 10, 10, 0},
        {"pointerDown", 320, 480, 0}, {"pointerDown", 0, 720, 1},   {"pointerMove", 320, 240, 0},
        {"pointerUp", 320, 240, 0},   {"pointerDown", 640, 480, 0},
    };
    // Nine events go in and eight come out, since the press marked as touch is dropped. Comparing
    // the sizes first also keeps the loop below inside want.
    ASSERT_EQ(seen.size(), std::size(want));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].type, want[i].type) << "event " << i;
        EXPECT_NEAR(seen[i].x, want[i].x, 1e-6) << "event " << i;
        EXPECT_NEAR(seen[i].y, want[i].y, 1e-6) << "event " << i;
        EXPECT_EQ(seen[i].id, want[i].id) << "event " << i;
    }
}

TEST_F(SdlAppTest, TheMouseWheelReachesTheStageUnderThePointerInTheWheelsSense) {
    struct Turn { double x, y, dx, dy; };
    std::vector<Turn> turns;
    stage->addEventListener(EventType::WHEEL, [&turns](Event& e) {
        auto& w = static_cast<WheelEvent&>(e);
        turns.push_back({w.stageX(), w.stageY(), w.deltaX(), w.deltaY()});
    });
    // The whole-number y loses the fraction, so 1.5 is stored there as 1. Expecting 1.5 below
    // shows that the app reads preciseY.
    const auto wheel = [](float dy, Uint32 direction, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.preciseY = dy;
        e.wheel.y = static_cast<Sint32>(dy);
        e.wheel.direction = direction;
        e.wheel.mouseX = 420;
        e.wheel.mouseY = 200;
        return e;
    };
    app->handleEvent(wheel(1.5f, SDL_MOUSEWHEEL_NORMAL));
    app->handleEvent(wheel(2, SDL_MOUSEWHEEL_FLIPPED));   // natural scrolling: turned back
    app->handleEvent(wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_NEAR(turns[0].x, 100, 1e-6);
    EXPECT_NEAR(turns[0].y, 200, 1e-6);
    EXPECT_DOUBLE_EQ(turns[0].dy, 1.5);
    // A flipped wheel reports its turn with the sign reversed, so 2 arrives as -2. The third turn
    // is marked as touch and never reaches the stage.
    EXPECT_DOUBLE_EQ(turns[1].dy, -2);
}

TEST_F(SdlAppTest, BackKeyFocusAndQuitReachTheHooksOncePerChange) {
    app->handleEvent(key(SDLK_ESCAPE));
    app->handleEvent(key(SDLK_ESCAPE, 0, 1));   // auto-repeat
    app->handleEvent(key(SDLK_AC_BACK));
    // Escape and the device's back key count once each; the repeat in between adds nothing.
    EXPECT_EQ(backs, 2);
    app->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // The app is already inactive from losing focus, so minimizing must not deactivate it a second
    // time. The restore and the two focus gains below likewise give one activation.
    app->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(deactivations, 1);
    EXPECT_FALSE(app->active());
    app->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    app->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    app->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(app->active());
    SDL_Event bg{};
    // Going to the background deactivates like a lost focus, but the loop keeps running; only the
    // quit event below ends it.
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    app->handleEvent(bg);
    EXPECT_EQ(deactivations, 2);
    EXPECT_TRUE(app->running());
    SDL_Event q{};
    q.type = SDL_QUIT;
    app->handleEvent(q);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(app->running());
}

TEST_F(SdlAppTest, EachIterationHandsOnClampedRealTimeAndDraws) {
    // Every comparison with NaN is false, so a limit made of plain comparisons may let it through.
    // It is expected to become 0, as a negative time does, while 1e6 is cut to MAX_STEP_MS.
    for (double ms : {16.7, -5.0, 1e6, std::nan("")}) app->iterate(ms);
    ASSERT_EQ(advanced.size(), 4u);
    EXPECT_DOUBLE_EQ(advanced[0], 16.7);
    EXPECT_DOUBLE_EQ(advanced[1], 0);
    EXPECT_DOUBLE_EQ(advanced[2], SdlApp::MAX_STEP_MS);
    EXPECT_DOUBLE_EQ(advanced[3], 0);
    // Events waiting in SDL's queue are handled first.
    SDL_Event e = key(SDLK_ESCAPE);
    // SDL copies the event into its queue. The next iterate must pick it up without any call to
    // handleEvent.
    SDL_PushEvent(&e);
    app->iterate(10);
    EXPECT_EQ(backs, 1);
}

TEST_F(SdlAppTest, TheGameKeysArriveByNameOnlyWithoutModifiersOrRepeats) {
    for (SDL_Keycode k : {SDLK_m, SDLK_p, SDLK_SPACE, SDLK_c}) app->handleEvent(key(k));
    app->handleEvent(key(SDLK_c, KMOD_LCTRL));   // a copy, not the colour aid
    app->handleEvent(key(SDLK_m, KMOD_LALT));
    app->handleEvent(key(SDLK_p, 0, 1));
    app->handleEvent(key(SDLK_m, KMOD_LSHIFT));
    // Eight presses give five names: P and Space both mean pause, Ctrl, Alt and repeats are
    // ignored, and Shift still lets M through.
    EXPECT_EQ(keys, (std::vector<std::string>{"mute", "pause", "pause", "colourAid", "mute"}));
}

// While a field takes text the letters are only text: typed text, Backspace, Enter and Ctrl+V
// (the clipboard's text) reach the field and the game's letter keys stay quiet; Escape is still
// the back key. Once the field stops, the keys are the game's again.
TEST_F(SdlAppTest, WhileAFieldTakesTextTheLettersAreOnlyText) {
    // Answers inside the call with a fixed text, so the paste is complete by the time handleEvent
    // returns.
    struct FixedClipboard : Clipboard {
        void setText(const std::string&) override {}
        void getText(std::function<void(const std::string&)> done) override { done("1A131"); }
    } clipboard;
    TextInput input;
    SdlApp::Hooks hooks;
    hooks.onKey = [this](const std::string& k) { keys.push_back(k); };
    hooks.onBack = [this] { ++backs; };
    hooks.textInput = &input;
    hooks.clipboard = &clipboard;
    // Replaces the fixture's app, whose hooks have no text input or clipboard. The listeners on
    // the stage stay as they were.
    app = std::make_unique<SdlApp>(*window, *renderer, stage, hooks);
    std::string text;
    std::vector<TextInput::Key> pressed;
    input.start({.onText = [&](const std::string& t) { text += t; }, .onKey = [&](TextInput::Key k) { pressed.push_back(k); }});
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "mpc ", sizeof typed.text.text);
    // SDL reports a typed letter twice, as a key press and as text. These presses must add
    // nothing, or the field would receive each letter two times.
    for (SDL_Keycode k : {SDLK_m, SDLK_p, SDLK_c, SDLK_SPACE}) app->handleEvent(key(k));
    app->handleEvent(typed);
    app->handleEvent(key(SDLK_v, KMOD_LCTRL));
    app->handleEvent(key(SDLK_BACKSPACE));
    app->handleEvent(key(SDLK_RETURN));
    app->handleEvent(key(SDLK_ESCAPE));
    // The first four characters come from the text event and the rest from the paste.
    EXPECT_EQ(text, "mpc 1A131");
    EXPECT_EQ(pressed, (std::vector<TextInput::Key>{TextInput::Key::Erase, TextInput::Key::Enter}));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(backs, 1);

    input.stop();
    app->handleEvent(key(SDLK_m));
    // With the field stopped, a late text event is dropped and the text stays as it was.
    app->handleEvent(typed);
    EXPECT_EQ(keys, std::vector<std::string>{"mute"});
    EXPECT_EQ(text, "mpc 1A131");
}

TEST_F(SdlAppTest, FocusKeysReachTheGameFirstAndOnlyEscapeAndSpaceItLeavesGoOnToBackAndPause) {
    std::vector<NavKey> nav;
    bool used = false;
    SdlApp::Hooks hooks;
    hooks.onBack = [this] { ++backs; };
    hooks.onKey = [this](const std::string& k) { keys.push_back(k); };
    // The return value tells the app whether the game used the key. Returning false lets Escape go
    // on to onBack and Space to the pause key.
    hooks.onNavKey = [&](NavKey k) {
        nav.push_back(k);
        return used;
    };
    SdlApp focusApp(*window, *renderer, stage, hooks);
    // Ten presses give eight calls: the repeated Enter and Ctrl+Tab are left out, while the
    // repeated Down counts. Shift turns Tab into BackTab, and the keypad's Enter is the same as
    // the main one.
    for (SDL_Event e : {key(SDLK_TAB), key(SDLK_TAB, KMOD_LSHIFT), key(SDLK_UP), key(SDLK_DOWN, 0, 1), key(SDLK_LEFT),
                        key(SDLK_RIGHT), key(SDLK_RETURN), key(SDLK_KP_ENTER), key(SDLK_RETURN, 0, 1), key(SDLK_TAB, KMOD_LCTRL)}) {
        focusApp.handleEvent(e);
    }
    // Held arrows repeat; a held Enter presses once; Ctrl+Tab is not the game's.
    EXPECT_EQ(nav, (std::vector<NavKey>{NavKey::Tab, NavKey::BackTab, NavKey::Up, NavKey::Down, NavKey::Left, NavKey::Right,
                                        NavKey::Enter, NavKey::Enter}));
    nav.clear();
    // In the first round the game leaves both keys, giving one back and one pause. In the second
    // it takes them and neither hook runs, so the device's back key below brings backs to 2.
    for (bool taken : {false, true}) {
        used = taken;
        focusApp.handleEvent(key(SDLK_ESCAPE));
        focusApp.handleEvent(key(SDLK_SPACE));
    }
    focusApp.handleEvent(key(SDLK_AC_BACK));   // the device's back never asks the focus
    EXPECT_EQ(nav, (std::vector<NavKey>{NavKey::Escape, NavKey::Space, NavKey::Escape, NavKey::Space}));
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(keys, std::vector<std::string>{"pause"});
}

// An idle game costs no presents: a frame that would look like the last one presented is not
// drawn, a change anywhere is, and so is any window event (the pixels may be gone).
TEST_F(SdlAppTest, OnlyAFrameThatLooksDifferentIsPresented) {
    auto box = std::make_shared<Shape>();
    box->graphics.beginFill(0xFF0000);
    box->graphics.drawRect(0, 0, 50, 50);
    box->graphics.endFill();
    stage->addChild(box);
    // Runs one frame and compares the running total of presented frames, so a number that repeats
    // from the step before means that frame was skipped.
    const auto step = [this](const char* what, std::uint64_t presented) {
        app->iterate(16);
        EXPECT_EQ(app->presentedFrames(), presented) << what;
    };
    step("the first frame", 1);
    step("nothing changed", 1);
    step("still nothing", 1);
    box->x = 10;
    step("moved", 2);
    box->alpha = 0.5;
    step("faded", 3);
    box->graphics.drawRect(60, 0, 5, 5);
    step("drawn on", 4);
    box->visible = false;
    step("hidden", 5);
    step("idle again", 5);
    // Nothing on the stage has changed since the last step, so the window event alone causes this
    // present, as requestRedraw alone does for the next.
    app->handleEvent(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    step("exposed", 6);
    app->requestRedraw();
    step("asked for", 7);
    // Ten frames were run and seven presented; the three skipped are the two after the first frame
    // and the one after hiding.
    EXPECT_EQ(app->skippedPresents(), 3u);
}

// With nothing to do the loop sleeps in the event queue: a second of idling runs one frame
// at the start and one when the quit arrives, and hands the rest to skipIdle.
TEST_F(SdlAppTest, AnIdleGameSleepsUntilAnEventInsteadOfRunningFrames) {
    SdlApp::Hooks hooks;
    std::vector<double> steps;
    double skipped = 0;
    hooks.advance = [&](double ms) { steps.push_back(ms); };
    // An infinite idle time says that nothing is due, so only an event can wake the loop.
    hooks.idleMs = [] { return std::numeric_limits<double>::infinity(); };
    hooks.skipIdle = [&](double ms) { skipped += ms; };
    SdlApp idle(*window, *renderer, stage, hooks);
    // SDL runs timer callbacks on a thread of its own, and SDL_PushEvent may be called from there.
    // Returning 0 keeps the timer from firing again.
    const SDL_TimerID quitLater = SDL_AddTimer(600, [](Uint32, void*) -> Uint32 {
        SDL_Event q{};
        q.type = SDL_QUIT;
        SDL_PushEvent(&q);
        return 0;
    }, nullptr);
    ASSERT_NE(quitLater, 0) << SDL_GetError();
    // Blocks until the quit arrives after about 600 ms. At 16 ms a frame, a loop that did not
    // sleep would run some 37 frames, far above the limit of 3 below.
    idle.run();
    EXPECT_LE(steps.size(), 3u) << "frames run while idle";
    EXPECT_GT(skipped, 0) << "the time slept is skipped";
    // The later frames look the same as the first, so they are run but not presented.
    EXPECT_EQ(idle.presentedFrames(), 1u);
}

TEST(SdlWindow, FitsAPortraitTwoByThreeWindowIntoTheDesktop) {
    struct Case { int usableW, usableH, w, h; };
    for (const Case& c : {Case{1920, 1040, 624, 936}, Case{800, 1280, 720, 1080}, Case{0, 0, 640, 960},
                          Case{3840, 2100, 1260, 1890}}) {
        int w = 0, h = 0;
        // The window takes at most nine tenths of each side and keeps 2:3. For 1920 x 1040 the
        // height decides: 936, so the width is 624. For 800 x 1280 the width decides: 720, so the
        // height is 1080. A desktop size of 0 x 0 gives 640 x 960.
        SdlWindow::fitSize(c.usableW, c.usableH, w, h);
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
    }
}

}  // namespace
}  // namespace zembra
