// The game in a real X window on a private virtual display, played with a real pointer and
// keyboard (xdotool): on every screen that shows the banner, a click at the centre of each
// control on screen reaches that control, never the banner, and the game answers it; no
// control lies under the banner. Full screen goes on and off with and without a window
// manager, and the window keeps its readable minimum. Skipped, saying why, when no X server
// can be started here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Asks the shell, whose "command -v" exits with 0 only for a name it can run. The name goes into
// the command line unquoted, so pass a plain program name.
bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// Sleeps for ms milliseconds. Within this namespace the name hides the pause() without arguments
// from unistd.h.
void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A child process with its own environment; ended (TERM, then KILL) when dropped.
class Child {
public:
    // Starts args[0], looked up on PATH, with the env entries ("NAME=value") laid over the
    // inherited environment. Its stdout and stderr both go to the log file, which is emptied
    // first. keepFd is the one descriptor above 2 that the child keeps.
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& log,
          int keepFd = -1) {
        // From here two processes run this code. The parent returns at once with the child's pid,
        // or with -1 when the fork failed, which running() treats as no child. The child, with pid
        // 0, never leaves the constructor.
        pid_ = ::fork();
        if (pid_ != 0) return;
        // putenv stores the pointer itself, not a copy. The strings stay alive in the child's copy
        // of env until execvp takes over.
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        // Without this the child would inherit the test's other open files, such as the ends of a
        // pipe, and a pipe reader sees the end only when the last write end is closed.
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd) ::close(fd);
        // execvp wants a writable array that ends with a null pointer. It returns only on failure,
        // and then _exit leaves with 127 without running the exit handlers or flushing the buffers
        // copied from the test process.
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ~Child() { stop(); }
    // Two objects with one pid would both signal it and wait for it, so a Child has exactly one
    // owner.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Also does the reaping: waitpid with WNOHANG gives 0 while the child lives, and any other
    // result means it has ended or cannot be waited for. pid_ then becomes -1, so a number the
    // system may hand to another process is not signalled later.
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
        pid_ = -1;
        return false;
    }
    // Can be called again after the child has ended, since running() then returns false and
    // nothing is signalled.
    void stop() {
        if (!running()) return;
        ::kill(pid_, SIGTERM);
        // Up to 50 waits of 20 ms give the child about one second to end by itself after TERM. The
        // loop stops early once running() has reaped it.
        for (int i = 0; i < 50 && running(); ++i) pause(20);
        if (!running()) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // KILL cannot be caught or ignored, so the blocking wait before this line comes back and
        // the pid is used up.
        pid_ = -1;
    }

private:
    // Above 0 while there is a child to signal or reap; -1 when there is none.
    pid_t pid_ = -1;
};

// A private X display: Xvfb picks a free number and tells it through a pipe.
class VirtualDisplay {
public:
    // Each way out before the last line leaves name_ empty and a reason in why_, so callers must
    // ask up() before they use name().
    explicit VirtualDisplay(const fs::path& dir) {
        if (!onPath("Xvfb")) {
            why_ = "Xvfb is not installed (scripts/install-deps.sh installs it)";
            return;
        }
        if (!onPath("xdotool")) {
            why_ = "xdotool is not installed (scripts/install-deps.sh installs it)";
            return;
        }
        // fds[0] is the read end and stays here; fds[1] is the write end that Xvfb gets.
        int fds[2];
        if (::pipe(fds) != 0) {
            why_ = "no pipe for Xvfb";
            return;
        }
        // The descriptor's number goes in twice: as text for -displayfd, and as keepFd so that it
        // is still open when Xvfb starts. The test then closes its own copy, or read() below could
        // not report the end of the pipe when Xvfb dies.
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp"},
            std::vector<std::string>{}, (dir / "xvfb.log").string(), fds[1]);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        // The deadline works only because the read end is made non-blocking: a read with no data
        // yet returns -1 instead of waiting.
        const auto until = Clock::now() + std::chrono::seconds(10);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        // Takes one character per round: for "99" and a newline it collects '9', '9' and stops at
        // the newline. With nothing to read it stops if the pipe has ended or Xvfb is gone, and
        // otherwise tries again after 10 ms.
        while (Clock::now() < until) {
            const ssize_t n = ::read(fds[0], &c, 1);
            if (n == 1 && c == '\n') break;
            if (n == 1) number += c;
            else if (n == 0 || !server_->running()) break;
            else pause(10);
        }
        ::close(fds[0]);
        // Nothing was read, because Xvfb ended early or the ten seconds ran out. Dropping server_
        // also stops an Xvfb that is still running.
        if (number.empty()) {
            why_ = "no X server could be started (see " + (dir / "xvfb.log").string() + ")";
            server_.reset();
            return;
        }
        // X clients expect the number after a colon, so "99" becomes ":99".
        name_ = ":" + number;
    }
    bool up() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    const std::string& whyNot() const { return why_; }

