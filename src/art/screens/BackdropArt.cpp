#include "art/screens/BackdropArt.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "art/pieces/PiecePalette.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

struct Look {
    std::uint32_t ground;    // the lot's surface
    std::uint32_t stripe;    // painted bays at the edges
    std::uint32_t verge;     // the strip along the top and bottom
};

// Nine lots at different times and places: dusk, night, rain, sand, snow...
constexpr std::array<Look, BackdropArt::BG_FRAMES> LOOKS = {{
    {0x2E343C, 0xE6E8EA, 0x4F7A3A},
    {0x283544, 0xF2B600, 0x3A6B5A},
    {0x3B3530, 0xE6E8EA, 0x7A6A3A},
    {0x25292E, 0x6ACA47, 0x2F4A5E},
    {0x3A3F47, 0xFF6600, 0x556B2F},
    {0x2C2F3A, 0x0099FF, 0x4B5563},
    {0x403A36, 0xFFFFFF, 0x8A7A5A},
    {0x30363F, 0xBB2422, 0x3E5E3E},
    {0x343A44, 0x6666CC, 0x6A7A8A},
}};

void drawLook(Graphics& g, const Look& look) {
    const double w = STAGE_WIDTH, h = STAGE_HEIGHT;
    g.clear();
    g.noLine();
    g.beginFill(look.ground);
    g.drawRect(0, 0, w, h);
    g.endFill();
    // Verges top and bottom, where the bars sit.
    g.beginFill(look.verge);
    g.drawRect(0, 0, w, 100);
    g.drawRect(0, h - 12, w, 12);
    g.endFill();
    // The top verge's edge, a shade of the verge itself: a light kerb here read as a seam
    // between the banner's strip and the bar.
    g.beginFill(PiecePalette::shade(look.verge, -0.3));
    g.drawRect(0, 100, w, 6);
    g.endFill();
    // Painted bay lines along both sides of the board.
    g.lineStyle(4, look.stripe, 0.55);
    for (double y = 250; y < 820; y += 60) {
        g.moveTo(0, y);
        g.lineTo(20, y);
        g.moveTo(w - 20, y);
        g.lineTo(w, y);
    }
    // A faint frame round the board's place.
    g.lineStyle(6, PiecePalette::shade(look.ground, -0.35), 0.9);
    g.drawRoundRect(24, 234, 592, 592, 14);
}

}  // namespace

void BackdropArt::buildBG(Clip& bg) {
    bg.setTotalFrames(BG_FRAMES);
    bg.cacheAsBitmap = true;
    bg.mouseChildren = false;
    auto ground = std::make_shared<Shape>();
    ground->name = "ground";
    bg.addChild(ground);
    bg.setFrameHandler([ground](Clip&, int frame) {
        drawLook(ground->graphics, LOOKS[static_cast<std::size_t>(std::clamp(frame, 1, BG_FRAMES) - 1)]);
    });
}

void BackdropArt::buildFlashEffect(Clip& flash) {
    flash.mouseChildren = false;
    auto sheet = std::make_shared<Shape>();
    sheet->name = "sheet";
    sheet->graphics.beginFill(ScreenPalette::FLASH);
    sheet->graphics.drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    sheet->graphics.endFill();
    flash.addChild(sheet);
}

void BackdropArt::buildGameBG(Clip& backdrop) {
    auto ground = std::make_shared<Shape>();
    ground->name = "bg";
    Graphics& g = ground->graphics;
    g.beginFill(ScreenPalette::BAR);
    g.drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    g.endFill();
    // Rows of painted bays, faint enough that the popups read over them.
    g.lineStyle(4, PiecePalette::KERB, 0.12);
    for (double row : {140.0, 420.0, 700.0}) {
        g.moveTo(0, row);
        g.lineTo(STAGE_WIDTH, row);
        for (double x = 40; x < STAGE_WIDTH; x += 80) {
            g.moveTo(x, row);
            g.lineTo(x, row + 120);
        }
    }
    ground->cacheAsBitmap = true;
    backdrop.addChild(ground);
}

}  // namespace zembra
