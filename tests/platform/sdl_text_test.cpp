// Text through SDL_ttf: measured sizes that layouts can rely on, and the texture cache behind
// every drawn label.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextTextureCache.h"
#include "runtime/display/ApproxFontMetrics.h"

namespace zembra {
namespace {

// Checks the text path from the font files to the textures on screen. SdlFonts hands out faces by
// size and weight, SdlFontMetrics measures with them, and TextTextureCache draws with them through
// a window's renderer; a shared SdlFonts is passed to both. The expected results come from faces
// opened directly with TTF_OpenFont or from ApproxFontMetrics, so no reference images are stored.
// The tests that draw or measure real glyphs need DejaVu Sans installed, while the fallback test
// names paths that do not exist.
TEST(SdlFontMetrics, SizesScaleWithTheFontAndFollowTheGlyphs) {
    auto fonts = std::make_shared<SdlFonts>();
    ASSERT_TRUE(fonts->available()) << "DejaVu Sans (fonts-dejavu-core) is needed";
    SdlFontMetrics metrics(fonts);
    const TextSize a = metrics.measure("Level 12", 20, false);
    const TextSize b = metrics.measure("Level 12", 40, false);
    EXPECT_GT(a.width, 40);
    // Whole-pixel rounding at each size would break this: a width of 80.5 at size 20 has to be 161
    // at size 40.
    EXPECT_NEAR(b.width, 2 * a.width, 1e-9) << "a layout must not depend on the pixel size drawn";
    EXPECT_NEAR(b.height, 2 * a.height, 1e-9);
    EXPECT_GT(a.height, 20) << "a line is taller than the em";
    EXPECT_LT(metrics.measure("iiii", 20, false).width, metrics.measure("WWWW", 20, false).width);
    EXPECT_GT(metrics.measure("Level 12", 20, true).width, a.width) << "bold is wider";
    EXPECT_EQ(metrics.measure("", 20, false).width, 0);
    EXPECT_GT(metrics.measure("", 20, false).height, 0) << "an empty line still has a height";
    // A negative size must give zero width, not a negative one that a layout would then subtract.
    EXPECT_EQ(metrics.measure("x", -3, false).width, 0);
    // The bytes FF and FE never occur in valid UTF-8. The space after them also ends the hex
    // escape, which would otherwise take in the "b".
    EXPECT_GT(metrics.measure("\xff\xfe broken", 20, false).width, 0) << "bad UTF-8 still gets a box";
}

TEST(SdlFonts, FacesOpenedAfterTheFontFileIsGoneStillDraw) {
    // The files are read once: a package upgrade that replaces them mid-game takes no text away.
    const TempFolder temp{"zembra-fonts"};
    const std::filesystem::path& dir = temp.path();
    std::vector<std::string> regular, bold;
    // The pairs in this list are copies, so each carries a pointer to its outer vector; pushing
    // into a copied vector would be lost.
    for (const auto& [from, to] : {std::pair{SdlFonts::defaultRegularPaths(), &regular}, std::pair{SdlFonts::defaultBoldPaths(), &bold}}) {
        for (const std::string& p : from) {
            if (!std::filesystem::exists(p)) continue;
            const auto copy = dir / std::filesystem::path(p).filename();
            std::filesystem::copy_file(p, copy, std::filesystem::copy_options::overwrite_existing);
            to->push_back(copy.string());
            // Only the first candidate that exists is copied, so each list ends up with at most
            // one path.
            break;
        }
    }
    ASSERT_FALSE(regular.empty()) << "DejaVu Sans (fonts-dejavu-core) is needed";
    // The fonts must be built while the copies still exist. No face is requested until they are
    // deleted, so every size below has to work without the files.
    SdlFonts fonts(regular, bold);
    // The files go; the folder itself goes with the test.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
    for (const auto& [size, isBold] : {std::pair{24, false}, std::pair{31, true}, std::pair{100, false}}) {
        TTF_Font* face = fonts.face(size, isBold);
        ASSERT_NE(face, nullptr) << size;
        SDL_Surface* text = TTF_RenderUTF8_Blended(face, "MOVES 12", SDL_Color{255, 255, 255, 255});
        ASSERT_NE(text, nullptr) << size;
        // Eight characters have to come out wider than one em, a cheap sign that glyphs were
        // really drawn.
        EXPECT_GT(text->w, size) << size;
        SDL_FreeSurface(text);
    }
}

TEST(SdlFonts, OneFacePerWeightDrawsEverySizeAsAFaceOpenedAtIt) {
    SdlFonts fonts;
    ASSERT_TRUE(fonts.available()) << "DejaVu Sans (fonts-dejavu-core) is needed";
    const auto pixels = [](SDL_Surface* s) {
        std::vector<std::uint8_t> out;
        // A null surface ends the loop before its height is read and gives an empty vector.
        for (int y = 0; s != nullptr && y < s->h; ++y) {
            // Rows start pitch bytes apart, which can be more than the width times four bytes per
            // pixel. Only the pixels are copied, so padding bytes cannot make equal images differ.
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        return out;
    };
    const SDL_Color white{255, 255, 255, 255};
    // Sizes in a mixed order, as a frame asks for them, and the metrics' 100 between.
    for (const auto& [size, bold] : {std::pair{30, true}, std::pair{24, false}, std::pair{100, true}, std::pair{30, true},
                                     std::pair{19, true}, std::pair{44, false}, std::pair{24, false}}) {
        // Bold 30 comes first and again fourth, after the bold face has served 100, so a size left
        // over from an earlier request would show up here.
        TTF_Font* shared = fonts.face(size, bold);
        ASSERT_NE(shared, nullptr) << size;
        SDL_Surface* got = TTF_RenderUTF8_Blended(shared, "LEVEL 134 0/5 Valet", white);
        int w = 0, h = 0;
        TTF_SizeUTF8(shared, "MOVES 12", &w, &h);
        TTF_Font* fresh = TTF_OpenFont((bold ? fonts.boldPath() : fonts.regularPath()).c_str(), size);
        ASSERT_NE(fresh, nullptr);
        // Hinting changes glyph shapes, and a newly opened face starts with normal hinting, so it
        // is set to light before anything is drawn or measured.
        TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
        SDL_Surface* want = TTF_RenderUTF8_Blended(fresh, "LEVEL 134 0/5 Valet", white);
        int fw = 0, fh = 0;
        TTF_SizeUTF8(fresh, "MOVES 12", &fw, &fh);
        ASSERT_NE(got, nullptr);
        ASSERT_NE(want, nullptr);
        EXPECT_EQ(got->w, want->w) << size;
        EXPECT_EQ(got->h, want->h) << size;
        // Compared inside EXPECT_TRUE, so a mismatch prints the size and weight and not two long
        // byte vectors.
        EXPECT_TRUE(pixels(got) == pixels(want)) << size << (bold ? " bold" : "");
        EXPECT_EQ(w, fw) << size;
        EXPECT_EQ(TTF_FontHeight(shared), TTF_FontHeight(fresh)) << size;
        SDL_FreeSurface(got);
        SDL_FreeSurface(want);
        // The test owns only the face it opened; the shared one stays with SdlFonts and is not
        // closed here.
        TTF_CloseFont(fresh);
    }
}

TEST(SdlFontMetrics, WithoutAFontTheApproximationIsUsed) {
    auto fonts = std::make_shared<SdlFonts>(std::vector<std::string>{"/nonexistent.ttf"},
                                            std::vector<std::string>{"/nonexistent-bold.ttf"});
    EXPECT_FALSE(fonts->available());
    EXPECT_EQ(fonts->face(20, false), nullptr);
    SdlFontMetrics metrics(fonts);
    const TextSize want = ApproxFontMetrics().measure("Menu", 30, false);
    EXPECT_EQ(metrics.measure("Menu", 30, false).width, want.width);
}

TEST(TextTextureCache, SameKeySameTextureAndTheOldestGoFirst) {
    // The last argument 0 keeps a value already set in the environment. The variables must be set
    // before the window opens, because SDL reads them when it starts video and creates the
    // renderer.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 0);
    SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    auto window = SdlWindow::open({"test", 64, 96, false, true, false});
    ASSERT_NE(window, nullptr);
    auto fonts = std::make_shared<SdlFonts>();
    // Declared after the window, so it is destroyed first, while the window still exists.
    TextTextureCache cache(window->renderer(), fonts);
    const TextTextureCache::Entry* white = cache.get("Undo", 24, false, 0xFFFFFF);
    ASSERT_NE(white, nullptr);
    SDL_Texture* whiteTexture = white->texture;
    EXPECT_GT(white->width, 30);
    EXPECT_EQ(cache.get("Undo", 24, false, 0xFFFFFF)->texture, whiteTexture);
    EXPECT_NE(cache.get("Undo", 24, false, 0xFF0000)->texture, whiteTexture) << "colour is part of the key";
    // The first entry is read again after two more were added, so adding entries must not move
    // those already cached.
    EXPECT_GT(cache.get("Undo", 48, false, 0xFFFFFF)->width, white->width);
    EXPECT_EQ(cache.get("", 24, false, 0xFFFFFF), nullptr);
    // The misses are white at 24, red at 24 and white at 48. The repeated white request is a hit,
    // and the empty text is not counted.
    EXPECT_EQ(cache.misses(), 3u);
    for (std::size_t i = 0; i < TextTextureCache::MAX_ENTRIES; ++i)
        ASSERT_NE(cache.get("label " + std::to_string(i), 12, false, 0), nullptr);
    // With the three "Undo" entries, MAX_ENTRIES + 3 different keys have gone in, so three must
    // have been evicted.
    EXPECT_EQ(cache.size(), TextTextureCache::MAX_ENTRIES);
    const std::size_t before = cache.misses();
    // The loop makes this label only if MAX_ENTRIES is at least 512; with a smaller limit the
    // request would be a miss.
    cache.get("label 511", 12, false, 0);
    EXPECT_EQ(cache.misses(), before) << "recent entries stay";
    cache.get("Undo", 24, false, 0xFFFFFF);
    EXPECT_EQ(cache.misses(), before + 1) << "the oldest entry was evicted";
}

}  // namespace
}  // namespace zembra