private:
    // Owns the X server, which therefore runs exactly as long as this object. Programs on the
    // display must be dropped before it.
    std::unique_ptr<Child> server_;
    std::string name_;
    std::string why_;
};

// Returns what the command wrote to stdout. Its exit status is dropped, and an empty string also
// stands for a command that could not be started.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

// True for the control itself and for what lies below it. The added slash keeps siblings apart:
// "a/b/c" is inside "a/b", but "a/bc" is not.
bool inside(const std::string& path, const std::string& control) {
    return path == control || path.rfind(control + "/", 0) == 0;
}

// The screen as the back key and the screen manager see it: which screens are open, what the
// overlay holds, the menu screen last set up.
json screenOf(const json& report) {
    // The result is only compared with other results of this function. The last three entries have
    // defaults, so a report without them still gives a comparable value.
    const json& st = report["state"];
    return {st["shell"]["screens"], report["overlay"], st["shell"].value("help", json()),
            st["LevelData"].value("currentScreen", ""), st["LevelData"].value("pauseGameStatus", false)};
}

// The game in its window, with its report.
class GameWindow {
public:
    GameWindow(const VirtualDisplay& display, const fs::path& dir, std::vector<std::string> args)
        : display_(display.name()), report_((dir / "report.json").string()) {
        // A report left in the same folder by an earlier game would otherwise be read as this
        // game's.
        fs::remove(report_);
        std::vector<std::string> argv{ZEMBRA_EXE, "--data-dir", (dir / "data").string(), "--report", report_};
        argv.insert(argv.end(), args.begin(), args.end());
        game_ = std::make_unique<Child>(
            argv,
            std::vector<std::string>{"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                     "SDL_RENDER_DRIVER=software", "XDG_STATE_HOME=" + (dir / "state").string(),
                                     "ASAN_OPTIONS=detect_leaks=0"},
            (dir / "game.log").string());
        // --sync makes xdotool wait until a window with exactly this title exists, and timeout
        // ends that wait after 20 seconds. The output is then empty and up() returns false.
        const std::string found = run("DISPLAY=" + display_ + " timeout 20 xdotool search --sync --name '^Zembra$' 2>/dev/null");
        // One window id comes per line and the first is used. For empty output find() gives npos
        // and window_ stays empty.
        window_ = found.substr(0, found.find('\n'));
        // No window manager gives the window the keyboard: it takes it itself.
        if (!window_.empty()) xdo("windowfocus " + window_);
    }
    bool up() const { return !window_.empty(); }

