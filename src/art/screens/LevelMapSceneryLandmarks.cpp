// The landmarks of the level map: the two pit stops where a car of the next colour waits, the
// mountain with the tunnel that carries the road from level 74 to 75, the start line by level 1
// and the finish past level 140. Each is its own cached container above the tiles.
#include <memory>
#include <string>
#include <vector>

#include "art/screens/LevelMapPalette.h"
#include "art/screens/LevelMapRoad.h"
#include "art/screens/LevelMapScenery.h"
#include "art/screens/ScreenDrawing.h"
#include "runtime/display/Shape.h"

namespace zembra {

namespace {

using P = LevelMapPalette;
// The same half widths as on the tiles, so the road at the tunnel lines up with the road on the
// ground.
constexpr double KERB = LevelMapScenery::KERB_HALF;
constexpr double ASPHALT = LevelMapScenery::ASPHALT_HALF;

// Runs along the foot from left to right, then back along the ridge. The foot is raised to -2168
// between x = 380 and 470 to leave room for the road, which enters at x = 423.
const std::vector<Point> MOUNTAIN = {{-580, -2118}, {350, -2118}, {380, -2168}, {470, -2168}, {580, -2130},
                                     {580, -2395}, {470, -2410}, {380, -2408}, {330, -2425}, {220, -2482},
                                     {100, -2412}, {-30, -2492}, {-150, -2422}, {-280, -2500}, {-400, -2402},
                                     {-500, -2470}, {-580, -2385}};

// Gives each landmark the same start: a name to find it by and a bitmap cache of its own.
std::shared_ptr<Container> landmark(const std::string& name) {
    auto c = std::make_shared<Container>();
    c->name = name;
    c->cacheAsBitmap = true;
    return c;
}

// The shape joins the container at once, so shapes stack in the order they are asked for. Callers
// keep only a reference to its graphics and rely on the container to hold the shape.
std::shared_ptr<Shape> shape(Container& into, const std::string& name) {
    auto s = std::make_shared<Shape>();
    s->name = name;
    into.addChild(s);
    return s;
}

// Squares are dark where row plus column is even, so the top left one is dark. It turns the line
// off and leaves it off, so a caller that wants an outline afterwards must set it again.
void chequer(Graphics& g, double x, double y, double w, double h, int columns, int rows) {
    const double cw = w / columns, ch = h / rows;
    g.noLine();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            g.beginFill((r + c) % 2 == 0 ? P::CHEQUER_DARK : P::CHEQUER_LIGHT);
            g.drawRect(x + c * cw, y + r * ch, cw, ch);
            g.endFill();
        }
    }
}

void tyreStack(Graphics& g, double x, double y) {
    g.lineStyle(2, 0x000000, 0.4);
    g.beginFill(P::TYRE);
    g.drawCircle(x, y, 9);
    g.endFill();
    g.noLine();
    g.beginFill(0x4A4F57);
    g.drawCircle(x, y, 4);
    g.endFill();
}

