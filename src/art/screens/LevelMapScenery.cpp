/*
 * Paints the map's landscape as a grid of cached tiles, each with a ground shape (country colours,
 * sky gradient, road) and a scenery shape above it. The ground is computed in map coordinates and
 * cut to the tile, so neighbouring tiles agree where they overlap. Scenery is scattered at random
 * from a seed made of the tile's index, and a piece is kept only if it clears the borders, road,
 * buttons and landmarks. The three border polylines serve both the painting and the choice of
 * scenery, so moving one changes both together.
 */
#include "art/screens/LevelMapScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "art/screens/LevelMapPalette.h"
#include "art/screens/LevelMapRoad.h"
#include "runtime/display/Shape.h"

namespace zembra {

namespace {

using P = LevelMapPalette;
// Half widths, measured from the road's centre line: they widen the drawn boxes, and this one also
// keeps scenery off the kerb.
constexpr double KERB = LevelMapScenery::KERB_HALF;
constexpr double ASPHALT = LevelMapScenery::ASPHALT_HALF;
using Poly = std::vector<Point>;

// The borders between the countries, left to right.
const Poly TOWN_TO_DESERT = {{-580, -1080}, {-500, -1094}, {-400, -1084}, {-300, -1097}, {-200, -1085},
                              {-100, -1096}, {0, -1084}, {60, -1092}, {110, -1130}, {130, -1215},
                              {230, -1224}, {330, -1210}, {450, -1226}, {580, -1212}};
// In each border x must rise from point to point, since borderY takes the first segment whose
// right end reaches x. The ends sit on the map's left and right edges, so that the bands fill its
// full width.
const Poly DESERT_TO_SNOW = {{-580, -2900}, {-480, -2918}, {-380, -2904}, {-300, -2918}, {-150, -2902},
                             {0, -2895}, {150, -2914}, {300, -2912}, {420, -2896}, {580, -2910}};
const Poly SNOW_TO_SKY = {{-580, -4700}, {-470, -4860}, {-360, -4690}, {-220, -4930}, {-60, -4700},
                          {80, -4820}, {230, -4660}, {380, -4900}, {580, -4680}};

// Where no scenery goes: the landmarks' ground.
const std::array<Rect, 5> LANDMARK_AREAS = {
    Rect{130, -1395, 290, 145},     // first pit stop
    Rect{-370, -2915, 400, 125},    // second pit stop
    Rect{-580, -2490, 1160, 390},   // the mountain
    Rect{-320, -4530, 340, 200},    // the finish
    Rect{-205, -170, 150, 55},      // the start
};

// A small fixed random sequence (xorshift), so the scenery is the same on every visit.
class Dice {
public:
    // Xorshift never leaves a state of zero, so the lowest bit is forced on. Seeds 4 and 5
    // therefore give the same sequence.
    explicit Dice(std::uint32_t seed) : state_(seed | 1U) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Keeps the low 24 bits and divides by 2 to the 24th, which gives a value from 0 up to but
        // not including 1.
        return (state_ & 0xFFFFFF) / double(0x1000000);
    }
    double between(double a, double b) { return a + (b - a) * next(); }
    // Gives 0 to n - 1 for n of at least 1: a roll of 0.5 makes below(3) return 1.
    int below(int n) { return std::min(n - 1, static_cast<int>(next() * n)); }

private:
    std::uint32_t state_;
};

// Interpolates the border's height at x. For the town's border at x = -540, halfway between -580
// and -500, the result is -1087, midway between -1080 and -1094. Beyond the last point it holds
// the last height, and the tiny minimum width keeps a vertical step from dividing by zero.
double borderY(const Poly& border, double x) {
    for (std::size_t i = 1; i < border.size(); ++i) {
        const Point a = border[i - 1], b = border[i];
        if (x <= b.x) return a.y + (b.y - a.y) * ((x - a.x) / std::max(1e-9, b.x - a.x));
    }
    return border.back().y;
}

// Sutherland-Hodgman against one side of the rectangle at a time.
Poly clipToRect(const Poly& subject, const Rect& r) {
    Poly out = subject;
    // Each call replaces the polygon in out with its part on the inner side of one edge, so the
    // four calls below chain. A crossing is computed only when two neighbours lie on opposite
    // sides, which keeps the divisors in atX and atY from being zero.
    const auto clipEdge = [&out](auto inside, auto cross) {
        Poly in = std::move(out);
        // A moved-from vector has no promised contents, so it is emptied before points are added.
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            // The index wraps, so the first point's predecessor is the last one and the closing
            // edge is clipped like the others.
            const Point cur = in[i], prev = in[(i + in.size() - 1) % in.size()];
            if (inside(cur)) {
                if (!inside(prev)) out.push_back(cross(prev, cur));
                out.push_back(cur);
            } else if (inside(prev)) {
                out.push_back(cross(prev, cur));
            }
        }
    };
    const auto atX = [](double x) {
        return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    const auto atY = [](double y) {
        return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    clipEdge([&r](Point p) { return p.x >= r.left(); }, atX(r.left()));
    clipEdge([&r](Point p) { return p.x <= r.right(); }, atX(r.right()));
    clipEdge([&r](Point p) { return p.y >= r.top(); }, atY(r.top()));
    clipEdge([&r](Point p) { return p.y <= r.bottom(); }, atY(r.bottom()));
    return out;
}

// Closes the outline itself, so callers pass open ones. Fewer than three points draw nothing,
// which is how a shape clipped away entirely drops out.
void fillPoly(Graphics& g, const Poly& poly, std::uint32_t colour) {
    if (poly.size() < 3) return;
    g.beginFill(colour);
    g.moveTo(poly[0].x, poly[0].y);
    for (std::size_t i = 1; i < poly.size(); ++i) g.lineTo(poly[i].x, poly[i].y);
    g.lineTo(poly[0].x, poly[0].y);
    g.endFill();
}

// The band between two borders (or a map edge) as one polygon.
Poly band(const Poly& lower, const Poly& upper) {
    // Both borders run left to right, so the upper one is added back to front; otherwise the
    // outline would cross itself.
    Poly out = lower;
    out.insert(out.end(), upper.rbegin(), upper.rend());
    return out;
}

void drawGround(Graphics& g, const Rect& tile) {
    const Poly bottom = {{LevelMapRoad::LEFT, LevelMapRoad::BOTTOM}, {LevelMapRoad::RIGHT, LevelMapRoad::BOTTOM}};
    const Poly top = {{LevelMapRoad::LEFT, LevelMapRoad::TOP}, {LevelMapRoad::RIGHT, LevelMapRoad::TOP}};
    g.noLine();
    // Neighbouring bands share the same border points, so no bare strip is left between two
    // countries.
    fillPoly(g, clipToRect(band(bottom, TOWN_TO_DESERT), tile), P::TOWN);
    fillPoly(g, clipToRect(band(TOWN_TO_DESERT, DESERT_TO_SNOW), tile), P::DESERT);
    fillPoly(g, clipToRect(band(DESERT_TO_SNOW, SNOW_TO_SKY), tile), P::SNOW);
    fillPoly(g, clipToRect(band(SNOW_TO_SKY, top), tile), P::SKY);
    // The high sky darkens towards the top of the map, in steps too fine to show as edges.
    constexpr double FROM = -4960, TO = -5580;
    constexpr int STEPS = 48;
    const auto channel = [](std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); };
    // The gradient starts above the highest peak of the sky's border at -4930, so it touches no
    // snow. At step 24, t is 0.5: red is 119, halfway from 143 to 95, and the step's lower edge is
    // at about -5257.
    for (int i = 1; i <= STEPS; ++i) {
        const double t = static_cast<double>(i) / STEPS;
        std::uint32_t colour = 0;
        for (const int shift : {16, 8, 0}) {
            const double v = channel(P::SKY, shift) + (channel(P::SKY_HIGH, shift) - channel(P::SKY, shift)) * t;
            // The mix stays between two byte values, so a channel cannot spill into its neighbour
            // when shifted.
            colour |= static_cast<std::uint32_t>(std::lround(v)) << shift;
        }
        // Each step runs on to the top, so the next only covers it from its own edge up.
        const double y = FROM + (TO - FROM) * (i - 1) / STEPS;
        fillPoly(g, clipToRect({{-580, y}, {580, y}, {580, TO}, {-580, TO}}, tile), colour);
    }
}

// The road's kerbs, asphalt and lane marks, cut to the tile. Rectangles, not strokes, so that a
// piece ends exactly on the tile's edge and the next tile carries on without a seam.
void drawRoadBase(Graphics& g, const Rect& tile) {
    std::vector<Poly> runs = LevelMapRoad::runs();
    // The finish and start stretches belong to no run, so they are added here to get the same
    // kerbs, asphalt and marks.
    runs.push_back({LevelMapRoad::FINISH_FROM, LevelMapRoad::FINISH_LINE});
    runs.push_back({{-185, -143}, {-70, -143}});   // the start, below level 1
    // A box that misses the tile comes out with zero width or height, which the drawing loops test
    // for before drawing.
    const auto clipped = [&tile](Rect r) {
        const double l = std::max(r.left(), tile.left()), t = std::max(r.top(), tile.top());
        const double rr = std::min(r.right(), tile.right()), b = std::min(r.bottom(), tile.bottom());
        return Rect{l, t, std::max(0.0, rr - l), std::max(0.0, b - t)};
    };
    // Grows the segment by half on all sides, so two boxes meeting at a right angle fill the
    // corner. This holds only for horizontal or vertical segments: a slanting one would fill its
    // whole bounding box.
    const auto segmentBox = [](Point a, Point b, double half) {
        return Rect{std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::abs(b.x - a.x) + 2 * half,
                    std::abs(b.y - a.y) + 2 * half};
    };
    g.noLine();
    // All kerbs go down before any asphalt. Segment by segment, the kerb of one stretch would be
    // painted across the asphalt of the stretch before it at each join.
    for (const auto& [half, colour] : {std::pair{KERB, P::KERB}, std::pair{ASPHALT, P::ASPHALT}}) {
        g.beginFill(colour);
        for (const Poly& run : runs) {
            for (std::size_t i = 1; i < run.size(); ++i) {
                const Rect r = clipped(segmentBox(run[i - 1], run[i], half));
                if (r.width > 0 && r.height > 0) g.drawRect(r.x, r.y, r.width, r.height);
            }
        }
        g.endFill();
    }
    // The lane marks, with a gap every fourth mark for an arrow the way the levels go, so a
    // stretch seen alone after a pan still tells which way the road leads on.
    g.beginFill(P::LANE_MARK);
    for (const Poly& run : runs) {
        for (std::size_t i = 1; i < run.size(); ++i) {
            const Point a = run[i - 1], b = run[i];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
            int mark = 0;
            // On the 176 units from level 1 to level 2 the marks start at 22, 48, 100 and 126; the
            // one at 74 is left out for the arrow, and 152 would end too close to the segment's
            // end.
            for (double s = 22; s + 10 < len - 18; s += 26) {
                if (mark++ % 4 == 2) continue;
                const Point p{a.x + ux * s, a.y + uy * s};
                // The box needs its smaller corner, whichever way the road heads: a mark going
                // left from x = 100 starts at 90.
                const Rect r = clipped(ux != 0 ? Rect{std::min(p.x, p.x + ux * 10), p.y - 1.5, 10, 3}
                                               : Rect{p.x - 1.5, std::min(p.y, p.y + uy * 10), 3, 10});
                if (r.width > 0 && r.height > 0) g.drawRect(r.x, r.y, r.width, r.height);
            }
        }
    }
    g.endFill();
    for (const Poly& run : runs) {
        // The first arrow is centred in the skipped mark: 22 + 52 + 5 is 79, the middle of 74 to
        // 84. Its spacing is four marks, so the two patterns stay in step; a change to the marks'
        // numbers must be made here too.
        for (const Poly& arrow : LevelMapRoad::arrowsAlong(run, 22 + 26 * 2 + 5, 26 * 4, 7)) {
            fillPoly(g, clipToRect(arrow, tile), P::LANE_MARK);
        }
    }
}

// ---- Scenery pieces, each centred on (x, y) and no wider than 2 r ----

void drawHouse(Graphics& g, double x, double y, double r, Dice& dice) {
    // With r = 20 the walls are 30 wide and reach from y - 5 to y + 17, with the roof's tip at y -
    // 20.
    const double w = r * 1.5, h = r * 1.1;
    g.lineStyle(1.5, P::ROOF_DARK);
    g.beginFill(P::WALL);
    g.drawRect(x - w / 2, y - h / 2 + r * 0.3, w, h);
    g.endFill();
    // Rolls made while drawing belong to the tile's one sequence, so adding or dropping a roll
    // here changes every later piece in that tile.
    g.beginFill(dice.next() < 0.5 ? P::ROOF : P::ROOF_DARK);
    g.moveTo(x - w / 2 - 3, y - h / 2 + r * 0.3);
    g.lineTo(x, y - r);
    g.lineTo(x + w / 2 + 3, y - h / 2 + r * 0.3);
    g.lineTo(x - w / 2 - 3, y - h / 2 + r * 0.3);
    g.endFill();
    g.noLine();
    g.beginFill(P::DOOR);
    g.drawRect(x - r * 0.15, y + r * 0.25, r * 0.3, r * 0.45);
    g.endFill();
}

void drawTree(Graphics& g, double x, double y, double r, Dice& dice) {
    g.noLine();
    g.beginFill(0x000000, 0.12);
    g.drawEllipse(x - r * 0.8, y + r * 0.45, r * 1.6, r * 0.5);
    g.endFill();
    g.beginFill(P::TRUNK);
    g.drawRect(x - r * 0.12, y, r * 0.24, r * 0.7);
    g.endFill();
    // The 3 must match the number of colours in AUTUMN. The crown is drawn after the trunk and
    // hides its top.
    const std::uint32_t leaves = P::AUTUMN[dice.below(3)];
    g.beginFill(leaves);
    g.drawCircle(x, y - r * 0.25, r * 0.7);
    g.endFill();
}

void drawCactus(Graphics& g, double x, double y, double r) {
    g.lineStyle(1.5, P::CACTUS_DARK);
    g.beginFill(P::CACTUS);
    g.drawRoundRect(x - r * 0.18, y - r, r * 0.36, r * 1.9, r * 0.18);
    g.drawRoundRect(x - r * 0.7, y - r * 0.45, r * 0.3, r * 0.7, r * 0.15);
    g.drawRoundRect(x + r * 0.4, y - r * 0.65, r * 0.3, r * 0.6, r * 0.15);
    // The two bars join the arms to the trunk, each ending level with the bottom of its arm.
    g.drawRect(x - r * 0.55, y + r * 0.05, r * 0.4, r * 0.2);
    g.drawRect(x + r * 0.15, y - r * 0.2, r * 0.3, r * 0.2);
    g.endFill();
}

void drawRock(Graphics& g, double x, double y, double r) {
    g.noLine();
    g.beginFill(P::ROCK_DARK);
    g.drawEllipse(x - r, y - r * 0.45, r * 2, r * 1.1);
    g.endFill();
    // The lighter ellipse is smaller and shifted up and left, which leaves the dark one showing as
    // shade below and to the right.
    g.beginFill(P::ROCK);
    g.drawEllipse(x - r * 0.85, y - r * 0.6, r * 1.5, r * 0.9);
    g.endFill();
}

void drawPine(Graphics& g, double x, double y, double r) {
    g.noLine();
    g.beginFill(P::TRUNK);
    g.drawRect(x - r * 0.1, y + r * 0.55, r * 0.2, r * 0.4);
    g.endFill();
    // Tiers are drawn from the top down, each wider than the last and covering the lower quarter r
    // of the one above. The lowest ends at y + 0.6 r, just over the trunk's top at y + 0.55 r.
    for (int tier = 0; tier < 3; ++tier) {
        const double top = y - r + tier * r * 0.45, half = r * (0.45 + tier * 0.18);
        g.beginFill(tier % 2 == 0 ? P::PINE : P::PINE_DARK);
        g.moveTo(x, top);
        g.lineTo(x + half, top + r * 0.7);
        g.lineTo(x - half, top + r * 0.7);
        g.lineTo(x, top);
        g.endFill();
    }
    g.beginFill(P::PEAK_SNOW);
    g.moveTo(x, y - r);
    g.lineTo(x + r * 0.2, y - r * 0.7);
    g.lineTo(x - r * 0.2, y - r * 0.7);
    g.lineTo(x, y - r);
    g.endFill();
}

void drawPond(Graphics& g, double x, double y, double r) {
    g.lineStyle(2, P::ICE_SHINE);
    g.beginFill(P::ICE);
    g.drawEllipse(x - r, y - r * 0.6, r * 2, r * 1.2);
    g.endFill();
    g.noLine();
    g.beginFill(P::ICE_SHINE, 0.8);
    g.drawEllipse(x - r * 0.5, y - r * 0.35, r * 0.6, r * 0.2);
    g.endFill();
}

void drawPatch(Graphics& g, double x, double y, double r, std::uint32_t colour) {
    g.noLine();
    g.beginFill(colour, 0.7);
    g.drawEllipse(x - r, y - r * 0.5, r * 2, r);
    g.endFill();
}

void drawCloud(Graphics& g, double x, double y, double r) {
    g.noLine();
    g.beginFill(P::CLOUD, 0.9);
    g.drawCircle(x - r * 0.45, y, r * 0.45);
    g.drawCircle(x + r * 0.1, y - r * 0.2, r * 0.55);
    g.drawCircle(x + r * 0.55, y + r * 0.05, r * 0.4);
    // The box runs between the centres of the two outer circles and ends level with their lowest
    // points, giving the cloud a flat base.
    g.drawRect(x - r * 0.45, y, r * 1.0, r * 0.45);
    g.endFill();
}

void drawScenery(Graphics& g, const Rect& tile, int tileIndex) {
    // button() scans the table on each call, so the positions are gathered once for all tiles.
    static const std::vector<Point> buttons = [] {
        std::vector<Point> all;
        for (int n = 1; n <= LevelMapRoad::LEVELS; ++n) all.push_back(LevelMapRoad::button(n));
        return all;
    }();
    // The added 1 keeps tile 0 from having a product of zero, and the index gives each tile a
    // layout of its own.
    Dice dice(0x9E3779B9U * static_cast<std::uint32_t>(tileIndex + 1));
    constexpr int TRIES = 300, WANTED = 70;
    int placed = 0;
    // Throws random positions and keeps those that pass. The cap on tries ends the loop on tiles
    // mostly taken up by road or landmarks, which then hold fewer pieces. Pieces are not tested
    // against each other, so they may overlap.
    for (int attempt = 0; attempt < TRIES && placed < WANTED; ++attempt) {
        const double r = dice.between(11, 22);
        // The margin keeps a piece within its own tile, so it is not cut at the edge and no
        // neighbour has to draw the rest. Braces fix the order of the two rolls, x before y, which
        // the repeatable layout depends on.
        const Point p{dice.between(tile.left() + r + 2, tile.right() - r - 2),
                      dice.between(tile.top() + r + 2, tile.bottom() - r - 2)};
        const int section = LevelMapScenery::sectionAt(p);
        // Scenery stays inside its own country, clear of the road, the buttons and the landmarks.
        const Poly* borders[] = {&TOWN_TO_DESERT, &DESERT_TO_SNOW, &SNOW_TO_SKY};
        bool clear = std::all_of(std::begin(borders), std::end(borders),
                                 [&](const Poly* b) { return std::abs(borderY(*b, p.x) - p.y) > r + 4; });
        // The road ends at y = -4404, well below the sky's border, so sky pieces skip the search
        // through the segments. Elsewhere 8 units stay free between the piece's circle and the
        // kerb.
        clear = clear && (section == 3 || LevelMapRoad::distanceToRoad(p) > KERB + r + 8);
        clear = clear && std::none_of(buttons.begin(), buttons.end(),
                                      [&](Point b) { return std::hypot(b.x - p.x, b.y - p.y) < 38 + r; });
        // Compares the square around the piece with each area; merely touching an edge is allowed.
        clear = clear && std::none_of(LANDMARK_AREAS.begin(), LANDMARK_AREAS.end(), [&](const Rect& a) {
                    return p.x + r > a.left() && p.x - r < a.right() && p.y + r > a.top() && p.y - r < a.bottom();
                });
        if (!clear) continue;
        ++placed;
        // One roll picks the piece by shares: in the town 0.2 for patches, 0.3 for houses and the
        // remaining half for trees.
        const double kind = dice.next();
        switch (section) {
            case 0:
                if (kind < 0.2) drawPatch(g, p.x, p.y, r, P::TOWN_PATCH);
                else if (kind < 0.5) drawHouse(g, p.x, p.y, r, dice);
                else drawTree(g, p.x, p.y, r, dice);
                break;
            case 1:
                if (kind < 0.3) drawPatch(g, p.x, p.y, r, P::DESERT_PATCH);
                else if (kind < 0.65) drawCactus(g, p.x, p.y, r);
                else drawRock(g, p.x, p.y, r);
                break;
            case 2:
                if (kind < 0.2) drawPatch(g, p.x, p.y, r, P::SNOW_PATCH);
                else if (kind < 0.35) drawPond(g, p.x, p.y, r);
                else drawPine(g, p.x, p.y, r);
                break;
            default:
                // The other sky pieces count as placed but draw nothing, so 70 placed pieces give
                // about 21 clouds.
                if (kind < 0.3) drawCloud(g, p.x, p.y, r);
                break;
        }
    }
}

}  // namespace

