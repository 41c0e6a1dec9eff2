/*
 * Draws the splash and moves it frame by frame. The builder draws the lot and parked cars once,
 * then sets a frame handler that works out the car's place and heading, the bay's glow and the two
 * texts from the frame number alone. Nothing carries over between frames, so a frame looks the
 * same whichever one came before it. Drawing and drive share the constants at the top: moving the
 * bay's top also moves the car's resting place.
 */
#include "art/screens/SplashArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "art/ArtLibrary.h"
#include "art/pieces/PiecePalette.h"
#include "art/screens/ScreenDrawing.h"
#include "art/screens/ScreenPalette.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace zembra {

namespace {

constexpr double CX = STAGE_WIDTH / 2.0;
constexpr double BAY_W = 96;
constexpr double BAY_TOP = 470;
constexpr double BAY_BOTTOM = 640;
constexpr double LANE_Y = 760;
// The car's head ends a little inside the bay's top line.
constexpr Point DRIVE_FROM{-160, LANE_Y};
// The curve's middle control point is level with the start and straight below the end, so the car
// leaves along the lane and arrives pointing straight up.
constexpr Point DRIVE_VIA{CX, LANE_Y};
constexpr Point DRIVE_TO{CX, BAY_TOP + 50};

// 0 before `from`, 1 after `to`, eased out in between.
double progress(int frame, int from, int to) {
    // The divisor is to - from, so the two must differ. Frame 95 of a 20 to 170 span gives t = 0.5
    // and a result of 0.75.
    const double t = std::clamp((frame - from) / static_cast<double>(to - from), 0.0, 1.0);
    return 1 - (1 - t) * (1 - t);
}

Point bezier(double t) {
    const double u = 1 - t;
    return {u * u * DRIVE_FROM.x + 2 * u * t * DRIVE_VIA.x + t * t * DRIVE_TO.x,
            u * u * DRIVE_FROM.y + 2 * u * t * DRIVE_VIA.y + t * t * DRIVE_TO.y};
}

// Heading of the curve in degrees, clockwise with y down, so the car's nose follows the lane.
double heading(double t) {
    // The derivative of bezier, so the two must change together. At t = 0 it is horizontal, giving
    // 0 degrees; at t = 1 it is (0, -480), giving -90, nose up.
    const double dx = 2 * (1 - t) * (DRIVE_VIA.x - DRIVE_FROM.x) + 2 * t * (DRIVE_TO.x - DRIVE_VIA.x);
    const double dy = 2 * (1 - t) * (DRIVE_VIA.y - DRIVE_FROM.y) + 2 * t * (DRIVE_TO.y - DRIVE_VIA.y);
    return std::atan2(dy, dx) * 180 / std::numbers::pi;
}

void drawLot(Graphics& g) {
    g.noLine();
    g.beginFill(PiecePalette::ASPHALT);
    g.drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    g.endFill();
    g.beginFill(PiecePalette::shade(PiecePalette::ASPHALT, -0.25));
    g.drawRect(0, BAY_BOTTOM + 40, STAGE_WIDTH, 160);   // the lane
    g.endFill();
    g.beginFill(PiecePalette::KERB);
    g.drawRect(0, BAY_TOP - 20, STAGE_WIDTH, 10);
    g.endFill();
    // Dashes down the middle of the lane.
    g.lineStyle(5, PiecePalette::HAZARD, 0.8);
    for (double x = 10; x < STAGE_WIDTH; x += 70) {
        g.moveTo(x, LANE_Y + 40);
        g.lineTo(x + 34, LANE_Y + 40);
    }
    // The row of bays; the middle one stays empty for the car.
    g.lineStyle(5, PiecePalette::MARKER, 0.9);
    for (int i = -3; i <= 3; ++i) {
        // The left edge of bay i: i = 0 and i = 1 give CX - 48 and CX + 48, the two sides drawBay
        // lights.
        const double x = CX + (i - 0.5) * BAY_W;
        g.moveTo(x, BAY_TOP - 10);
        g.lineTo(x, BAY_BOTTOM);
    }
}

void drawParkedCars(Graphics& g) {
    for (int i = -3; i <= 3; ++i) {
        if (i == 0) continue;
        // A parked car seen from above, nose to the kerb, drawn upright by hand.
        const double x = CX + i * BAY_W;
        // Adding 3 keeps the index from going negative, as -1 % 3 is -1 in C++. The colours run 0,
        // 1, 2 left of the gap and 1, 2, 0 right of it.
        const std::uint32_t colour = PiecePalette::PARKED_CARS[static_cast<std::size_t>((i + 3) % 3)];
        g.lineStyle(2, PiecePalette::shade(colour, -0.35));
        g.beginFill(colour);
        g.drawRoundRect(x - 22, BAY_TOP + 4, 44, 112, 16);
        g.endFill();
        g.noLine();
        g.beginFill(PiecePalette::GLASS);
        g.drawRoundRect(x - 16, BAY_TOP + 18, 32, 16, 5);
        g.drawRoundRect(x - 15, BAY_TOP + 84, 30, 10, 4);
        g.endFill();
    }
}

void drawBay(Graphics& g, double lit) {
    // The handler calls this on each frame, so the last glow must go first or the see-through
    // fills would pile up.
    g.clear();
    const double left = CX - BAY_W / 2, right = CX + BAY_W / 2;
    g.noLine();
    g.beginFill(ScreenPalette::ACCENT, 0.18 * lit);
    g.drawRect(left, BAY_TOP - 10, BAY_W, BAY_BOTTOM - BAY_TOP + 10);
    g.endFill();
    if (lit > 0) {
        g.lineStyle(7, ScreenPalette::ACCENT, lit);
        g.moveTo(left, BAY_BOTTOM);
        g.lineTo(left, BAY_TOP - 10);
        g.lineTo(right, BAY_TOP - 10);
        g.lineTo(right, BAY_BOTTOM);
    }
}

}  // namespace

