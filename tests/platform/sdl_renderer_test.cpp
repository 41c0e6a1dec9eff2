// Frames drawn by the renderer into a target texture on SDL's software renderer and read back:
// shapes in their colour at their place, inherited alpha and visibility, the letterbox, text,
// bitmaps and cached bitmaps. Run with SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {
namespace {

struct Rgb {
    int r, g, b;
};

class SdlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_setenv("SDL_RENDER_DRIVER", "software", 0);
        // A plain memory frame buffer: the GL-backed one costs a GL stack and leaks at exit.
        SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        window = SdlWindow::open({"test", 640, 960, false, true, false}).release();
        ASSERT_NE(window, nullptr) << SDL_GetError();
        fonts = new std::shared_ptr<SdlFonts>(std::make_shared<SdlFonts>());
        TextField::setFontMetrics(std::make_shared<SdlFontMetrics>(*fonts));
    }
    static void TearDownTestSuite() {
        TextField::setFontMetrics(nullptr);
        delete fonts;
        delete window;
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr);
        renderer = std::make_unique<SdlRenderer>(window->renderer(), *fonts, [this](const std::string& l) { log.push_back(l); });
        stage = std::make_shared<Stage>();
    }
    void TearDown() override {
        renderer.reset();
        if (target != nullptr) SDL_DestroyTexture(target);
    }

    // Draws the stage into a w x h target and keeps its pixels.
    void render(int w = 640, int h = 960) {
        if (target == nullptr || w != width || h != height) {
            if (target != nullptr) SDL_DestroyTexture(target);
            target = SDL_CreateTexture(window->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            width = w;
            height = h;
        }
        ASSERT_NE(target, nullptr) << SDL_GetError();
        SDL_SetRenderTarget(window->renderer(), target);
        renderer->renderStage(*stage);
        pixels.assign(static_cast<std::size_t>(w) * h, 0);
        ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4), 0);
        SDL_SetRenderTarget(window->renderer(), nullptr);
    }
    Rgb at(int x, int y) const {
        const Uint32 p = pixels[static_cast<std::size_t>(y) * width + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    static bool near(Rgb a, Rgb b, int tol = 3) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }
    static std::string str(Rgb c) {
        return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
    }
    std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
        auto s = std::make_shared<Shape>();
        s->graphics.beginFill(rgb, alpha);
        s->graphics.drawRect(x, y, w, h);
        s->graphics.endFill();
        return s;
    }

    static SdlWindow* window;
    static std::shared_ptr<SdlFonts>* fonts;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<Stage> stage;
    SDL_Texture* target = nullptr;
    int width = 0, height = 0;
    std::vector<Uint32> pixels;
    std::vector<std::string> log;
};

SdlWindow* SdlRendererTest::window = nullptr;
std::shared_ptr<SdlFonts>* SdlRendererTest::fonts = nullptr;

TEST_F(SdlRendererTest, ShapesAppearInTheirColourAtTheirPlaceWithSoftEdges) {
    stage->addChild(rect(100, 200, 80, 40, 0xFF0000));
    auto diamond = rect(-50, -50, 100, 100, 0x0000FF);
    diamond->x = 400;
    diamond->y = 600;
    diamond->rotation = 45;
    stage->addChild(diamond);
    auto path = std::make_shared<Shape>();
    path->graphics.lineStyle(12, 0x00FF00);
    path->graphics.moveTo(100, 800);
    path->graphics.lineTo(500, 800);
    path->graphics.lineTo(500, 900);
    stage->addChild(path);
    render();
    struct Case { const char* where; int x, y; Rgb want; };
    const Rgb black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0};
    const Case cases[] = {
        {"rect inside", 140, 220, red}, {"rect top-left pixel", 100, 200, red}, {"rect bottom-right pixel", 179, 239, red},
        {"left of rect", 98, 220, black}, {"below rect", 140, 241, black},
        {"diamond centre", 400, 600, blue}, {"diamond top tip inside", 400, 535, blue},
        {"diamond bounding box corner", 345, 545, black},
        {"path axis", 300, 800, green}, {"path 5 off axis", 300, 805, green}, {"path 8 off axis", 300, 808, black},
        {"path outer corner beyond the round join", 505, 795, black}, {"path second leg", 500, 880, green},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(at(c.x, c.y), c.want)) << c.where << " is " << str(at(c.x, c.y));
    // The diamond's slanted edges are feathered: along its upper left edge many pixels are
    // shades between the blue and the black.
    const auto mixedPixels = [&] {
        int n = 0;
        for (int y = 540; y < 600; ++y)
            for (int x = 320; x < 400; ++x)
                if (at(x, y).b > 20 && at(x, y).b < 235) ++n;
        return n;
    };
    EXPECT_GE(mixedPixels(), 30) << "antialiased pixels on the diamond's edge";
    renderer->setFeather(false);
    render();
    EXPECT_EQ(mixedPixels(), 0) << "hard edges without the feather";
}

