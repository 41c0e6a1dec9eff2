// The real game loop in a real (offscreen) window, one whole process per case, beside the bare
// programs run in the same minute: idle CPU per screen against bare_idle over the same span, the
// busiest level's drawing against bare_frame, peak memory against bare_full, and the slowest
// iteration of each run (from the game's own "loop:" log line). Input is real SDL events pushed
// into the running loop at their times, as a player's would arrive.
//
// Cases: a level whose last-move warning pulses (level 1), the pause menu over it, a level once
// the valet nudge has started (level 2 after its ten idle seconds), the main menu, the level map
// swept end to end with the wheel, a crash and the level's restart, and the busiest board: five cars driving long paths that turn at
// once among obstacles, the ad strip up (bench/data/turning.js, a 10 x 10 lot whose lanes lie two
// cells apart: a car turning beside a neighbour sweeps into it).
//
// `bench_loop [ROUNDS] [CASE...]`; each case process is this program again (`--case NAME`), so
// the figures are those of the game alone.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BareProgram.h"
#include "app/lib/App.h"
#include "app/lib/HeadlessHost.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using zembra::bench::median;
using zembra::bench::ProcessRun;
using zembra::bench::runProcess;

const std::string SOURCE = ZEMBRA_SOURCE_DIR;
const std::string TURNING = SOURCE + "/bench/data/turning.js";
// Two cars on a 7 x 7 lot, the green one across the red one's lane.
const std::string CRASH = SOURCE + "/tests/e2e/levels/crash.js";

// One input at a time since the loop started, in stage units.
struct Input {
    double ms = 0;
    char kind = 'd';   // d(own) m(ove) u(p) w(heel, y = notches) k(ey, x = 'p')
    double x = 0, y = 0;
};

struct Case {
    std::string name;
    std::vector<std::string> args;   // the game's options
    double spanMs = 10000;           // the run's length, and bare_idle's
    bool frameRatio = false;         // quote the drawing against bare_frame
};

std::vector<Case> cases() {
    return {
        {"level 1 (last-move warning)", {"--level", "1", "--after", "10000"}, 10000, false},
        {"pause menu over level 1", {"--level", "1", "--after", "10000"}, 10000, false},
        {"level 2 after the nudge starts", {"--level", "2", "--after", "20000"}, 20000, false},
        {"main menu", {"--after", "10000"}, 10000, false},
        {"level map, whole road swept", {"--level", "1", "--after", "12000"}, 12000, false},
        {"crash and restart", {"--levels", CRASH, "--level", "1", "--after", "5000"}, 5000, false},
        {"busiest board (5 cars turning)", {"--levels", TURNING, "--level", "1", "--after", "5000"}, 5000, true},
    };
}

std::string encode(const std::vector<Input>& in) {
    std::ostringstream s;
    for (const Input& i : in) s << i.ms << ' ' << i.kind << ' ' << i.x << ' ' << i.y << ' ';
    return s.str();
}

std::vector<Input> decode(const std::string& text) {
    std::istringstream s(text);
    std::vector<Input> out;
    Input i;
    while (s >> i.ms >> i.kind >> i.x >> i.y) out.push_back(i);
    return out;
}

// A headless game on a level file (the shipped one when empty), at a level (none: the intro),
// after its first milliseconds.
std::unique_ptr<zembra::HeadlessHost> headlessGame(const std::string& levels, int level, double settleMs) {
    zembra::AppOptions o;
    o.headless = true;
    o.levels = levels;
    if (level > 0) o.level = level;
    auto host = std::make_unique<zembra::HeadlessHost>(o);
    host->start();
    host->advance(settleMs);
    return host;
}

