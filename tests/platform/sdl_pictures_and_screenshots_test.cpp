// Pictures in and out: downloaded bytes decoded into an Image (and junk refused), and a drawn
// frame saved as a PNG that decodes back to what was drawn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace zembra {
namespace {

// A PNG of a w x h picture whose pixel (x, y) is given, encoded by SDL_image into memory.
std::string pngOf(int w, int h, Uint32 (*pixel)(int x, int y)) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is why the
    // channels are written one byte at a time below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 p = pixel(x, y);   // 0xRRGGBBAA
            // Rows are stepped by pitch, which may be larger than w * 4.
            auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = static_cast<Uint8>(p >> 24);
            px[1] = static_cast<Uint8>(p >> 16);
            px[2] = static_cast<Uint8>(p >> 8);
            px[3] = static_cast<Uint8>(p);
        }
    // A memory stream cannot grow, so the buffer must hold the largest PNG the tests encode.
    std::vector<char> buffer(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 leaves the stream open: its position afterwards is the encoded length, which has to be
    // read before closing.
    IMG_SavePNG_RW(s, rw, 0);
    const auto size = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    // The length is passed explicitly because PNG data contains zero bytes.
    return std::string(buffer.data(), size);
}

TEST(SdlPictureDecoder, DecodesPixelsRowByRowWithTheirAlpha) {
    const std::string png = pngOf(3, 2, [](int x, int y) -> Uint32 {
        // Indexed row first. The partly transparent pixels, such as 0x11223344, show that colours
        // come back as stored and not multiplied by their alpha.
        static const Uint32 p[2][3] = {{0xFF0000FF, 0x00FF00FF, 0x0000FF80}, {0x11223344, 0xFFFFFFFF, 0x00000000}};
        return p[y][x];
    });
    std::string error;
    const auto image = SdlPictureDecoder::decode(png, &error);
    ASSERT_NE(image, nullptr) << error;
    ASSERT_TRUE(image->valid());
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    const std::vector<std::uint8_t> want = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0x80,
                                            0x11, 0x22, 0x33, 0x44, 255, 255, 255, 255, 0, 0, 0, 0};
    EXPECT_EQ(image->rgba, want);
}