// The board's lot: what a container with a clip box holds is cut at the box, in its own space
// (moved and scaled with it), nested boxes cut to their overlap, and the clip ends with the
// container.
TEST_F(SdlRendererTest, AClipBoxCutsEverythingTheContainerDrawsAndEndsWithIt) {
    auto lot = std::make_shared<Container>();
    lot->x = 100;
    lot->y = 200;
    lot->scaleX = lot->scaleY = 2;
    lot->clipRect = Rect{0, 0, 100, 100};   // stage 100..300 x 200..400
    lot->addChild(rect(-50, -50, 300, 300, 0xFF0000));
    auto inner = std::make_shared<Container>();
    inner->clipRect = Rect{50, 50, 200, 200};   // only its overlap with the lot: stage 200..300 x 300..400
    inner->addChild(rect(40, 40, 100, 100, 0x0000FF));
    lot->addChild(inner);
    stage->addChild(lot);
    stage->addChild(rect(0, 500, 640, 20, 0x00FF00));   // after the lot: not clipped
    render();
    struct Case { const char* where; int x, y; Rgb want; };
    const Rgb black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0};
    const Case cases[] = {
        {"inside the lot", 150, 250, red},  {"left of the lot", 95, 250, black}, {"above the lot", 150, 195, black},
        {"right of the lot", 305, 250, black}, {"below the lot", 150, 405, black},
        {"inner box inside", 250, 350, blue}, {"inner child outside the inner box", 190, 290, red},
        {"inner child beyond the lot", 250, 410, black}, {"a sibling after the lot", 600, 510, green},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(at(c.x, c.y), c.want)) << c.where << " is " << str(at(c.x, c.y));
}

TEST_F(SdlRendererTest, AlphaMultipliesDownTheTreeAndInvisibleBranchesAreSkipped) {
    auto half = std::make_shared<Container>();
    half->alpha = 0.5;
    half->addChild(rect(0, 0, 100, 100, 0xFFFFFF));
    auto quarter = rect(200, 0, 100, 100, 0xFFFFFF);
    quarter->alpha = 0.5;
    half->addChild(quarter);
    stage->addChild(half);
    auto hidden = std::make_shared<Container>();
    hidden->visible = false;
    hidden->addChild(rect(0, 300, 100, 100, 0xFFFFFF));
    stage->addChild(hidden);
    auto translucentFill = rect(400, 0, 100, 100, 0xFFFFFF, 0.25);
    stage->addChild(translucentFill);
    // A translucent rounded box: its inside must be one even shade, each pixel blended once.
    auto glow = std::make_shared<Shape>();
    glow->graphics.lineStyle(6, 0xE0A000, 0.5);
    glow->graphics.beginFill(0xE0A000, 0.18);
    glow->graphics.drawRoundRect(100, 500, 124, 84, 16);
    glow->graphics.endFill();
    stage->addChild(glow);
    render();
    const Rgb glowCentre = at(162, 542);
    for (int y = 512; y < 574; y += 3)
        for (int x = 112; x < 212; x += 3)
            ASSERT_TRUE(near(at(x, y), glowCentre, 1)) << "uneven at " << x << "," << y << ": " << str(at(x, y))
                                                       << " against " << str(glowCentre);
    EXPECT_TRUE(near(at(50, 50), {128, 128, 128}, 2)) << str(at(50, 50));
    EXPECT_TRUE(near(at(250, 50), {64, 64, 64}, 2)) << str(at(250, 50));
    EXPECT_TRUE(near(at(50, 350), {0, 0, 0})) << str(at(50, 350));
    EXPECT_TRUE(near(at(450, 50), {64, 64, 64}, 2)) << str(at(450, 50));
}