// The inputs of a case, found on the headless platform (the same layout as the window's).
std::vector<Input> inputsFor(const std::string& name) {
    using namespace zembra;
    std::vector<Input> in;
    const auto tapAt = [&in](double ms, Point p) {
        in.push_back({ms, 'd', p.x, p.y});
        in.push_back({ms + 60, 'u', p.x, p.y});
    };
    if (name.rfind("pause", 0) == 0) {
        in.push_back({300, 'k', 'p', 0});
    } else if (name.rfind("main menu", 0) == 0) {
        auto game = headlessGame("", 0, 6000);
        HeadlessHost& host = *game;
        // After the splash, the intro screen: its button leads to the main menu.
        tapAt(6000, host.centreOf("root/gameClip/introScreen/introBtn"));
    } else if (name.rfind("level map", 0) == 0) {
        auto game = headlessGame("", 1, 300);
        HeadlessHost& host = *game;
        host.pressKey("pause");
        host.frames(2);
        in.push_back({300, 'k', 'p', 0});
        tapAt(800, host.centreOf("root/gameClip/pauseMenu/levelSelectionBtn"));
        // Up the whole road (about sixty notches) and back, a notch every 50 ms.
        for (int k = 0; k < 80; ++k) in.push_back({2500 + k * 50.0, 'w', 320, 1});
        for (int k = 0; k < 80; ++k) in.push_back({7000 + k * 50.0, 'w', 320, -1});
    } else if (name.rfind("crash", 0) == 0) {
        auto game = headlessGame(CRASH, 1, 200);
        HeadlessHost& host = *game;
        // The red car's path runs into the green one; a second after they touch the level starts over.
        double t = 400;
        for (int x = 1; x <= 4; ++x) {
            const auto p = host.cellCentre(x, 3);
            if (!p) break;
            in.push_back({t, x == 1 ? 'd' : 'm', p->x, p->y});
            t += 17;
        }
        if (const auto last = host.cellCentre(4, 3)) in.push_back({t, 'u', last->x, last->y});
    } else if (name.rfind("busiest", 0) == 0) {
        auto game = headlessGame(TURNING, 1, 200);
        HeadlessHost& host = *game;
        const auto paths = std::vector<std::vector<std::pair<int, int>>>{
            {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}, {9, 8}},
            {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}, {7, 8}},
            {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}},
            {{0, 7}, {0, 8}, {0, 9}, {1, 9}, {2, 9}},
            {{2, 6}, {2, 7}, {3, 7}},
        };
        double t = 400;
        for (const auto& path : paths) {
            for (std::size_t k = 0; k < path.size(); ++k) {
                const auto p = host.cellCentre(path[k].first, path[k].second);
                if (!p) break;
                in.push_back({t, k == 0 ? 'd' : 'm', p->x, p->y});
                t += 17;
            }
            const auto last = host.cellCentre(path.back().first, path.back().second);
            if (last) in.push_back({t, 'u', last->x, last->y});
            t += 17;
        }
    }
    return in;
}

// In the case's process: push the inputs into the running loop at their times, in window
// coordinates, from a thread (SDL_PushEvent is safe from any thread).
void pushInputs(std::vector<Input> inputs, std::atomic<bool>& done) {
    SDL_Window* window = nullptr;
    while (!done && window == nullptr) {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
            for (Uint32 id = 1; id < 8 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
        if (window == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (window == nullptr) return;
    const auto start = std::chrono::steady_clock::now();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const zembra::SdlRenderer::Viewport vp = zembra::SdlRenderer::fitStage(w, h);
    const auto toWindow = [&vp](double x, double y) {
        return std::pair<int, int>{static_cast<int>(x * vp.scale + vp.offsetX), static_cast<int>(y * vp.scale + vp.offsetY)};
    };
    const Uint32 id = SDL_GetWindowID(window);
    for (const Input& in : inputs) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(in.ms * 1000)));
        if (done) return;
        SDL_Event e{};
        const auto [x, y] = toWindow(in.x, in.y);
        switch (in.kind) {
            case 'd':
            case 'u':
                e.type = in.kind == 'd' ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.windowID = id;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = in.kind == 'd' ? SDL_PRESSED : SDL_RELEASED;
                e.button.x = x;
                e.button.y = y;
                break;
            case 'm':
                e.type = SDL_MOUSEMOTION;
                e.motion.windowID = id;
                e.motion.state = SDL_BUTTON_LMASK;
                e.motion.x = x;
                e.motion.y = y;
                break;
            case 'w':
                e.type = SDL_MOUSEWHEEL;
                e.wheel.windowID = id;
                e.wheel.y = static_cast<Sint32>(in.y);
                e.wheel.preciseY = static_cast<float>(in.y);
                e.wheel.mouseX = toWindow(in.x, 480).first;
                e.wheel.mouseY = toWindow(in.x, 480).second;
                break;
            case 'k':
                e.type = SDL_KEYDOWN;
                e.key.windowID = id;
                e.key.state = SDL_PRESSED;
                e.key.keysym.sym = static_cast<SDL_Keycode>(in.x);
                break;
            default:
                continue;
        }
        SDL_PushEvent(&e);
    }
}