// y grows downwards, so the tests climb from the town and the first border lying above the point
// decides. (0, -2000) is above the town's border at -1084 but below the snow's at -2895, so it is
// in section 1. A point exactly on a border belongs to the country above.
int LevelMapScenery::sectionAt(Point p) {
    if (p.y > borderY(TOWN_TO_DESERT, p.x)) return 0;
    if (p.y > borderY(DESERT_TO_SNOW, p.x)) return 1;
    if (p.y > borderY(SNOW_TO_SKY, p.x)) return 2;
    return 3;
}

void LevelMapScenery::addTiles(Container& into) {
    const int columns = static_cast<int>(std::ceil((LevelMapRoad::RIGHT - LevelMapRoad::LEFT) / TILE_WIDTH));
    const int rows = static_cast<int>(std::ceil((LevelMapRoad::BOTTOM - LevelMapRoad::TOP) / TILE_HEIGHT));
    // Rows are counted from the bottom of the map, so row 0 holds level 1.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const double left = LevelMapRoad::LEFT + col * TILE_WIDTH;
            const double bottom = LevelMapRoad::BOTTOM - row * TILE_HEIGHT;
            // The last row stops at the map's top and may be shorter than the others.
            const double top = std::max(LevelMapRoad::TOP, bottom - TILE_HEIGHT);
            const Rect rect{left, top, TILE_WIDTH, bottom - top};
            // Tiles overlap by a unit inside the map, so their smoothed edges never show a seam.
            const double l = col > 0 ? 1 : 0, r = col + 1 < columns ? 1 : 0;
            const double t = top > LevelMapRoad::TOP ? 1 : 0, b = row > 0 ? 1 : 0;
            const Rect drawn{rect.x - l, rect.y - t, rect.width + l + r, rect.height + t + b};
            auto tile = std::make_shared<Container>();
            tile->name = "tile_" + std::to_string(row) + "_" + std::to_string(col);
            tile->cacheAsBitmap = true;
            auto ground = std::make_shared<Shape>();
            ground->name = "ground";
            drawGround(ground->graphics, drawn);
            drawRoadBase(ground->graphics, drawn);
            tile->addChild(ground);
            auto scenery = std::make_shared<Shape>();
            scenery->name = "scenery";
            // Scenery gets the plain rectangle, not the widened one: its random layout differs
            // between tiles, so unlike the ground it would not match in an overlap.
            drawScenery(scenery->graphics, rect, row * columns + col);
            tile->addChild(scenery);
            into.addChild(tile);
        }
    }
}

}  // namespace zembra
