// Redrawing only what changed gives, frame after frame, the pixels of a whole repaint: two
// software renderers follow the same session through the game's screens, one drawing every frame
// whole, the other only its changes onto the pixels it kept, at the desktop window's size (a
// scale that is not a whole number) and at the design size; the frames must match byte for byte.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/HeadlessHost.h"
#include "app/lib/Options.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "runtime/display/TextField.h"

namespace zembra {
namespace {

// A software renderer on a surface of its own, which keeps its pixels between frames.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    Canvas(int w, int h, const std::shared_ptr<SdlFonts>& fonts) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl != nullptr) renderer = std::make_unique<SdlRenderer>(sdl, fonts);
    }
    ~Canvas() {
        renderer.reset();
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// The first pixel where two frames differ, or -1.
long firstDifference(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint32*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch / 4;
        const auto* rb = static_cast<const Uint32*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch / 4;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a->w) * 4) == 0) continue;
        for (int x = 0; x < a->w; ++x)
            if (ra[x] != rb[x]) return static_cast<long>(y) * a->w + x;
    }
    return -1;
}

class PartialRepaint : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    static void SetUpTestSuite() {
        fonts = new std::shared_ptr<SdlFonts>(std::make_shared<SdlFonts>());
        TextField::setFontMetrics(std::make_shared<SdlFontMetrics>(*fonts));
    }
    static void TearDownTestSuite() {
        TextField::setFontMetrics(nullptr);
        delete fonts;
    }

    // Runs the flow one frame at a time; after each frame both canvases draw the stage.
    void follow(AppOptions options, const std::function<void(HeadlessHost&, const std::function<void(int)>&)>& flow) {
        const auto [w, h] = GetParam();
        Canvas whole(w, h, *fonts), changes(w, h, *fonts);
        ASSERT_NE(whole.renderer, nullptr) << SDL_GetError();
        ASSERT_NE(changes.renderer, nullptr) << SDL_GetError();
        options.headless = true;
        options.seed = 1;
        HeadlessHost host(options);
        host.start();
        int frame = 0, partial = 0;
        const auto frames = [&](int n) {
            for (int i = 0; i < n && !HasFailure(); ++i) {
                host.frames(1);
                const Stage& stage = *host.session().stage();
                whole.renderer->renderStage(stage);
                const SDL_Rect box = changes.renderer->renderStageChanges(stage);
                if (box.w < w || box.h < h) ++partial;
                const long at = firstDifference(whole.surface, changes.surface);
                ASSERT_EQ(at, -1) << "frame " << frame << ": first different pixel at (" << at % w << ", " << at / w
                                  << "); redrawn box " << box.x << "," << box.y << " " << box.w << "x" << box.h;
                ++frame;
            }
        };
        flow(host, frames);
        EXPECT_GT(partial, 0) << "some frames were drawn in part";
    }

    static std::shared_ptr<SdlFonts>* fonts;
};

std::shared_ptr<SdlFonts>* PartialRepaint::fonts = nullptr;

void tap(HeadlessHost& host, const std::string& path, const std::function<void(int)>& frames) {
    const Point p = host.centreOf(path);
    host.pointer(PointerPhase::Down, p.x, p.y);
    frames(2);
    host.pointer(PointerPhase::Up, p.x, p.y);
    frames(2);
}

TEST_P(PartialRepaint, FromTheSplashThroughTheIntroToTheMainMenuAndTheHelpPages) {
    follow({}, [](HeadlessHost& host, const std::function<void(int)>& frames) {
        frames(360);   // the splash, then the intro screen
        tap(host, "root/gameClip/introScreen/introBtn", frames);
        frames(90);
        tap(host, "root/gameClip/gameModeScreen/puzzleMode", frames);   // a first start shows the help
        frames(120);
        host.backKey();
        frames(90);
    });
}

TEST_P(PartialRepaint, FromAPausedLevelToTheMapScrolledUpAndBackAndALevel) {
    AppOptions options;
    options.level = 1;
    follow(options, [](HeadlessHost& host, const std::function<void(int)>& frames) {
        frames(20);
        host.pressKey("pause");
        frames(20);
        tap(host, "root/gameClip/pauseMenu/levelSelectionBtn", frames);
        frames(90);
        for (int i = 0; i < 30; ++i) {
            host.session().stage()->wheel(320, 480, 0, i < 15 ? 1 : -1);
            frames(2);
        }
        frames(80);
        tap(host, "root/gameClip/levelMapScreen/container/level_1", frames);
        frames(120);
    });
}

TEST_P(PartialRepaint, ALevelPlayedPausedResumedAndWon) {
    AppOptions options;
    options.level = 1;
    follow(options, [](HeadlessHost& host, const std::function<void(int)>& frames) {
        frames(30);
        host.pressKey("pause");
        frames(40);
        tap(host, "root/gameClip/pauseMenu/resumeBtn", frames);
        frames(20);
        // Level 1's one car drives its row to its spot; the win popup follows.
        const nlohmann::json st = host.state();
        const auto& car = st["board"]["cars"][0];
        const int row = car["posGridY"], from = car["posGridX"];
        for (int c = from; c < from + 4; ++c) {
            const auto p = host.cellCentre(c, row);
            ASSERT_TRUE(p.has_value());
            host.pointer(c == from ? PointerPhase::Down : PointerPhase::Move, p->x, p->y);
            frames(1);
        }
        const auto last = host.cellCentre(from + 3, row);
        host.pointer(PointerPhase::Up, last->x, last->y);
        frames(400);
    });
}

TEST_P(PartialRepaint, FiveCarsTurningAtOnceUntilTheyPark) {
    AppOptions options;
    options.levels = std::string(ZEMBRA_SOURCE_DIR) + "/bench/data/turning.js";
    options.level = 1;
    follow(options, [](HeadlessHost& host, const std::function<void(int)>& frames) {
        frames(10);
        const std::vector<std::vector<std::pair<int, int>>> paths{
            {{1, 0}, {9, 0}, {9, 8}}, {{1, 2}, {7, 2}, {7, 8}}, {{1, 4}, {5, 4}, {5, 8}}, {{0, 7}, {0, 9}, {2, 9}}, {{2, 6}, {2, 7}, {3, 7}}};
        for (const auto& corners : paths) {
            // Cell by cell along the straight legs between the corners.
            std::vector<std::pair<int, int>> cells{corners[0]};
            for (std::size_t k = 1; k < corners.size(); ++k)
                while (cells.back() != corners[k]) {
                    auto [c, r] = cells.back();
                    c += (corners[k].first > c) - (corners[k].first < c);
                    r += (corners[k].second > r) - (corners[k].second < r);
                    cells.emplace_back(c, r);
                }
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const auto p = host.cellCentre(cells[k].first, cells[k].second);
                ASSERT_TRUE(p.has_value());
                host.pointer(k == 0 ? PointerPhase::Down : PointerPhase::Move, p->x, p->y);
                frames(1);
            }
            const auto p = host.cellCentre(cells.back().first, cells.back().second);
            host.pointer(PointerPhase::Up, p->x, p->y);
            frames(1);
        }
        frames(420);
    });
}

// The desktop's window (90 % of a 768-pixel desktop at 2:3) and the design size.
INSTANTIATE_TEST_SUITE_P(Sizes, PartialRepaint, ::testing::Values(std::pair{461, 691}, std::pair{640, 960}));

}  // namespace
}  // namespace zembra