    // A file that is missing or does not parse as whole JSON is tried again, 20 times with 20 ms
    // between. After that the result is null, which callers have to check.
    json report() const {
        for (int i = 0; i < 20; ++i) {
            std::ifstream in(report_);
            if (in) {
                try {
                    return json::parse(in);
                } catch (const json::exception&) {
                }
            }
            pause(20);
        }
        return json();
    }
    // The newest report once pred holds, or null after ms.
    json waitFor(const std::function<bool(const json&)>& pred, int ms = 10000) const {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            const json r = report();
            // pred is called only with a report that was read, so it need not handle null.
            if (!r.is_null() && pred(r)) return r;
            pause(30);
        }
        return json();
    }
    // The screen at rest: idle, or unchanged for a while when something keeps moving.
    json settled() const {
        // last is the newest report and since the time its state last changed. A report that calls
        // itself idle is returned at once; otherwise the same state must hold for more than 700
        // ms.
        json last;
        auto since = Clock::now();
        const auto until = Clock::now() + std::chrono::seconds(8);
        while (Clock::now() < until) {
            const json r = report();
            if (!r.is_null()) {
                if (r.value("idle", false)) return r;
                if (last.is_null() || r["state"] != last["state"]) since = Clock::now();
                else if (Clock::now() - since > std::chrono::milliseconds(700)) return r;
                last = r;
            }
            pause(40);
        }
        // After eight seconds of movement the newest report has to do. It is null if none could be
        // read.
        return last;
    }

    // x and y are stage coordinates, turned into window pixels by the report's scale and offset.
    // With offsetX 20 and scale 0.5, stage x 100 becomes pixel 70. The report must describe the
    // present window size, or the click lands elsewhere.
    void click(const json& report, double x, double y) const {
        const json& s = report["stage"];
        const int wx = static_cast<int>(s["offsetX"].get<double>() + x * s["scale"].get<double>());
        const int wy = static_cast<int>(s["offsetY"].get<double>() + y * s["scale"].get<double>());
        xdo("mousemove --window " + window_ + " " + std::to_string(wx) + " " + std::to_string(wy) + " click 1");
    }
    // A real drag over board cells: press on the first, glide through the rest, release.
    void dragCells(const json& report, const std::vector<std::pair<int, int>>& cells) const {
        const json& s = report["stage"];
        // Each entry of the report's cells is column, row, then the x and y of the cell on the
        // stage, converted to pixels as in click().
        auto at = [&](int col, int row) {
            for (const json& c : report["cells"])
                if (c[0] == col && c[1] == row)
                    return std::to_string(static_cast<int>(s["offsetX"].get<double>() + c[2].get<double>() * s["scale"].get<double>())) +
                           " " + std::to_string(static_cast<int>(s["offsetY"].get<double>() + c[3].get<double>() * s["scale"].get<double>()));
            return std::string("0 0");
        };
        xdo("mousemove --window " + window_ + " " + at(cells[0].first, cells[0].second) + " mousedown 1");
        // The button stays down between these separate xdotool calls. The 80 ms before each move
        // let the pointer rest on one cell before it goes to the next.
        for (std::size_t i = 1; i < cells.size(); ++i) {
            pause(80);
            xdo("mousemove --window " + window_ + " " + at(cells[i].first, cells[i].second));
        }
        pause(80);
        xdo("mouseup 1");
    }
    // name is an X key name as xdotool takes it, such as Escape or F11.
    void key(const std::string& name) const { xdo("key --window " + window_ + " " + name); }
    // Only asks for the size. What the window ends up with has to be read back, with sizeOnce().
    void resize(int width, int height) const {
        xdo("windowsize " + window_ + " " + std::to_string(width) + " " + std::to_string(height));
    }
    // The window's size as the X server has it.
    std::pair<int, int> size() const {
        const std::string out = run("DISPLAY=" + display_ + " timeout 5 xdotool getwindowgeometry --shell " + window_);
        // Picks a number out of lines such as WIDTH=427, here 427. A key that is not there gives
        // -1, so an unreadable window has the size -1 by -1.
        auto field = [&out](const std::string& key) {
            const auto at = out.find(key + "=");
            return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size() + 1);
        };
        return {field("WIDTH"), field("HEIGHT")};
    }
    // The size once it has settled at what pred accepts, or the last seen after ms.
    std::pair<int, int> sizeOnce(const std::function<bool(std::pair<int, int>)>& pred, int ms = 5000) const {
        // Running out of time is not reported: the caller has to check the returned size itself.
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        std::pair<int, int> s = size();
        while (!pred(s) && Clock::now() < until) {
            pause(50);
            s = size();
        }
        return s;
    }

private:
    // The exit status is dropped, so a failed xdotool call shows only when the wait or check after
    // it fails.
    void xdo(const std::string& command) const {
        std::system(("DISPLAY=" + display_ + " timeout 5 xdotool " + command + " > /dev/null 2>&1").c_str());
    }

    std::string display_;
    std::string report_;
    std::unique_ptr<Child> game_;
    std::string window_;
};

// How to reach a screen: the game's arguments, then steps, each ending when its check holds.
struct Step {
    // act gets the settled report from before the step, because that holds the positions to click
    // or drag. done is then asked about newer reports until it holds.
    std::function<void(const GameWindow&, const json&)> act;
    std::function<bool(const json&)> done;
};
// The name appears in messages and, with underscores for spaces, as the test's name, so it must
// differ from case to case.
struct ScreenCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<Step> steps;
};

bool screenOpen(const json& r, const char* screen) { return r["state"]["shell"]["screens"].value(screen, false); }