TEST_F(SdlRendererTest, RunawayTransformsAndSizesNeverReachSdl) {
    // Each case: a square, a cached square and a text under the same bad transform. Values that
    // are not numbers read as the identity's (the square then shows at its probe point); sizes
    // and places beyond any screen draw nothing at all.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct Case { const char* what; double x, y, scale, rotation, alpha; int probeX, probeY; };
    const Case cases[] = {
        {"far away", 1e15, -1e15, 1, 0, 1, -1, -1},   {"huge scale", 0, 0, 1e200, 0, 1, -1, -1},
        {"infinite scale", 0, 0, inf, 0, 1, 25, 25},   {"zero scale", 100, 100, 0, 0, 1, -1, -1},
        {"nan position", nan, nan, 1, 0, 1, 25, 25},   {"nan turn and alpha", 300, 300, 1, nan, nan, 325, 325},
    };
    for (const Case& c : cases) {
        auto s = rect(0, 0, 50, 50, 0xFFFFFF);
        auto cached = std::make_shared<Container>();
        cached->cacheAsBitmap = true;
        cached->addChild(rect(0, 0, 50, 50, 0xFFFFFF));
        auto text = std::make_shared<TextField>();
        text->text = "Level 12";
        for (DisplayObject* o : {static_cast<DisplayObject*>(s.get()), static_cast<DisplayObject*>(cached.get()),
                                 static_cast<DisplayObject*>(text.get())}) {
            o->x = c.x;
            o->y = c.y;
            o->scaleX = o->scaleY = c.scale;
            o->rotation = c.rotation;
            o->alpha = c.alpha;
        }
        text->fontSize = 20;
        stage->addChild(s);
        stage->addChild(cached);
        stage->addChild(text);
        render();
        stage->removeChildren();
        if (c.probeX < 0) {
            int inked = 0;
            for (Uint32 p : pixels) inked += (p & 0xFFFFFF) != 0 ? 1 : 0;
            EXPECT_EQ(inked, 0) << c.what;
        } else {
            EXPECT_TRUE(near(at(c.probeX, c.probeY), {255, 255, 255})) << c.what << " " << str(at(c.probeX, c.probeY));
        }
    }
}

TEST_F(SdlRendererTest, EachBarTakesTheColourMostOfTheStagesEdgeBesideItShows) {
    renderer->setStageColour(0x000000);
    renderer->setLetterboxColour(0x000000);
    // A backdrop of four grounds, each edge crossed by a stripe of another colour.
    stage->addChild(rect(0, 0, 640, 960, 0x204060));
    stage->addChild(rect(0, 0, 40, 960, 0x806040));
    stage->addChild(rect(600, 0, 40, 960, 0x408060));
    stage->addChild(rect(40, 0, 560, 30, 0x602080));
    stage->addChild(rect(40, 930, 560, 30, 0x208020));
    stage->addChild(rect(0, 400, 640, 60, 0xFFFFFF));
    stage->addChild(rect(300, 0, 40, 960, 0xFFFFFF));
    struct Case { int w, h; int x, y; Rgb want; const char* what; };
    for (const Case& c : {Case{1280, 960, 100, 480, {0x80, 0x60, 0x40}, "left bar"},
                          Case{1280, 960, 1200, 900, {0x40, 0x80, 0x60}, "right bar"},
                          Case{640, 1400, 320, 100, {0x60, 0x20, 0x80}, "top bar"},
                          Case{640, 1400, 20, 1350, {0x20, 0x80, 0x20}, "bottom bar"}}) {
        // A fresh renderer per output size: its caches are not what this test is about.
        renderer = std::make_unique<SdlRenderer>(window->renderer(), *fonts);
        render(c.w, c.h);
        EXPECT_TRUE(near(at(c.x, c.y), c.want)) << c.what << " " << str(at(c.x, c.y));
    }
}

TEST_F(SdlRendererTest, TheDesignAreaIsScaledUniformlyAndLetterboxed) {
    renderer->setStageColour(0x102030);
    renderer->setLetterboxColour(0x000000);
    stage->addChild(rect(0, 0, 20, 20, 0xFF0000));
    stage->addChild(rect(620, 940, 20, 20, 0x00FF00));
    struct Case { int w, h; double scale; int offsetX, offsetY; };
    for (const Case& c : {Case{640, 960, 1, 0, 0}, Case{1280, 960, 1, 320, 0}, Case{320, 960, 0.5, 0, 240},
                          Case{960, 1440, 1.5, 0, 0}}) {
        const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h);
        const SdlRenderer::Viewport vp = SdlRenderer::fitStage(c.w, c.h);
        EXPECT_DOUBLE_EQ(vp.scale, c.scale) << label;
        EXPECT_EQ(vp.offsetX, c.offsetX) << label;
        EXPECT_EQ(vp.offsetY, c.offsetY) << label;
        render(c.w, c.h);
        const auto px = [&](double sx, double sy) {
            return at(static_cast<int>(c.offsetX + sx * c.scale), static_cast<int>(c.offsetY + sy * c.scale));
        };
        EXPECT_TRUE(near(px(10, 10), {255, 0, 0})) << label << " top-left square " << str(px(10, 10));
        EXPECT_TRUE(near(px(630, 950), {0, 255, 0})) << label << " bottom-right square " << str(px(630, 950));
        EXPECT_TRUE(near(px(320, 480), {0x10, 0x20, 0x30})) << label << " stage background";
        // The bars take the colour most of the stage's edge shows, here its background.
        if (c.offsetX > 0) {
            EXPECT_TRUE(near(at(c.offsetX / 2, c.h / 2), {0x10, 0x20, 0x30})) << label << " side bar";
        }
        if (c.offsetY > 0) {
            EXPECT_TRUE(near(at(c.w / 2, c.offsetY / 2), {0x10, 0x20, 0x30})) << label << " top bar";
        }
        // Input maps back through the same viewport.
        const Point back = vp.toStage(c.offsetX + 100 * c.scale, c.offsetY + 200 * c.scale);
        EXPECT_NEAR(back.x, 100, 1e-9) << label;
        EXPECT_NEAR(back.y, 200, 1e-9) << label;
    }
}

