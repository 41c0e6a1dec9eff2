// The busiest real screen through the SDL renderer: six cars driving their six paths at once
// among obstacles (bench/data/busiest.js, the six-car rows of bench_game with a row of
// obstacles), with the HUD and the navigation bar, one frame per iteration, clear and present
// included. Level 134 has as much on its board, but its solution drives its cars one by one.
// The game runs headless on a virtual clock; its stage is drawn the way the window draws it.
#include <benchmark/benchmark.h>

#include "SdlBenchMain.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <stdexcept>
#include <memory>
#include <string>

#include "BareProgram.h"
#include "app/lib/HeadlessHost.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/display/TextField.h"

namespace zembra {
namespace {

int carsDriving(HeadlessHost& host) {
    const auto st = host.state();
    int n = 0;
    if (st.contains("board") && st["board"].is_object())
        for (const auto& car : st["board"]["cars"]) n += car.value("driving", false) ? 1 : 0;
    return n;
}

const std::string BENCH_DATA = std::string(ZEMBRA_SOURCE_DIR) + "/bench/data/";

void drag(HeadlessHost& host, int row) {
    for (int c = 1; c <= 5; ++c) {
        const auto p = host.cellCentre(c, row);
        if (!p) throw std::runtime_error("no board");
        host.pointer(c == 1 ? PointerPhase::Down : PointerPhase::Move, p->x, p->y);
        host.frames(1);
    }
    const auto last = host.cellCentre(5, row);
    host.pointer(PointerPhase::Up, last->x, last->y);
}

std::unique_ptr<HeadlessHost> sixCarsDriving() {
    AppOptions o;
    o.headless = true;
    o.levels = BENCH_DATA + "busiest.js";
    o.level = 1;
    o.seed = 1;
    auto host = std::make_unique<HeadlessHost>(o);
    host->start();
    host->advance(200);
    for (int r = 0; r < 6; ++r) drag(*host, r);
    host->frames(2);
    return host;
}

void BM_FrameBusiest(benchmark::State& state) {
    auto window = SdlWindow::open({"bench_busiest", STAGE_WIDTH, STAGE_HEIGHT, false, false, false});
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    auto fonts = std::make_shared<SdlFonts>();
    TextField::setFontMetrics(std::make_shared<SdlFontMetrics>(fonts));
    SdlRenderer renderer(window->renderer(), fonts);
    auto host = sixCarsDriving();
    for (int i = 0; i < 5; ++i) renderer.renderStage(*host->session().stage());
    int frames = 0;
    int driving = carsDriving(*host);
    for (auto _ : state) {
        renderer.renderStage(*host->session().stage());
        SDL_RenderPresent(window->renderer());
        state.PauseTiming();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        host->frames(1);   // the game's own update is not the renderer's cost
        if (++frames == 400) {   // the drives last 8.6 s: six new ones well before they end
            driving = std::min(driving, carsDriving(*host));
            host = sixCarsDriving();
            frames = 0;
        }
        state.ResumeTiming();
    }
    // ZEMBRA_BENCH_SHOT=FILE keeps a picture of the measured screen, to compare looks.
    if (const char* shot = SDL_getenv("ZEMBRA_BENCH_SHOT")) {
        renderer.renderStage(*host->session().stage());
        saveScreenshot(window->renderer(), shot);
    }
    state.counters["driving"] = driving;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
}

// Median of single frames with all six driving, for the side-by-side ratio to bare_frame.
double medianFrameUs() {
    static auto window = SdlWindow::open({"bench_busiest", STAGE_WIDTH, STAGE_HEIGHT, false, false, false});
    if (!window) return 0;
    static auto fonts = std::make_shared<SdlFonts>();
    TextField::setFontMetrics(std::make_shared<SdlFontMetrics>(fonts));
    SdlRenderer renderer(window->renderer(), fonts);
    auto host = sixCarsDriving();
    for (int i = 0; i < 5; ++i) renderer.renderStage(*host->session().stage());
    std::vector<double> us;
    for (int i = 0; i < 100; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        renderer.renderStage(*host->session().stage());
        SDL_RenderPresent(window->renderer());
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        host->frames(1);
    }
    return bench::median(us);
}
BENCHMARK(BM_FrameBusiest)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zembra

int main(int argc, char** argv) {
    if (const int failed = zembra::bench::runDrawingBenchmarks(argc, argv)) return failed;
    zembra::bench::printFrameRatio("busiest screen (six cars driving), one frame", [] { return zembra::medianFrameUs(); });
    return 0;
}