void SplashArt::buildSplashScreen(Clip& splash) {
    splash.setTotalFrames(FRAMES);
    splash.setLoop(false);
    splash.mouseChildren = false;

    auto lot = std::make_shared<Shape>();
    lot->name = "lot";
    drawLot(lot->graphics);
    drawParkedCars(lot->graphics);
    splash.addChild(lot);

    auto bay = std::make_shared<Shape>();
    bay->name = "bay";
    splash.addChild(bay);

    auto car = ArtLibrary::create("GridCar");
    car->name = "car";
    car->gotoAndStop(1);   // car 1, red
    splash.addChild(car);

    // The handler replaces the y given here: the title rises from 200 to 160, the tag line from
    // 320 to 300.
    auto title = ScreenDrawing::text("titleTxt", "ZEMBRA", 96, ScreenPalette::VALUE, CX, 170, 600);
    splash.addChild(title);
    auto tag = ScreenDrawing::text("tagTxt", "Draw the way. Park them all.", 30, ScreenPalette::ACCENT, CX, 300, 600);
    splash.addChild(tag);

    splash.setFrameHandler([bay, car, title, tag](Clip&, int frame) {
        const double t = progress(frame, DRIVE_START, DRIVE_END);
        const Point at = bezier(t);
        car->x = at.x;
        car->y = at.y;
        car->rotation = heading(t);
        // The bay lights as the car comes to rest, then settles to a steady glow.
        const double lit = frame < DRIVE_END - 10 ? 0 : progress(frame, DRIVE_END - 10, DRIVE_END + 20);
        // Up to frame 160 the bay is dark, frame 175 gives 0.75, and from 190 on it stays at 1.
        drawBay(bay->graphics, lit);
        const double rise = progress(frame, TITLE_START, TITLE_END);
        title->alpha = rise;
        title->y = 200 - 40 * rise;
        const double tagRise = progress(frame, TAG_START, TAG_END);
        tag->alpha = tagRise;
        tag->y = 320 - 20 * tagRise;
    });
}

}  // namespace zembra