TEST_F(SdlRendererTest, TextIsDrawnInsideItsBoxAndAnchoredByItsAlignment) {
    auto left = std::make_shared<TextField>();
    left->text = "Moves: 3 / 5";
    left->fontSize = 32;
    left->colour = 0xFFFFFF;
    left->x = 40;
    left->y = 40;
    stage->addChild(left);
    auto centred = std::make_shared<TextField>();
    centred->text = "Level 12";
    centred->fontSize = 40;
    centred->colour = 0xFFFFFF;
    centred->align = TextAlign::CENTER;
    centred->x = 320;
    centred->y = 400;
    stage->addChild(centred);
    render();
    const auto inkBox = [&](int x0, int y0, int x1, int y1, int& l, int& r, int& count) {
        l = x1;
        r = x0;
        count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y).r > 128) {
                    ++count;
                    l = std::min(l, x);
                    r = std::max(r, x);
                }
    };
    const Rect box = left->getBounds(nullptr);
    int l = 0, r = 0, inside = 0, outside = 0;
    inkBox(static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.right()) + 1,
           static_cast<int>(box.bottom()) + 1, l, r, inside);
    EXPECT_GT(inside, 150) << "the label's glyphs";
    inkBox(0, 0, 640, 30, l, r, outside);
    EXPECT_EQ(outside, 0) << "nothing above the label";
    inkBox(static_cast<int>(box.right()) + 3, 30, 640, 100, l, r, outside);
    EXPECT_EQ(outside, 0) << "nothing right of the label";
    int count = 0;
    inkBox(0, 390, 640, 470, l, r, count);
    ASSERT_GT(count, 100);
    EXPECT_NEAR((l + r) / 2.0, 320, 4) << "centred text sits around its x";
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SdlRendererTest, BitmapsDrawTheirPixelsScaledToTheirBox) {
    auto image = std::make_shared<Image>();
    image->width = 2;
    image->height = 2;
    image->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto bitmap = std::make_shared<Bitmap>(image, 100, 60);
    bitmap->smoothing = false;
    bitmap->x = 200;
    bitmap->y = 300;
    stage->addChild(bitmap);
    auto turned = std::make_shared<Bitmap>(image, 40, 40);
    turned->x = 500;
    turned->y = 500;
    turned->rotation = 90;   // the red corner turns to the top right
    stage->addChild(turned);
    render();
    EXPECT_TRUE(near(at(225, 315), {255, 0, 0})) << str(at(225, 315));
    EXPECT_TRUE(near(at(275, 315), {0, 255, 0})) << str(at(275, 315));
    EXPECT_TRUE(near(at(225, 345), {0, 0, 255})) << str(at(225, 345));
    EXPECT_TRUE(near(at(275, 345), {255, 255, 255})) << str(at(275, 345));
    EXPECT_TRUE(near(at(195, 330), {0, 0, 0})) << "outside the box";
    EXPECT_GT(at(490, 505).r, 200) << "rotated: red at the top right " << str(at(490, 505));
}

