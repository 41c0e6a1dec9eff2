// Speed of the display tree: one frame of a stage of 500 nodes with 50 running tweens (tween
// update, frame events, clip advance), and 1000 stage-box queries as the crash test makes them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"
#include "runtime/tween/Tweens.h"

namespace zembra {
namespace {

constexpr double FRAME_MS = 1000.0 / 60;

// Ten containers of 49 shapes, turned and scaled like board pieces, and a playing clip each.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<Shape>> shapes;

    Scene() {
        for (int g = 0; g < 10; ++g) {
            auto group = std::make_shared<Clip>(8);
            group->x = 30 + 58 * g;
            group->y = 240;
            group->scaleX = group->scaleY = 580.0 / 420;
            group->setLoop(true);
            group->play();
            group->addEventListener(EventType::ENTER_FRAME, [](Event&) {});
            stage->addChild(group);
            for (int i = 0; i < 49; ++i) {
                auto s = std::make_shared<Shape>();
                s->graphics.beginFill(0x6666CC);
                s->graphics.drawRoundRect(-90, -30, 120, 60, 12);
                s->graphics.endFill();
                s->x = 60.0 * (i % 7) + 30;
                s->y = 60.0 * (i / 7) + 30;
                s->rotation = 90.0 * (i % 4) + (i % 3) * 15;
                s->scaleX = s->scaleY = 0.875;
                group->addChild(s);
                shapes.push_back(s);
            }
        }
    }
};

void BM_StageFrame500Nodes50Tweens(benchmark::State& state) {
    Scene scene;
    Clock clock;
    Tweens tweens(clock);
    for (int i = 0; i < 50; ++i) {
        auto& s = scene.shapes[static_cast<std::size_t>(i) * 9];
        if (i % 2 == 0) {
            tweens.bezierTo(s, 1e9, {{90, 30}, {150, 30}, {150, 90}, {210, 90}, {210, 150}}, Ease::QuadOut, true);
        } else {
            tweens.to(s, 1e9, {.x = 400, .y = 300, .alpha = 0.5});
        }
    }
    for (auto _ : state) {
        clock.advance(FRAME_MS);
        tweens.update();
        scene.stage->setNow(clock.now());
        scene.stage->tick();
        benchmark::DoNotOptimize(scene.shapes[0]->x);
    }
    state.counters["nodes"] = static_cast<double>(scene.shapes.size() + 10);
}
BENCHMARK(BM_StageFrame500Nodes50Tweens);

// What the crash test asks every frame: the stage box of one car against the others.
void BM_StageBoxQueries1000(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        int hits = 0;
        for (int q = 0; q < 1000; ++q) {
            const auto& a = scene.shapes[static_cast<std::size_t>(q) % scene.shapes.size()];
            const auto& b = scene.shapes[static_cast<std::size_t>(q * 7 + 3) % scene.shapes.size()];
            hits += a->hitTestObject(*b) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_StageBoxQueries1000);

}  // namespace
}  // namespace zembra

BENCHMARK_MAIN();
