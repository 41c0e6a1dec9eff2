/*
 * Stacks a dimming sheet, a spinner and a message into the overlay it is given, in that order so
 * the sheet lies underneath; the spinner's frame handler turns the ring.
 */
#include "art/screens/LoadingArt.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;
constexpr double CY = 440;
constexpr double RING = 46;
constexpr int DOTS = 12;

}  // namespace

void LoadingArt::buildLoadingScreen(Clip& overlay) {
    auto sheet = std::make_shared<Shape>();
    sheet->name = "bg";
    sheet->graphics.beginFill(ScreenPalette::DIM, 0.75);
    sheet->graphics.drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    sheet->graphics.endFill();
    overlay.addChild(sheet);

    auto spinner = std::make_shared<Clip>(SPINNER_FRAMES);
    spinner->name = "spinner";
    spinner->x = CX;
    spinner->y = CY;
    auto ring = std::make_shared<Shape>();
    ring->name = "ring";
    // Dots fading round the ring, so its turning reads at a glance.
    for (int i = 0; i < DOTS; ++i) {
        const double a = 2 * std::numbers::pi * i / DOTS;
        // Opacity climbs from 0.15 at the first dot to exactly 1 at the last, hence DOTS - 1.
        ring->graphics.beginFill(ScreenPalette::ACCENT, 0.15 + 0.85 * i / (DOTS - 1));
        ring->graphics.drawCircle(RING * std::cos(a), RING * std::sin(a), 7);
        ring->graphics.endFill();
    }
    spinner->addChild(ring);
    // Frames count from 1: frame 1 is 0 degrees, 25 is 180 and 48 is 352.5, so the loop back to
    // frame 1 is one more step of 7.5.
    spinner->setFrameHandler([ring](Clip&, int frame) { ring->rotation = 360.0 * (frame - 1) / SPINNER_FRAMES; });
    overlay.addChild(spinner);

    auto message = ScreenDrawing::text("messageTxt", "Loading\u2026", 30, ScreenPalette::VALUE, CX, CY + 90, 560);
    message->multiline = true;
    overlay.addChild(message);
}

}  // namespace zembra