TEST_F(SdlRendererTest, CachedBitmapsMatchDirectDrawingAndRerenderOnlyWhenTheirContentChanges) {
    auto group = std::make_shared<Container>();
    auto body = rect(0, 0, 120, 60, 0xFF8800);
    group->addChild(body);
    auto disc = std::make_shared<Shape>();
    disc->graphics.beginFill(0x0088FF);
    disc->graphics.drawCircle(60, 30, 20);
    group->addChild(disc);
    group->x = 100;
    group->y = 100;
    stage->addChild(group);
    render();
    const std::vector<Uint32> direct = pixels;

    group->cacheAsBitmap = true;
    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 1u);
    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const int dr = std::abs(static_cast<int>((pixels[i] >> 16) & 0xFF) - static_cast<int>((direct[i] >> 16) & 0xFF));
        const int db = std::abs(static_cast<int>(pixels[i] & 0xFF) - static_cast<int>(direct[i] & 0xFF));
        if (dr > 40 || db > 40) ++differing;
    }
    EXPECT_LT(differing, 60) << "only edge pixels may differ from direct drawing";
    EXPECT_TRUE(near(at(160, 130), {0, 0x88, 0xFF}, 4)) << str(at(160, 130));

    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 0u) << "unchanged: reused";
    EXPECT_EQ(renderer->stats().cachedBitmapsDrawn, 1u);
    group->x = 300;   // moving the cached object itself does not change its content
    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 0u);
    EXPECT_TRUE(near(at(360, 130), {0, 0x88, 0xFF}, 4)) << str(at(360, 130));
    disc->x = 30;     // a child moving inside does
    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 1u);
    EXPECT_TRUE(near(at(390, 130), {0, 0x88, 0xFF}, 4)) << str(at(390, 130));
    body->graphics.clear();
    body->graphics.beginFill(0x00FF00);
    body->graphics.drawRect(0, 0, 120, 60);
    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 1u);
    EXPECT_TRUE(near(at(305, 105), {0, 255, 0}, 4)) << "new colour " << str(at(305, 105));
}

// Pieces built alike (a lot's grid markers) share one picture: it is made once, each copy lands
// where its own piece is, and a piece that changes gets a picture of its own, the others kept.
TEST_F(SdlRendererTest, CachedBitmapsBuiltAlikeShareOnePictureUntilOneChanges) {
    const auto marker = [this](double x, double y) {
        auto m = std::make_shared<Container>();
        m->cacheAsBitmap = true;
        auto plus = std::make_shared<Shape>();
        plus->graphics.lineStyle(3, 0xFFFFFF, 0.5);
        plus->graphics.moveTo(10, 20);
        plus->graphics.lineTo(30, 20);
        plus->graphics.moveTo(20, 10);
        plus->graphics.lineTo(20, 30);
        m->addChild(plus);
        m->x = x;
        m->y = y;
        stage->addChild(m);
        return m;
    };
    stage->addChild(rect(0, 0, 640, 960, 0x204060));
    std::vector<std::shared_ptr<Container>> markers;
    for (int i = 0; i < 6; ++i) markers.push_back(marker(40 + i * 90.5, 100 + i * 33.25));
    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 1u) << "one picture for six markers";
    // A few frames more, until the background goes out as its still copy.
    const auto settle = [this] {
        for (int i = 0; i < SdlRenderer::STILL_FRAMES + 1; ++i) render();
    };
    settle();
    const std::vector<Uint32> shared = pixels;

    // Each lands as it would alone: the same pixels as a renderer drawing it with no others.
    for (std::size_t i = 0; i < markers.size(); ++i) {
        for (std::size_t k = 0; k < markers.size(); ++k) markers[k]->visible = k == i;
        renderer = std::make_unique<SdlRenderer>(window->renderer(), *fonts);
        settle();
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const int px = static_cast<int>(markers[i]->x) - 10 + x, py = static_cast<int>(markers[i]->y) - 10 + y;
                ASSERT_EQ(pixels[static_cast<std::size_t>(py) * width + px], shared[static_cast<std::size_t>(py) * width + px])
                    << "marker " << i << " at (" << px << ", " << py << ")";
            }
    }
    for (auto& m : markers) m->visible = true;
    render();
    ASSERT_EQ(pixels, shared);

    // One changes: it alone is drawn again; changed back, it shows the shared picture again.
    auto& plus = static_cast<Shape&>(*markers[2]->getChildAt(0));
    plus.graphics.lineTo(35, 35);
    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 1u);
    EXPECT_NE(pixels, shared);
    plus.graphics.clear();
    plus.graphics.lineStyle(3, 0xFFFFFF, 0.5);
    plus.graphics.moveTo(10, 20);
    plus.graphics.lineTo(30, 20);
    plus.graphics.moveTo(20, 10);
    plus.graphics.lineTo(20, 30);
    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 0u) << "the shared picture serves it again";
    EXPECT_EQ(pixels, shared);
}