// Captures the bare pointer, so the name must outlive the returned check; the string literals
// passed here do.
std::function<bool(const json&)> opened(const char* screen) {
    return [screen](const json& r) { return screenOpen(r, screen); };
}

// Looks the control up when the step runs, in the report of that moment, so its position need not
// be known in advance. A missing control records a failure without a click.
Step clickOn(const std::string& control, std::function<bool(const json&)> done) {
    return {[control](const GameWindow& w, const json& r) {
                for (const json& c : r["controls"])
                    if (c["path"] == control) return w.click(r, c["centre"][0].get<double>(), c["centre"][1].get<double>());
                ADD_FAILURE() << "no control " << control << " on the way";
            },
            std::move(done)};
}

Step backKey(std::function<bool(const json&)> done) {
    return {[](const GameWindow& w, const json&) { w.key("Escape"); }, std::move(done)};
}

// cells is captured by value, since the step runs long after this call has returned.
Step drag(std::vector<std::pair<int, int>> cells, std::function<bool(const json&)> done) {
    return {[cells](const GameWindow& w, const json& r) { w.dragCells(r, cells); }, std::move(done)};
}

const std::string GAME = "game/root/gameClip/";
const std::string LEVELS = std::string(ZEMBRA_SOURCE_DIR) + "/tests/e2e/levels/";

// A test's parameter is an index into this list, and the list is built anew for each use, so its
// order must not vary between calls. Every way starts in a level, because reach() first waits for
// the hud.
std::vector<ScreenCase> bannerScreens() {
    const auto level = [](const json& r) { return screenOpen(r, "hud") && !screenOpen(r, "pauseMenu"); };
    const auto paused = opened("pauseMenu");
    const auto menu = opened("gameModeScreen");
    return {
        {"level", {"--level", "1"}, {}},
        {"pause menu", {"--level", "1"}, {backKey(paused)}},
        {"main menu", {"--level", "1"}, {backKey(paused), clickOn(GAME + "pauseMenu/menuBtn", menu)}},
        {"help pages from the menu",
         {"--level", "1"},
         {backKey(paused), clickOn(GAME + "pauseMenu/menuBtn", menu), clickOn(GAME + "gameModeScreen/help", opened("helpScreen"))}},
        {"help pages from a level", {"--level", "1"}, {backKey(paused), clickOn(GAME + "pauseMenu/helpBtn", opened("helpScreen2"))}},
        {"level complete",
         {"--level", "1"},
         {drag({{4, 5}, {4, 4}, {4, 3}, {4, 2}, {3, 2}, {2, 2}}, opened("levelWin"))}},
        {"level failed",
         {"--levels", LEVELS + "quick_park.js", "--level", "1"},
         {drag({{1, 3}, {2, 3}, {3, 3}}, opened("levelLosePopUp"))}},
    };
}

// Starts the game and walks to the screen; the settled report there, or null.
json reach(const GameWindow& w, const ScreenCase& screen) {
    // The first wait is longer, 20 seconds, as it includes the game's start.
    json r = w.waitFor([](const json& x) { return screenOpen(x, "hud"); }, 20000);
    if (r.is_null()) return r;
    r = w.settled();
    for (const Step& step : screen.steps) {
        step.act(w, r);
        // A step that does not reach its check within waitFor's ten seconds ends the walk with
        // null, so later steps do not act on a wrong screen.
        if (w.waitFor(step.done).is_null()) return json();
        // The next step needs positions from a screen at rest, not from the first report in which
        // the check held.
        r = w.settled();
    }
    return r;
}

class RealClicks : public ::testing::TestWithParam<int> {};