// A pit lane between two levels, with its garage on the far side.
std::shared_ptr<Container> pitStop(const std::string& name, const Rect& lane, const Rect& garage, const std::string& label) {
    auto c = landmark(name);
    Graphics& g = shape(*c, "lane")->graphics;
    g.noLine();
    g.beginFill(P::KERB);
    // The 5 units around the lane match the kerb beside the road, 19 less 14.
    g.drawRoundRect(lane.x - 5, lane.y - 5, lane.width + 10, lane.height + 10, 10);
    g.endFill();
    g.beginFill(P::ASPHALT);
    g.drawRoundRect(lane.x, lane.y, lane.width, lane.height, 6);
    g.endFill();
    // The pit wall's painted stripe along the garage side.
    for (double x = lane.x + 6; x + 12 <= lane.right() - 6; x += 24) {
        // Marks start 6 in and repeat every 24 units, so the whole part of the division is the
        // mark's number: 6 / 24 gives 0 and red, 30 / 24 gives 1 and white, 54 / 24 gives 2 and
        // red again.
        g.beginFill(x == lane.x + 6 || static_cast<int>((x - lane.x) / 24) % 2 == 0 ? 0xE0483C : 0xFFFFFF);
        g.drawRect(x, lane.y + 2, 12, 4);
        g.endFill();
    }
    Graphics& b = shape(*c, "garage")->graphics;
    b.lineStyle(2, P::GARAGE_DARK);
    b.beginFill(P::GARAGE);
    b.drawRect(garage.x, garage.y, garage.width, garage.height);
    b.endFill();
    b.noLine();
    const int bays = 3;
    // Three bays with a half-bay gap before, between and after make 5 bay widths. A garage 170
    // wide gets bays of 34, starting 17, 68 and 119 from its left, with 17 left over at the right.
    const double bayW = garage.width / (bays * 1.5 + 0.5);
    for (int i = 0; i < bays; ++i) {
        b.beginFill(P::GARAGE_DARK);
        b.drawRect(garage.x + bayW * (0.5 + i * 1.5), garage.bottom() - garage.height * 0.45, bayW, garage.height * 0.45);
        b.endFill();
    }
    // The count is cut to a whole number and the squares stretch to fit: 170 / 8 gives 21 squares
    // of about 8.1 units.
    chequer(b, garage.x, garage.y, garage.width, 8, static_cast<int>(garage.width / 8), 1);
    tyreStack(b, garage.x - 16, garage.bottom() - 10);
    tyreStack(b, garage.right() + 16, garage.bottom() - 10);
    c->addChild(ScreenDrawing::text("sign", label, 15, P::CHEQUER_LIGHT, garage.x + garage.width / 2,
                                    garage.y + 10, garage.width));
    return c;
}

// Order matters here: the road stubs go first, the rock covers their inner ends, and the arches
// are drawn last over the joins.
std::shared_ptr<Container> mountain() {
    auto c = landmark("mountain");
    Graphics& g = shape(*c, "rock")->graphics;
    // The road up to each mouth of the tunnel.
    g.noLine();
    for (const auto& [half, colour] : {std::pair{KERB, P::KERB}, std::pair{ASPHALT, P::ASPHALT}}) {
        g.beginFill(colour);
        // The stub runs from -2175 to -2128, and the rock's foot at this x is -2168, so its top 7
        // units are hidden under the mountain. The upper stub reaches under the ridge in the same
        // way.
        g.drawRect(423 - half, -2175, 2 * half, 2175 - 2128);
        g.drawRect(423 - half, -2444, 2 * half, 2444 - 2400);
        g.endFill();
    }
    g.noLine();
    g.beginFill(P::MOUNTAIN);
    g.moveTo(MOUNTAIN[0].x, MOUNTAIN[0].y);
    for (std::size_t i = 1; i < MOUNTAIN.size(); ++i) g.lineTo(MOUNTAIN[i].x, MOUNTAIN[i].y);
    g.lineTo(MOUNTAIN[0].x, MOUNTAIN[0].y);
    g.endFill();
    // Ridges running down from the peaks, shaded on one side and lit on the other.
    g.noLine();
    // These repeat four of the ridge points in MOUNTAIN; a peak moved there must be moved here
    // too, or its shading comes loose from the outline.
    const Point peaks[] = {{220, -2482}, {-30, -2492}, {-280, -2500}, {-500, -2470}};
    for (const Point& peak : peaks) {
        g.beginFill(P::MOUNTAIN_SHADE);
        g.moveTo(peak.x, peak.y + 4);
        // The shaded side ends at most 320 below the peak, which stays above the foot at -2118:
        // the lowest, from -2470, reaches -2150.
        g.lineTo(peak.x + 70, peak.y + 330 - 40);
        g.lineTo(peak.x + 10, peak.y + 330 - 10);
        g.lineTo(peak.x, peak.y + 4);
        g.endFill();
        g.beginFill(P::MOUNTAIN_LIGHT);
        g.moveTo(peak.x - 2, peak.y + 8);
        g.lineTo(peak.x - 50, peak.y + 220);
        g.lineTo(peak.x - 20, peak.y + 200);
        g.lineTo(peak.x - 2, peak.y + 8);
        g.endFill();
    }
    // The two mouths of the tunnel, in stone arches.
    for (const double y : {-2190.0, -2418.0}) {
        g.lineStyle(5, P::ROCK_DARK);
        g.beginFill(0x1E1A16);
        // Each mouth is 48 wide, centred on the road at x = 423, and straddles the rock's edge:
        // the lower spans -2190 to -2164 across the foot at -2168.
        g.drawRoundRect(423 - 24, y, 48, 26, 12);
        g.endFill();
    }
    return c;
}