// A large picture (a backdrop, a map tile) keeps only its pixels once made, and goes soon after
// it is last shown; what it shows again afterwards is what a renderer new to it draws.
TEST_F(SdlRendererTest, LargeCachedBitmapsDropTheirMeshesAndGoSoonOnceOutOfUse) {
    auto tile = std::make_shared<Container>();
    tile->cacheAsBitmap = true;
    auto ground = rect(0, 0, 600, 400, 0x336633);
    tile->addChild(ground);
    auto disc = std::make_shared<Shape>();
    disc->graphics.beginFill(0xFFCC00);
    disc->graphics.drawCircle(300, 200, 90);
    tile->addChild(disc);
    tile->x = 20;
    tile->y = 30;
    stage->addChild(tile);
    auto badge = std::make_shared<Container>();   // a small picture keeps its meshes
    badge->cacheAsBitmap = true;
    badge->addChild(rect(0, 0, 40, 40, 0x0000FF));
    badge->y = 600;
    stage->addChild(badge);
    render();
    ASSERT_EQ(renderer->stats().cachedBitmapsRendered, 2u);
    EXPECT_EQ(renderer->meshCache().size(), 1u) << "only the small picture's mesh stays";
    const std::vector<Uint32> first = pixels;

    // Changed and changed back: made again from new meshes, the same pixels.
    disc->x = 10;
    render();
    disc->x = 0;
    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 1u);
    EXPECT_EQ(pixels, first);

    // Out of use for longer than a large picture is kept, but not a small one.
    tile->visible = false;
    for (std::uint64_t i = 0; i <= SdlRenderer::KEEP_LARGE_FRAMES; ++i) render();
    tile->visible = true;
    render();
    EXPECT_EQ(renderer->stats().cachedBitmapsRendered, 1u) << "the tile was made again, the badge was kept";
    EXPECT_EQ(pixels, first);
}

TEST_F(SdlRendererTest, TheOpaquePartOfACachedBitmapIsCopiedUnblendedAndLooksTheSame) {
    // A striped floor under a cached panel: a rounded opaque base with faint marks on it, and a
    // copy that is not opaque (its base a hair short of it) to compare with.
    const auto floor = [this] {
        for (int i = 0; i < 12; ++i) stage->addChild(rect(i * 50.0, 0, 25, 960, i % 2 ? 0x203040 : 0x806040));
    };
    const auto panel = [](double baseAlpha) {
        auto group = std::make_shared<Container>();
        auto base = std::make_shared<Shape>();
        base->graphics.beginFill(0x3A3F47, baseAlpha);
        base->graphics.drawRoundRect(0, 0, 400, 300, 12);
        base->graphics.endFill();
        for (int k = 0; k < 20; ++k) {
            base->graphics.beginFill(k % 2 ? 0xFFFFFF : 0x000000, 0.1);
            base->graphics.drawCircle(20 + k * 18, 40 + (k % 5) * 45, 3);
            base->graphics.endFill();
        }
        group->addChild(base);
        group->x = 73;
        group->y = 91;
        group->cacheAsBitmap = true;
        return group;
    };
    struct Case { const char* what; double baseAlpha; double groupAlpha; bool opaque; };
    std::vector<std::vector<Uint32>> shots;
    for (const Case& c : {Case{"opaque", 1.0, 1.0, true}, Case{"base not quite opaque", 0.999, 1.0, false},
                          Case{"faded", 1.0, 0.5, false}}) {
        stage = std::make_shared<Stage>();
        floor();
        auto p = panel(c.baseAlpha);
        p->alpha = c.groupAlpha;
        stage->addChild(p);
        render();
        render();   // the second frame copies the made bitmap
        EXPECT_EQ(renderer->stats().opaqueCopies, c.opaque ? 1u : 0u) << c.what;
        shots.push_back(pixels);
    }
    // Inside the rounded base (its edges are drawn another way when it is not opaque).
    int worst = 0;
    for (int y = 91 + 16; y < 91 + 300 - 16; ++y)
        for (int x = 73 + 16; x < 73 + 400 - 16; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((shots[0][i] >> shift) & 0xFF) -
                                                 static_cast<int>((shots[1][i] >> shift) & 0xFF)));
        }
    EXPECT_LE(worst, 2) << "the unblended copy must look as the blended one";
    // The rounded corner is not opaque: the floor still shows there.
    pixels = shots[0];
    width = 640;
    EXPECT_TRUE(near(at(74, 92), {0x20, 0x30, 0x40}, 2)) << str(at(74, 92));

    // Turned at a slant (a car stopped by a crash), the box around it is not covered: the floor
    // shows in its corners, however still it stands.
    stage = std::make_shared<Stage>();
    floor();
    auto slanted = panel(1.0);
    slanted->rotation = 30;
    stage->addChild(slanted);
    render();
    render();
    EXPECT_EQ(renderer->stats().opaqueCopies, 0u);
    EXPECT_TRUE(near(at(400, 120), {0x80, 0x60, 0x40}, 2)) << "above its top edge: " << str(at(400, 120));
    EXPECT_TRUE(near(at(10, 540), {0x80, 0x60, 0x40}, 2)) << "below its bottom edge: " << str(at(10, 540));
}