TEST(SdlPictureDecoder, RefusesWhatIsNotAPictureOrIsTooLarge) {
    struct Case { const char* what; std::string bytes; };
    std::string truncated = pngOf(8, 8, [](int, int) -> Uint32 { return 0x336699FF; });
    // The PNG signature at the front survives the cut, so the bytes still look like a PNG but
    // cannot be decoded in full.
    truncated.resize(truncated.size() / 2);
    const Case cases[] = {
        {"nothing", ""},
        {"text", "<html>404 not found</html>"},
        {"half a PNG", truncated},
        {"too wide", pngOf(SdlPictureDecoder::MAX_SIDE + 1, 1, [](int, int) -> Uint32 { return 0xFFFFFFFF; })},
    };
    for (const Case& c : cases) {
        // New for each case, so a message left by an earlier one cannot pass for this one's.
        std::string error;
        EXPECT_EQ(SdlPictureDecoder::decode(c.bytes, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// A header that claims w x h with nothing decodable after it: refused for its size alone, or
// decoded only if the size check were skipped.
std::string pngHeaderClaiming(std::uint32_t w, std::uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The explicit 8 keeps the leading zeros, at which a plain C string would end. They belong to
    // the chunk's length, 13, which is followed by its type.
    b += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    // These five bytes complete the header's 13, after four each for width and height.
    b += std::string("\x08\x06\0\0\0", 5);
    return b + std::string(64, '\0');
}

TEST(SdlPictureDecoder, TheSizeIsReadFromTheHeaderBeforeDecodingAndUnsizableKindsAreRefused) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000">)"
                            R"(<rect width="20000" height="20000" fill="red"/></svg>)";
    std::string bmp;
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_RGBA32);
        std::vector<char> buffer(1 << 16);
        SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
        SDL_SaveBMP_RW(s, rw, 0);
        bmp.assign(buffer.data(), static_cast<std::size_t>(SDL_RWtell(rw)));
        SDL_RWclose(rw);
        SDL_FreeSurface(s);
    }
    // A GIF whose screen is 1 x 1 but whose first frame claims 30000 x 30000.
    std::string gif = std::string("GIF89a\x01\0\x01\0\0\0\0", 13) + std::string("\x2c\0\0\0\0\x30\x75\x30\x75\0", 10) +
                      std::string("\x02\x02\x44\x01\0\x3b", 6);
    // A width of 0 means the bytes must be refused, and why is then a part of the expected
    // message.
    struct Case { const char* what; std::string bytes; int width; const char* why; };
    const Case cases[] = {
        {"an SVG of 20000 x 20000", svg, 0, "size can be read before decoding"},
        {"an SVG after a PNG's first bytes", "\x89PNG" + svg, 0, "size can be read before decoding"},
        {"a PNG header claiming 20000 x 20000", pngHeaderClaiming(20000, 20000), 0, "refused before decoding"},
        {"a PNG header claiming 4096 x 4096", pngHeaderClaiming(4096, 4096), 0, "refused before decoding"},
        {"a PNG header with no size", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 0, "gives no size"},
        {"a GIF frame larger than its screen", gif, 0, "refused before decoding"},
        {"a small BMP", bmp, 5, ""},
        {"a small PNG", pngOf(7, 2, [](int, int) -> Uint32 { return 0x102030FF; }), 7, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto image = SdlPictureDecoder::decode(c.bytes, &error);
        EXPECT_EQ(image ? image->width : 0, c.width) << c.what << ": " << error;
        if (c.width == 0) {
            // The wording matters: a decoder that started work and failed would also return null,
            // but only the message shows the refusal came before decoding.
            EXPECT_NE(error.find(c.why), std::string::npos) << c.what << ": " << error;
        }
    }
}

TEST(SdlScreenshot, SavesTheDrawnFrameAsAPngAndFailsCleanly) {
    // The final 0 keeps a driver already chosen in the environment. These settings have to be in
    // place before the window opens.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 0);
    SDL_setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    auto window = SdlWindow::open({"test", 640, 960, false, true, false});
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // Lives in an inner block so that it is destroyed before the window whose SDL renderer it
        // uses. No fonts are passed, as the frame holds no text.
        SdlRenderer renderer(window->renderer(), nullptr);
        renderer.setStageColour(0x204060);
        Stage stage;
        auto square = std::make_shared<Shape>();
        square->graphics.beginFill(0xFF8000);
        square->graphics.drawRect(100, 100, 50, 50);
        stage.addChild(square);
        renderer.renderStage(stage);

        const std::string path = ::testing::TempDir() + "zembra_screenshot_test.png";
        // Removes a leftover from an earlier run, so the picture read back must come from this
        // save.
        std::remove(path.c_str());
        ASSERT_TRUE(saveScreenshot(window->renderer(), path));
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto image = SdlPictureDecoder::decode(bytes);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 640);
        EXPECT_EQ(image->height, 960);
        const auto rgb = [&](int x, int y) {
            // Four bytes per pixel, 640 pixels per row: (125, 125) starts at (125 * 640 + 125) * 4
            // = 320500.
            const std::size_t i = (static_cast<std::size_t>(y) * 640 + x) * 4;
            return std::vector<int>{image->rgba[i], image->rgba[i + 1], image->rgba[i + 2], image->rgba[i + 3]};
        };
        // Inside the square, which covers 100 to 150 both ways; the next probe lies outside it and
        // shows the stage colour.
        EXPECT_EQ(rgb(125, 125), (std::vector<int>{0xFF, 0x80, 0x00, 255}));
        EXPECT_EQ(rgb(300, 300), (std::vector<int>{0x20, 0x40, 0x60, 255}));
        std::remove(path.c_str());

        std::vector<std::string> log;
        // The directories do not exist, so the file cannot be created and the save must report
        // false with one log line.
        const std::string nowhere = ::testing::TempDir() + "no/such/dir/shot.png";
        EXPECT_FALSE(saveScreenshot(window->renderer(), nowhere, [&](const std::string& l) { log.push_back(l); }));
        EXPECT_EQ(log.size(), 1u);
        // Opening for reading never creates a file, so the stream is good only if a partial one
        // was left behind.
        std::ifstream part(nowhere + ".part");
        EXPECT_FALSE(part.good()) << "no half-written file is left";
    }
}

}  // namespace
}  // namespace zembra
