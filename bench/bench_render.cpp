// Cost of one 640 x 960 frame drawn through the SDL renderer: the bare reference frame's scene
// (six 12-unit polylines of 40 points, sixty rotated rectangles, ten texts) built as a display
// tree, one frame per iteration, clear and present included. Compare with bare_frame run in the
// same minute under the same drivers (scripts/run-bench.sh sets them).
#include <benchmark/benchmark.h>

#include "SdlBenchMain.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "BareProgram.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/Tessellator.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {
namespace {

// TEXTS also sizes the string table in makeScene, so the two change together: with fewer strings
// than TEXTS, the rest of the table would be null pointers.
constexpr int POLYLINES = 6, POLY_POINTS = 40, RECTS = 60, TEXTS = 10;

// The three vectors run in parallel: paths[i] was drawn from points[i] in pathColours[i]. The
// shapes in paths are the same objects the stage holds, so redrawing one through this list changes
// the next frame. Rectangles and texts are reached only through the stage, as nothing alters them
// after makeScene.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<Shape>> paths;
    std::vector<std::vector<Point>> points;
    std::vector<std::uint32_t> pathColours;
};

// Clearing first makes a repeated call replace the line instead of adding a second one on top. pts
// must hold at least one point, because pts[0] is read unchecked.
void drawPath(Shape& shape, const std::vector<Point>& pts, std::uint32_t colour) {
    shape.graphics.clear();
    shape.graphics.lineStyle(12, colour);
    shape.graphics.moveTo(pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) shape.graphics.lineTo(pts[i].x, pts[i].y);
}

// The same random scene as the bare program: same generator, same draws in the same order.
Scene makeScene() {
    Scene s;
    // The fixed seed gives the same scene on every run. Adding, dropping or reordering any u(rng)
    // call below shifts all later values, and the scene then no longer matches the bare program's.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    const std::uint32_t palette[6] = {0xDC3232, 0x3278E6, 0x3CBE50, 0xF0C828, 0xAA50D2, 0xFA8C1E};
    for (int p = 0; p < POLYLINES; ++p) {
        std::vector<Point> pts;
        // Separate declarators are evaluated left to right, so x takes its random number before y.
        // As arguments of one function call their order would be unspecified.
        float x = 60.f + u(rng) * (STAGE_WIDTH - 120.f), y = 80.f + u(rng) * (STAGE_HEIGHT - 160.f);
        float ang = u(rng) * 6.2831853f;
        for (int i = 0; i < POLY_POINTS; ++i) {
            pts.push_back({x, y});
            // Each step turns the heading by at most 0.45 radians either way, which makes a smooth
            // wandering line.
            ang += (u(rng) - 0.5f) * 0.9f;
            x += 18.f * std::cos(ang);
            y += 18.f * std::sin(ang);
            // Bounces off the side edges: pi minus the angle flips the horizontal direction and
            // keeps the vertical one. At x = 610 with heading 0, the step gives 628, which is
            // clamped to 620, and the heading becomes pi, so the line turns back left.
            if (x < 20.f || x > STAGE_WIDTH - 20.f) {
                ang = 3.1415926f - ang;
                x = std::clamp(x, 20.f, STAGE_WIDTH - 20.f);
            }
            // Negating the angle flips only the vertical direction, the same bounce for the top
            // and bottom edges.
            if (y < 20.f || y > STAGE_HEIGHT - 20.f) {
                ang = -ang;
                y = std::clamp(y, 20.f, STAGE_HEIGHT - 20.f);
            }
        }
        s.points.push_back(std::move(pts));
        s.pathColours.push_back(palette[p % 6]);
    }
    for (int r = 0; r < RECTS; ++r) {
        const float cx = 40.f + u(rng) * (STAGE_WIDTH - 80.f), cy = 60.f + u(rng) * (STAGE_HEIGHT - 120.f);
        const float w = 30.f + u(rng) * 40.f, h = 40.f + u(rng) * 140.f, angle = u(rng) * 6.2831853f;
        const std::uint32_t base = palette[r % 6];
        // Takes three quarters of each colour channel separately, rounding down, so no channel
        // spills into its neighbour: 0xDC3232 becomes 0xA52525 (220 to 165, 50 to 37).
        const std::uint32_t colour = (((base >> 16) & 0xFF) * 3 / 4) << 16 | (((base >> 8) & 0xFF) * 3 / 4) << 8 |
                                     ((base & 0xFF) * 3 / 4);
        auto rect = std::make_shared<Shape>();
        rect->graphics.beginFill(colour);
        // Drawn around the shape's own origin, so that x and y place its centre and the rotation
        // turns it about its middle.
        rect->graphics.drawRect(-w / 2, -h / 2, w, h);
        rect->graphics.endFill();
        rect->x = cx;
        rect->y = cy;
        // The random angle is in radians, while the display tree takes degrees.
        rect->rotation = angle * 180.0 / 3.14159265358979;
        s.stage->addChild(rect);
    }
    // The paths used their random numbers before the rectangles did, but join the stage after
    // them; hence a second loop instead of adding them where their points are made.
    for (int p = 0; p < POLYLINES; ++p) {
        auto path = std::make_shared<Shape>();
        drawPath(*path, s.points[static_cast<std::size_t>(p)], s.pathColours[static_cast<std::size_t>(p)]);
        s.stage->addChild(path);
        s.paths.push_back(path);
    }
    const char* lines[TEXTS] = {"Level 12", "Moves: 3 / 5", "Best: 5",  "Time 00:12",    "Undo",
                                "Reset",    "Menu",         "Stars: 2", "Hint (1 left)", "Speed x1.5"};
    for (int t = 0; t < TEXTS; ++t) {
        auto text = std::make_shared<TextField>();
        text->text = lines[t];
        text->fontSize = 32;
        text->colour = 0xF0F0F0;
        const int col = t % 2, row = t / 2;
        text->x = 20 + col * 320;
        // Two columns, with the first two rows at the top and the other three 700 units lower.
        // Text 7 has column 1 and row 3, so it lands at x = 340, y = 870.
        text->y = 20 + row * 50 + (row >= 2 ? 700 : 0);
        s.stage->addChild(text);
    }
    return s;
}