TEST_F(SdlRendererTest, MeshesAreRebuiltOnlyWhenTheGraphicsOrTheScaleChange) {
    auto shape = rect(10, 10, 50, 50, 0xFFFFFF);
    stage->addChild(shape);
    render();
    const std::size_t first = renderer->meshCache().builds();
    render();
    EXPECT_EQ(renderer->meshCache().builds(), first) << "same frame again";
    shape->x = 200;
    shape->rotation = 30;
    render();
    EXPECT_EQ(renderer->meshCache().builds(), first) << "moving or turning keeps the mesh";
    shape->scaleX = shape->scaleY = 1.02;
    render();
    EXPECT_EQ(renderer->meshCache().builds(), first) << "a small scale change keeps it";
    shape->scaleX = shape->scaleY = 2;
    render();
    EXPECT_EQ(renderer->meshCache().builds(), first + 1) << "a real scale change rebuilds";
    shape->graphics.lineStyle(2, 0xFF0000);
    render();
    EXPECT_EQ(renderer->meshCache().builds(), first + 2) << "new commands rebuild";
    stage->removeChildren();
    shape.reset();
    render();
    EXPECT_EQ(renderer->meshCache().size(), 0u) << "a destroyed shape's mesh is dropped";
}

// Software keeps a shape that stays put as a copy with its feather baked in; the copy must look as
// the shape drawn directly, follow whole-pixel moves, and give way to direct drawing on any other change.
TEST_F(SdlRendererTest, StillShapesGoOutAsCopiesThatLookAsDrawnDirectly) {
    std::vector<std::shared_ptr<Shape>> shapes;
    const std::uint32_t colours[3] = {0xDC3232, 0x3278E6, 0x3CBE50};
    for (int i = 0; i < 6; ++i) {
        auto s = rect(-30, -70, 60, 140, colours[i % 3], i == 5 ? 0.5 : 1);
        s->x = 80 + i * 90;
        s->y = 200 + (i % 2) * 37.25;
        s->rotation = 17 + i * 23;
        shapes.push_back(s);
        stage->addChild(s);
    }
    auto path = std::make_shared<Shape>();
    path->graphics.lineStyle(12, 0xF0C828);
    path->graphics.moveTo(40, 500);
    for (int i = 1; i < 20; ++i) path->graphics.lineTo(40 + i * 28, 500 + ((i % 2) ? 60 : -20) + i * 3);
    stage->addChild(path);
    // SDL blends a copy with other arithmetic than a triangle: a level or two either way, no more.
    auto differing = [this](const std::vector<Uint32>& want) {
        int n = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((pixels[i] >> shift) & 0xFF) - static_cast<int>((want[i] >> shift) & 0xFF)) > 3) {
                    ++n;
                    break;
                }
        return n;
    };

    render();
    const std::vector<Uint32> direct = pixels;
    EXPECT_EQ(renderer->stats().stillShapesCopied, 0u);
    render();
    render();
    EXPECT_GT(renderer->stats().stillShapesRendered, 0u);
    EXPECT_EQ(renderer->stats().stillShapesCopied, renderer->stats().stillShapesRendered);
    EXPECT_EQ(differing(direct), 0) << "a copy shows the pixels of direct drawing";
    render();
    EXPECT_EQ(renderer->stats().stillShapesRendered, 0u) << "unchanged: the copies are reused";
    const std::size_t copies = renderer->stats().stillShapesCopied;
    EXPECT_GT(copies, 0u);
    EXPECT_EQ(differing(direct), 0);

    // A whole-pixel move reuses the copy at its new place; half a pixel or new content is drawn directly.
    for (const auto& s : shapes) s->x += 3;
    render();
    EXPECT_EQ(renderer->stats().stillShapesRendered, 0u);
    EXPECT_EQ(renderer->stats().stillShapesCopied, copies);
    const std::vector<Uint32> moved = pixels;
    renderer = std::make_unique<SdlRenderer>(window->renderer(), *fonts);   // draws directly at first
    render();
    EXPECT_EQ(renderer->stats().stillShapesCopied, 0u);
    EXPECT_EQ(differing(moved), 0) << "moved copies land where direct drawing puts the shapes";
    render();
    render();
    EXPECT_EQ(renderer->stats().stillShapesCopied, copies);
    shapes[0]->x += 0.5;
    shapes[1]->graphics.beginFill(0xFFFFFF);
    shapes[1]->graphics.drawCircle(0, 0, 10);
    render();
    EXPECT_EQ(renderer->stats().stillShapesCopied, copies - 2);
}

}  // namespace
}  // namespace zembra