std::shared_ptr<Container> start() {
    auto c = landmark("start");
    // Spans just the asphalt, 14 to each side of y = -143, and lies to the right of the car
    // waiting at START.
    chequer(shape(*c, "line")->graphics, -118, -143 - ASPHALT, 10, 2 * ASPHALT, 2, 6);
    return c;
}

std::shared_ptr<Container> finish() {
    auto c = landmark("finish");
    const Point line = LevelMapRoad::FINISH_LINE;
    Graphics& g = shape(*c, "podium")->graphics;
    // Centred on the point where the finish road ends and as tall as the asphalt, so the kerbs
    // stay visible.
    chequer(g, line.x - 10, line.y - ASPHALT, 20, 2 * ASPHALT, 2, 6);
    // The winner's square beyond the line, and the cup on it.
    g.lineStyle(3, P::KERB);
    g.beginFill(P::ASPHALT);
    g.drawRoundRect(-300, -4470, 232, 132, 18);
    g.endFill();
    g.noLine();
    g.beginFill(P::GOLD_DARK);
    // Base, stem, cup and title share the centre line x = -184, and the flag poles stand 101 to
    // either side of it; move them together.
    g.drawRoundRect(-220, -4362, 72, 14, 4);
    g.drawRect(-194, -4392, 20, 32);
    g.endFill();
    g.lineStyle(3, P::GOLD_DARK);
    g.beginFill(P::GOLD);
    g.moveTo(-224, -4452);
    g.lineTo(-144, -4452);
    // Two mirrored curves, each a control point and then an end point, meet at the bottom of the
    // cup and close it back at the rim.
    g.curveTo(-142, -4392, -184, -4388);
    g.curveTo(-226, -4392, -224, -4452);
    g.endFill();
    g.noLine();
    g.beginFill(0xFFFFFF, 0.5);
    g.drawEllipse(-214, -4446, 14, 40);
    g.endFill();
    for (const double fx : {-285.0, -83.0}) {
        g.lineStyle(3, P::FLAG_POLE);
        g.moveTo(fx, -4350);
        g.lineTo(fx, -4460);
        g.noLine();
        // The flag hangs from the pole's top to its right, in squares of 12 units.
        chequer(g, fx, -4460, 36, 24, 3, 2);
    }
    c->addChild(ScreenDrawing::text("title", "FINISH", 28, P::CHEQUER_DARK, -184, -4520, 220));
    return c;
}

}  // namespace

// Call this after addTiles when both fill the same container, because later children lie on top
// and the tiles would otherwise cover the landmarks.
void LevelMapScenery::addLandmarks(Container& into) {
    // Each lane is centred on its waiting car: y from -1312 to -1266 has its middle at -1289, the
    // height of PIT_STOP_1. Move a lane, its garage and the car's point together, along with the
    // area kept clear of scenery.
    into.addChild(pitStop("pitStop1", {140, -1312, 270, 46}, {190, -1388, 170, 64}, "PIT"));
    into.addChild(pitStop("pitStop2", {-356, -2851, 371, 46}, {-300, -2915, 250, 56}, "PIT"));
    into.addChild(mountain());
    into.addChild(start());
    into.addChild(finish());
}

}  // namespace zembra