// Each round of the loop first makes sure the game stands on the screen under test, then clicks
// one control and judges the reports that follow. The first round also collects the controls.
TEST_P(RealClicks, EveryControlOnAScreenWithTheBannerAnswersARealClickAtItsCentre) {
    const ScreenCase screen = bannerScreens()[static_cast<std::size_t>(GetParam())];
    const zembra::TempFolder temp{"zembra-window-" + std::to_string(GetParam())};
    const fs::path& dir = temp.path();
    VirtualDisplay display(dir);
    if (!display.up()) GTEST_SKIP() << "real-window test skipped: " << display.whyNot();

    // The controls as the screen first shows them; each is clicked in a fresh game that has
    // walked there, unless the click before left the screen as it was.
    std::vector<json> controls;
    // Declared after temp and display, so it is destroyed first: the game ends before its X server
    // and its folder go.
    std::unique_ptr<GameWindow> window;
    json at;   // the settled report on the screen
    json home; // the screen's look
    std::size_t next = 0;
    int checked = 0;
    for (;;) {
        // Holds in the first round, after a click that led away from the screen or changed its
        // look, and when no report could be read. Only then is the cost of a new game paid.
        if (!window || at.is_null() || screenOf(at) != home) {
            // The old game must have ended before its data folder is removed. The new one then
            // starts without anything the old one saved, so the same steps lead to the same
            // screen.
            window.reset();
            fs::remove_all(dir / "data");
            window = std::make_unique<GameWindow>(display, dir, screen.args);
            ASSERT_TRUE(window->up()) << screen.name << ": the game's window did not appear";
            at = reach(*window, screen);
            ASSERT_FALSE(at.is_null()) << screen.name << ": the way there did not lead there";
            // Runs once, on the first arrival. Later arrivals are compared with this look, and
            // controls is not changed again, so references into it stay valid.
            if (home.is_null()) {
                home = screenOf(at);
                ASSERT_FALSE(at["state"]["shell"]["ads"]["bannerHidden"].get<bool>()) << screen.name << " hides the banner";
                ASSERT_TRUE(at["banner"].is_array()) << screen.name << ": no banner on screen";
                for (const json& c : at["controls"]) {
                    if (inside(c["path"], "overlay")) continue;   // the platform's own, the banner among them
                    // On screen: what a press at its centre reaches in the game is the control itself.
                    if (inside(c["reaches"], c["path"])) controls.push_back(c);
                    else std::cout << screen.name << ": " << c["path"].get<std::string>() << " is covered by " << c["reaches"].get<std::string>() << "\n";
                }
                ASSERT_FALSE(controls.empty()) << screen.name;
            }
            ASSERT_EQ(screenOf(at), home) << screen.name << ": the way there led elsewhere";
        }
        if (next == controls.size()) break;
        const json& control = controls[next++];
        const std::string path = control["path"];
        const json& banner = at["banner"];
        const json& b = control["bounds"];
        // Bounds are x, y, width and height. Two boxes overlap when each begins before the other
        // ends, on both axes. Touching edges do not count: a control that starts at x 320 beside a
        // banner from 0 to 320 is clear of it.
        const bool underBanner = b[0].get<double>() < banner[0].get<double>() + banner[2].get<double>() &&
                                 banner[0].get<double>() < b[0].get<double>() + b[2].get<double>() &&
                                 b[1].get<double>() < banner[1].get<double>() + banner[3].get<double>() &&
                                 banner[1].get<double>() < b[1].get<double>() + b[3].get<double>();
        EXPECT_FALSE(underBanner) << screen.name << ": " << path << " " << b.dump() << " lies under the banner " << banner.dump();

        // A copy, because at gets a new report at the end of the round while the checks below
        // still compare with the old one.
        const json before = at;
        const std::uint64_t clicks = before["clicks"];
        window->click(before, control["centre"][0].get<double>(), control["centre"][1].get<double>());
        // The click count only has to rise above its old value. This proves that the click arrived
        // before lastClick is read, which could otherwise still name an earlier one.
        const json clicked = window->waitFor([clicks](const json& r) { return r["clicks"].get<std::uint64_t>() > clicks; }, 5000);
        ASSERT_FALSE(clicked.is_null()) << screen.name << ": a real click on " << path << " never arrived";
        EXPECT_TRUE(inside(clicked["lastClick"], path))
            << screen.name << ": the click at the centre of " << path << " landed on " << clicked["lastClick"];
        const json answered = window->waitFor(
            [&before](const json& r) {
                // Any one of the three is enough for an answer: the game's state, what is drawn,
                // or the overlay.
                return r["state"] != before["state"] || r["picture"] != before["picture"] || r["overlay"] != before["overlay"];
            },
            3000);
        EXPECT_FALSE(answered.is_null()) << screen.name << ": " << path << " took the click and nothing happened";
        ++checked;
        // The next round compares this report with home to decide whether the same game can go on.
        at = window->settled();
    }
    std::cout << screen.name << ": " << checked << " controls clicked:";
    for (const json& c : controls) std::cout << " " << c["path"].get<std::string>().substr(std::string("game/root/").size());
    std::cout << "\n";
}