namespace zembra {
namespace {

// Opaque geometry drawn the fast way must give SDL's own pixels exactly: meshes of upright
// rectangles (both diagonals, every corner order, shared or copied corners, whole, fractional
// and off-target edges), rectangles in two colours, slanted quads and lone triangles, in random
// runs, so rectangles meet SDL's own pairing of neighbours in every way.
TEST_F(SdlRendererTest, OpaqueGeometryDrawsExactlyTheTrianglesSdlWouldDraw) {
    constexpr int W = 160, H = 120;
    SDL_Renderer* r = window->renderer();
    SDL_Texture* reference = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
    SDL_Texture* fast = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(fast, nullptr);
    std::uint32_t seed = 12345;
    const auto rnd = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const auto grab = [&](SDL_Texture* t) {
        std::vector<Uint32> px(static_cast<std::size_t>(W) * H);
        SDL_SetRenderTarget(r, t);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
        return px;
    };
    int quads = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        const auto vertex = [&](float x, float y, SDL_Color c) {
            v.push_back({{x, y}, c, {1.0f, 0.5f}});
            return static_cast<int>(v.size()) - 1;
        };
        const int pieces = 1 + static_cast<int>(rnd(0, 6));
        for (int p = 0; p < pieces; ++p) {
            const SDL_Color c{static_cast<Uint8>(rnd(0, 255)), static_cast<Uint8>(rnd(0, 255)), static_cast<Uint8>(rnd(0, 255)), 255};
            const bool whole = rnd(0, 1) < 0.3f;
            float x0 = rnd(-10, W - 20), y0 = rnd(-10, H - 20), x1 = x0 + rnd(0.2f, 80), y1 = y0 + rnd(0.2f, 60);
            if (whole) x0 = std::floor(x0), y0 = std::floor(y0), x1 = std::floor(x1), y1 = std::floor(y1);
            const float kind = rnd(0, 1);
            if (kind < 0.6f) {   // an upright rectangle, corners in any order, either diagonal
                const float cx[4] = {x0, x1, x1, x0}, cy[4] = {y0, y0, y1, y1};
                const int start = static_cast<int>(rnd(0, 4)) % 4;
                const bool backwards = rnd(0, 1) < 0.5f;
                const SDL_Color c2 = rnd(0, 1) < 0.15f ? SDL_Color{c.r, c.g, static_cast<Uint8>(c.b ^ 1), 255} : c;
                int q[4];
                for (int k = 0; k < 4; ++k) {
                    const int corner = backwards ? (start + 4 - k) % 4 : (start + k) % 4;
                    q[k] = vertex(cx[corner], cy[corner], k == 3 ? c2 : c);
                }
                const int split = static_cast<int>(rnd(0, 3)) % 3;
                int tris[3][6] = {{q[0], q[1], q[2], q[0], q[2], q[3]}, {q[0], q[1], q[3], q[1], q[2], q[3]},
                                  {q[1], q[2], q[0], q[3], q[2], q[0]}};
                // The second triangle on copies of the shared corners, as the tessellator makes them.
                if (rnd(0, 1) < 0.5f)
                    for (int k = 3; k < 6; ++k) {
                        const SDL_Vertex copy = v[static_cast<std::size_t>(tris[split][k])];
                        v.push_back(copy);
                        tris[split][k] = static_cast<int>(v.size()) - 1;
                    }
                idx.insert(idx.end(), tris[split], tris[split] + 6);
                ++quads;
            } else if (kind < 0.8f) {   // a slanted quad
                const int a = vertex(x0, y0, c), b = vertex(x1, y0 + rnd(1, 5), c), d = vertex(x1, y1, c), e = vertex(x0, y1, c);
                idx.insert(idx.end(), {a, b, d, a, d, e});
            } else {   // a lone triangle
                const int a = vertex(x0, y0, c), b = vertex(x1, y0, c), d = vertex(x0, y1, c);
                idx.insert(idx.end(), {a, b, d});
            }
        }
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        for (SDL_Texture* t : {reference, fast}) {
            SDL_SetRenderTarget(r, t);
            SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
            SDL_RenderClear(r);
        }
        SDL_SetRenderTarget(r, reference);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        SDL_SetRenderTarget(r, fast);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SdlRenderer::drawOpaqueGeometry(r, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        const std::vector<Uint32> want = grab(reference), got = grab(fast);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < want.size(); ++i) differing += want[i] != got[i];
        ASSERT_EQ(differing, 0u) << "round " << round << ": " << pieces << " pieces";
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(reference);
    SDL_DestroyTexture(fast);
    EXPECT_GT(quads, 300);
}

}  // namespace
}  // namespace zembra