int runCase(const std::string& name) {
    for (const Case& c : cases()) {
        if (c.name != name) continue;
        const char* text = std::getenv("ZEMBRA_BENCH_INPUTS");
        std::atomic<bool> done{false};
        std::thread feeder(pushInputs, decode(text != nullptr ? text : ""), std::ref(done));
        std::vector<std::string> args{"zembra"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // ZEMBRA_BENCH_SHOT=FILE keeps a picture of the case's last frame, to see what ran.
        if (const char* shot = std::getenv("ZEMBRA_BENCH_SHOT")) args.insert(args.end(), {"--screenshot", shot});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int code = zembra::runApp(static_cast<int>(args.size()), argv.data());
        done = true;
        feeder.join();
        return code;
    }
    std::fprintf(stderr, "bench_loop: no case \"%s\"\n", name.c_str());
    return 2;
}

// The last "loop:" line of the game's log: slowest iteration and drawing per frame.
struct LoopLine {
    double worstMs = 0, drawMs = 0;
    std::string slow;   // the iterations over 8 ms, game + drawing each
};

LoopLine readLoopLine(const std::string& stateDir) {
    std::ifstream in(stateDir + "/zembra/zembra.log");
    std::string line, last;
    LoopLine r;
    while (std::getline(in, line)) {
        if (line.find("loop: ") != std::string::npos) last = line;
        else if (const auto at = line.find("slow iterations"); at != std::string::npos) r.slow = line.substr(at);
    }
    if (const auto at = last.find(" ms each"); at != std::string::npos) {
        const auto open = last.rfind('(', at);
        r.drawMs = std::strtod(last.c_str() + open + 1, nullptr);
    }
    if (const auto at = last.find("slowest iteration "); at != std::string::npos)
        r.worstMs = std::strtod(last.c_str() + at + 18, nullptr);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    if (argc == 3 && std::strcmp(argv[1], "--case") == 0) return runCase(argv[2]);
    // For a profiler run of one case: ZEMBRA_BENCH_INPUTS="$(bench_loop --inputs NAME)" bench_loop --case NAME
    if (argc == 3 && std::strcmp(argv[1], "--inputs") == 0) {
        std::printf("%s\n", encode(inputsFor(argv[2])).c_str());
        return 0;
    }

    int rounds = 3;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (i == 1 && std::atoi(argv[i]) > 0) rounds = std::atoi(argv[i]);
        else only.emplace_back(argv[i]);
    }
    const std::string bareIdle = zembra::bench::bareDir() + "/bare_idle";
    const std::string bareFull = zembra::bench::bareDir() + "/bare_full";
    if (!zembra::bench::bareAvailable("bare_idle") || !zembra::bench::bareAvailable("bare_full")) {
        std::printf("no bare programs in %s (build them with ../shared/baseline/build.sh)\n", zembra::bench::bareDir().c_str());
        return 0;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string home = (std::filesystem::temp_directory_path() / ("zembra-bench-loop-" + std::to_string(getpid()))).string();

    std::vector<double> bareMem;
    for (int r = 0; r < rounds; ++r) bareMem.push_back(runProcess({bareFull}).peakMiB);
    const double bm = median(bareMem);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // nothing buffered is copied into the case processes
    std::printf("%-38s %9s %7s %9s %7s %8s %8s %7s\n", "case", "CPU ms", "x idle", "peak MiB", "x full", "worst ms",
                "draw ms", "x frame");
    for (const Case& c : cases()) {
        if (!only.empty() && std::find(only.begin(), only.end(), c.name) == only.end()) continue;
        setenv("ZEMBRA_BENCH_INPUTS", encode(inputsFor(c.name)).c_str(), 1);
        std::vector<double> cpu, bare, mem, worst, draw, frame;
        std::string slow;
        for (int r = 0; r < rounds; ++r) {
            std::filesystem::remove_all(home);
            for (const char* d : {"/data", "/state", "/config"}) std::filesystem::create_directories(home + d);
            setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
            setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
            setenv("BASELINE_IDLE_MS", std::to_string(static_cast<int>(c.spanMs)).c_str(), 1);
            bare.push_back(runProcess({bareIdle}).cpuMs);
            const ProcessRun run = runProcess({self, "--case", c.name});
            cpu.push_back(run.cpuMs);
            mem.push_back(run.peakMiB);
            const LoopLine loop = readLoopLine(home + "/state");
            worst.push_back(loop.worstMs);
            draw.push_back(loop.drawMs);
            slow = loop.slow;
            if (c.frameRatio) {
                if (const auto us = zembra::bench::bareFrameUs()) frame.push_back(*us / 1000.0);
            }
        }
        const double b = median(bare);
        std::printf("%-38s %9.0f %6.1fx %9.1f %6.2fx %8.1f %8.2f", c.name.c_str(), median(cpu), b > 0 ? median(cpu) / b : 0,
                    median(mem), median(mem) / bm, median(worst), median(draw));
        if (!frame.empty()) std::printf(" %6.2fx", median(draw) / median(frame));
        std::printf("\n");
        if (!slow.empty()) std::printf("    last round's %s\n", slow.c_str());
    }
    std::printf("(bare_idle over the same span; bare_full %.1f MiB; bare_frame for the busiest board's drawing)\n", bm);
    std::filesystem::remove_all(home);
    return 0;
}