// One window, renderer and scene shared by the benchmarks and the ratio runs, built at the first
// get(). Whoever changes the scene or the renderer's settings affects later users. Members are
// destroyed in reverse order, so the renderer goes before the window it draws to; keep window
// declared first.
struct Bench {
    std::unique_ptr<SdlWindow> window;
    std::shared_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlRenderer> renderer;
    Scene scene;

    static Bench& get() {
        static Bench b;
        return b;
    }

private:
    Bench() {
        window = SdlWindow::open({"bench_render", STAGE_WIDTH, STAGE_HEIGHT, false, false, false});
        // Without a window the renderer stays null and the scene has no paths, so frame() must not
        // be called.
        if (!window) return;
        fonts = std::make_shared<SdlFonts>();
        // Set before makeScene, so the metrics are in place when the text fields are created.
        TextField::setFontMetrics(std::make_shared<SdlFontMetrics>(fonts));
        renderer = std::make_unique<SdlRenderer>(window->renderer(), fonts);
        renderer->setStageColour(0x202430);
        scene = makeScene();
    }
};

// Draining the events keeps the queue from growing over thousands of frames. It happens inside the
// timed part, so its small cost counts towards the frame.
void frame(Bench& b) {
    b.renderer->renderStage(*b.scene.stage);
    SDL_RenderPresent(b.window->renderer());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
}

void runFrames(benchmark::State& state, bool feather, bool retessellate, bool empty) {
    Bench& b = Bench::get();
    if (!b.window) {
        state.SkipWithError("no window");
        return;
    }
    b.renderer->setFeather(feather);
    // Keeps the real stage alive while an empty one may stand in its place; it is put back after
    // the loop, or later benchmarks would draw nothing.
    std::shared_ptr<Stage> full = b.scene.stage;
    if (empty) b.scene.stage = std::make_shared<Stage>();
    // Ten untimed frames let first-use work, such as building meshes, happen before the
    // measurement.
    for (int i = 0; i < 10; ++i) frame(b);
    for (auto _ : state) {
        if (retessellate)
            for (std::size_t p = 0; p < b.scene.paths.size(); ++p)
                drawPath(*b.scene.paths[p], b.scene.points[p], b.scene.pathColours[p]);
        frame(b);
    }
    b.scene.stage = full;
    state.counters["triangles"] = static_cast<double>(b.renderer->stats().triangles);
}

// The scene as the game draws it: antialiased, meshes cached between frames.
void BM_Frame(benchmark::State& state) { runFrames(state, true, false, false); }
// As above, but every path redrawn each frame, as the one being dragged is.
void BM_FramePathsChanging(benchmark::State& state) { runFrames(state, true, true, false); }
// Without the antialiasing rings: the same triangles as the bare program's.
void BM_FrameHardEdges(benchmark::State& state) { runFrames(state, false, false, false); }
// Both changes together: no antialiasing rings, and every path redrawn each frame.
void BM_FrameHardEdgesPathsChanging(benchmark::State& state) { runFrames(state, false, true, false); }
// Draws an empty stage, which leaves clear, present and event polling: the fixed part contained in
// the other frame times.
void BM_ClearPresent(benchmark::State& state) { runFrames(state, true, false, true); }

// Tessellation alone, the six paths, no SDL.
void BM_TessellateSixPaths(benchmark::State& state) {
    Bench& b = Bench::get();
    std::vector<Shape> shapes(POLYLINES);
    // The shapes are filled before the loop, so only the tessellate calls are timed.
    for (std::size_t p = 0; p < shapes.size(); ++p) drawPath(shapes[p], b.scene.points[p], b.scene.pathColours[p]);
    for (auto _ : state)
        for (const Shape& s : shapes) benchmark::DoNotOptimize(Tessellator::tessellate(s.graphics, 1.0, Feather::Outside));
}

// Median of single frames, for the side-by-side ratio to bare_frame.
double medianFrameUs(bool feather) {
    // Sets its own feather mode, since the benchmarks before it leave the shared renderer in
    // whichever mode ran last. With 100 samples, the median is the mean of the two middle ones, so
    // a few slow frames hardly move it.
    Bench& b = Bench::get();
    if (!b.window) return 0;
    b.renderer->setFeather(feather);
    for (int i = 0; i < 10; ++i) frame(b);
    std::vector<double> us;
    for (int i = 0; i < 100; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        frame(b);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    b.renderer->setFeather(true);
    return bench::median(us);
}

// Each benchmark runs five times and reports only the aggregates, such as mean, median and
// standard deviation.
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FramePathsChanging)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameHardEdges)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameHardEdgesPathsChanging)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ClearPresent)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TessellateSixPaths)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zembra

// The benchmarks come first because runDrawingBenchmarks sets the SDL driver variables, which must
// be in place before Bench opens its window. The bare_frame processes started for the ratio lines
// inherit them too, so both sides use the same drivers.
int main(int argc, char** argv) {
    if (const int failed = zembra::bench::runDrawingBenchmarks(argc, argv)) return failed;
    zembra::bench::printFrameRatio("bare_frame scene, antialiased", [] { return zembra::medianFrameUs(true); });
    zembra::bench::printFrameRatio("bare_frame scene, hard edges", [] { return zembra::medianFrameUs(false); });
    return 0;
}