// The window a desktop expects, with and without a window manager: F11 covers the screen with
// the whole stage drawn in it and a second F11 brings the window back; a window made smaller
// than the readable minimum goes back to it.
TEST(RealWindow, FullScreenOnAndOffAndTheMinimumSizeWithAndWithoutAWindowManager) {
    // SCREEN_W and SCREEN_H must match the 1280x1024 screen that VirtualDisplay asks Xvfb for.
    static constexpr int SCREEN_W = 1280, SCREEN_H = 1024, MIN_W = 427, MIN_H = 640;
    for (const bool manager : {false, true}) {
        const std::string what = manager ? "with a window manager" : "without a window manager";
        const zembra::TempFolder temp{"zembra-window-fs" + std::to_string(manager)};
        const fs::path& dir = temp.path();
        VirtualDisplay display(dir);
        if (!display.up()) GTEST_SKIP() << "real-window test skipped: " << display.whyNot();
        // Declared after display and before the game window, so the game ends first, then the
        // window manager, then the X server.
        std::unique_ptr<Child> wm;
        if (manager) {
            if (!onPath("openbox")) {
                std::cout << "no openbox here (scripts/install-deps.sh installs it): the window-manager half is left out\n";
                // This is the last round, so the results without a window manager stand.
                continue;
            }
            wm = std::make_unique<Child>(std::vector<std::string>{"openbox", "--sm-disable"},
                                         std::vector<std::string>{"DISPLAY=" + display.name()},
                                         (dir / "openbox.log").string());
            // Gives openbox time to take charge of the display before the game opens its window.
            pause(1500);
        }
        GameWindow w(display, dir, {"--level", "1"});
        ASSERT_TRUE(w.up()) << what;
        ASSERT_FALSE(w.waitFor([](const json& r) { return screenOpen(r, "hud"); }, 20000).is_null()) << what;
        // An unreadable size is -1, so this waits for a real one. It is the size the second F11
        // has to restore.
        const std::pair<int, int> windowed = w.sizeOnce([](std::pair<int, int> s) { return s.first > 0; });

        // The stage is 640 by 960 units. At full screen a scale of 1024/960 draws it about 683 by
        // 1024 pixels, which fits 1280 by 1024. The extra pixel on the right and at the bottom
        // allows for rounding.
        const auto drawnWhole = [](const json& r, std::pair<int, int> size) -> bool {
            const json& s = r["stage"];
            const double scale = s["scale"].get<double>(), x = s["offsetX"].get<double>(), y = s["offsetY"].get<double>();
            // The report must name the size the X server gave, so one written before the window
            // changed does not pass.
            return s["windowWidth"].get<int>() == size.first && s["windowHeight"].get<int>() == size.second && x >= 0 && y >= 0 &&
                   x + 640 * scale <= size.first + 1 && y + 960 * scale <= size.second + 1;
        };
        w.key("F11");
        const auto full = w.sizeOnce([](std::pair<int, int> s) { return s == std::pair<int, int>{SCREEN_W, SCREEN_H}; });
        EXPECT_EQ(full, (std::pair<int, int>{SCREEN_W, SCREEN_H})) << what << ": full screen covers the screen";
        EXPECT_FALSE(w.waitFor([&](const json& r) { return drawnWhole(r, full); }, 5000).is_null())
            << what << ": the whole stage is drawn in the full-screen window";
        w.key("F11");
        const auto back = w.sizeOnce([&](std::pair<int, int> s) { return s == windowed; });
        EXPECT_EQ(back, windowed) << what << ": a second F11 brings the window back";
        EXPECT_FALSE(w.waitFor([&](const json& r) { return drawnWhole(r, back); }, 5000).is_null()) << what;

        // Below the minimum in both directions, so width and height both have to be corrected.
        w.resize(160, 120);
        const auto least = w.sizeOnce([](std::pair<int, int> s) { return s.first >= MIN_W && s.second >= MIN_H; });
        EXPECT_GE(least.first, MIN_W) << what << ": made smaller than the minimum";
        EXPECT_GE(least.second, MIN_H) << what;
    }
}

// Range leaves out its upper end, so the indexes run from 0 to the last screen and a new entry in
// bannerScreens() gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(BannerScreens, RealClicks, ::testing::Range(0, static_cast<int>(bannerScreens().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "pause menu" becomes "pause_menu".
                             std::string name = bannerScreens()[static_cast<std::size_t>(info.param)].name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
