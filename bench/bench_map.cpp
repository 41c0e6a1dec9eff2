// Cost of one frame of the level map while it scrolls, drawn through the SDL renderer: the map's
// art on the stage with the road drawn through level 140, the container moved a few units every
// frame as a drag moves it, clear and present included. With the landscape cached as bitmaps
// (as the game draws it) and, for comparison, with every shape drawn each frame. Compare with
// bare_frame run in the same minute under the same drivers (scripts/run-bench.sh sets them).
#include <benchmark/benchmark.h>

#include "art/screens/LevelMapRoad.h"
#include "SdlBenchMain.h"

#include <SDL.h>

#include <memory>

#include "art/ArtLibrary.h"
#include "board/LevelData.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {
namespace {

struct Bench {
    std::unique_ptr<SdlWindow> window;
    std::shared_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Clip> map;

    static Bench& get() {
        static Bench b;
        return b;
    }

private:
    Bench() {
        window = SdlWindow::open({"bench_map", STAGE_WIDTH, STAGE_HEIGHT, false, false, false});
        if (!window) return;
        fonts = std::make_shared<SdlFonts>();
        TextField::setFontMetrics(std::make_shared<SdlFontMetrics>(fonts));
        renderer = std::make_unique<SdlRenderer>(window->renderer(), fonts);
        map = ArtLibrary::create("LevelMapScreen");
        map->x = STAGE_WIDTH / 2.0;
        map->y = STAGE_HEIGHT;
        // The whole road drawn, as the map shows it at the end of the game.
        auto canvas = std::make_shared<Shape>();
        for (const DrawNode& node : LevelMapRoad::progressRoad()) {
            if (node.points.empty()) continue;
            canvas->graphics.lineStyle(12, 0xFF3300);
            canvas->graphics.moveTo(node.points[0].x, node.points[0].y);
            for (const Point& p : node.points) canvas->graphics.lineTo(p.x, p.y);
        }
        map->as<Container>("container/drawContainer")->addChild(canvas);
        for (int n = 1; n <= 140; ++n) map->as<Clip>("container/level_" + std::to_string(n))->gotoAndStop(3);
        stage->addChild(map);
    }
};

void scroll(benchmark::State& state, bool cached) {
    Bench& b = Bench::get();
    if (!b.window) {
        state.SkipWithError("no window");
        return;
    }
    auto container = b.map->as<Clip>("container");
    for (const auto& child : container->children())
        if (child->name.rfind("tile_", 0) == 0 || child->name.rfind("pitStop", 0) == 0 || child->name == "mountain" ||
            child->name == "start" || child->name == "finish")
            child->cacheAsBitmap = cached;
    double y = 1500;
    double step = 7;
    const auto frame = [&] {
        container->y = y;
        y += step;
        if (y > 2500 || y < 1500) step = -step;
        b.renderer->renderStage(*b.stage);
        SDL_RenderPresent(b.window->renderer());
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
    };
    // The tiles in view are made once before timing, as the map's first frames make them.
    for (int i = 0; i < 300; ++i) frame();
    for (auto _ : state) frame();
    state.counters["triangles"] = static_cast<double>(b.renderer->stats().triangles);
    state.counters["cachedDrawn"] = static_cast<double>(b.renderer->stats().cachedBitmapsDrawn);
}

void BM_MapScrollCached(benchmark::State& state) { scroll(state, true); }
void BM_MapScrollUncached(benchmark::State& state) { scroll(state, false); }

BENCHMARK(BM_MapScrollCached)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MapScrollUncached)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zembra

int main(int argc, char** argv) {
    if (const int failed = zembra::bench::runDrawingBenchmarks(argc, argv)) return failed;
    return 0;
}
