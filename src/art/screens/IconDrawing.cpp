/*
 * Draws single-colour icons round the origin as fills and strokes, with each measure a fraction of
 * `size`, so one routine serves every button size. Most methods work with s, half the size, and
 * keep their points within about -s..s, with y growing downward. They neither clear the Graphics
 * nor position anything, which is left to the caller. Those that stroke turn the line off after
 * their last stroke, so that a shape drawn next gets no unwanted outline.
 */
#include "art/screens/IconDrawing.h"

#include <cmath>
#include <numbers>

#include "art/screens/ScreenDrawing.h"

namespace zembra {

namespace {

constexpr double PI = std::numbers::pi;

// Approximates an arc with straight pieces, so steps must be at least 1. Angles grow clockwise on
// screen because y points down: from -PI / 4 to PI / 4 in 8 steps is a bulge to the right in turns
// of 11.25 degrees. It starts with a moveTo, so it does not join an earlier line, and leaves the
// pen at its end.
void arc(Graphics& g, double cx, double cy, double r, double from, double to, int steps = 14) {
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        if (i == 0) {
            g.moveTo(cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            g.lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
}

}  // namespace

void IconDrawing::speaker(Graphics& g, double size, std::uint32_t colour, bool muted) {
    const double s = size / 2;
    g.noLine();
    g.beginFill(colour);
    g.moveTo(-s * 0.9, -s * 0.32);
    g.lineTo(-s * 0.45, -s * 0.32);
    g.lineTo(s * 0.05, -s * 0.8);
    g.lineTo(s * 0.05, s * 0.8);
    g.lineTo(-s * 0.45, s * 0.32);
    g.lineTo(-s * 0.9, s * 0.32);
    g.lineTo(-s * 0.9, -s * 0.32);
    g.endFill();
    g.lineStyle(size * 0.09, colour);
    // The cross and the sound waves take the same space to the right of the horn. Both waves are
    // centred on the horn's mouth at 0.05 s, so they spread out from it.
    if (muted) {
        g.moveTo(s * 0.35, -s * 0.35);
        g.lineTo(s * 0.95, s * 0.35);
        g.moveTo(s * 0.95, -s * 0.35);
        g.lineTo(s * 0.35, s * 0.35);
    } else {
        arc(g, s * 0.05, 0, s * 0.45, -PI / 4, PI / 4, 8);
        arc(g, s * 0.05, 0, s * 0.85, -PI / 4, PI / 4, 10);
    }
    g.noLine();
}

void IconDrawing::facebook(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    // Made of strokes only: the stem runs up and bends right at the top in one go, then moveTo
    // lifts the pen for the crossbar.
    g.lineStyle(size * 0.16, colour);
    g.moveTo(-s * 0.05, s * 0.95);
    g.lineTo(-s * 0.05, -s * 0.35);
    g.curveTo(-s * 0.05, -s * 0.85, s * 0.45, -s * 0.85);
    g.moveTo(-s * 0.5, -s * 0.05);
    g.lineTo(s * 0.4, -s * 0.05);
    g.noLine();
}

void IconDrawing::bird(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    g.noLine();
    g.beginFill(colour);
    g.moveTo(-s * 0.95, -s * 0.45);
    // In curveTo the first pair is the control point and the second is where the curve ends. Each
    // piece starts where the last one ended, and the final curve returns to the first point to
    // close the fill.
    g.curveTo(-s * 0.55, s * 0.1, s * 0.05, s * 0.05);
    g.curveTo(-s * 0.35, s * 0.55, -s * 0.85, s * 0.55);
    g.curveTo(s * 0.1, s * 0.95, s * 0.6, s * 0.2);
    g.curveTo(s * 0.8, -s * 0.1, s * 0.75, -s * 0.45);
    g.lineTo(s * 0.95, -s * 0.7);
    g.lineTo(s * 0.6, -s * 0.62);
    g.curveTo(s * 0.2, -s * 0.95, -s * 0.05, -s * 0.5);
    g.curveTo(-s * 0.5, -s * 0.5, -s * 0.95, -s * 0.45);
    g.endFill();
}

void IconDrawing::tiles(Graphics& g, double size, std::uint32_t colour) {
    // Two tiles and the gap make 0.92 of the size. At size 100 the tiles are 42 wide and start at
    // -46 and 4, which centres the block; i % 2 picks the column and i / 2 the row.
    const double t = size * 0.42, gap = size * 0.08;
    g.noLine();
    g.beginFill(colour);
    for (int i = 0; i < 4; ++i) {
        const double x = (i % 2 == 0) ? -t - gap / 2 : gap / 2;
        const double y = (i / 2 == 0) ? -t - gap / 2 : gap / 2;
        g.drawRoundRect(x, y, t, t, t * 0.25);
    }
    g.endFill();
}

void IconDrawing::trophy(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    g.noLine();
    g.beginFill(colour);
    g.moveTo(-s * 0.6, -s * 0.85);
    g.lineTo(s * 0.6, -s * 0.85);
    g.curveTo(s * 0.6, s * 0.15, 0, s * 0.2);
    g.curveTo(-s * 0.6, s * 0.15, -s * 0.6, -s * 0.85);
    g.endFill();
    // The stem starts at 0.15 s, a little above the cup's lowest point at 0.2 s, so no seam shows.
    // A separate fill keeps that overlap out of the cup's outline.
    g.beginFill(colour);
    g.drawRect(-s * 0.12, s * 0.15, s * 0.24, s * 0.45);
    g.drawRoundRect(-s * 0.5, s * 0.6, s * 1.0, s * 0.3, s * 0.08);
    g.endFill();
    g.lineStyle(size * 0.08, colour);
    // The left handle goes through PI and so bulges left; the right one goes through 0 and bulges
    // right. Both are centred on the cup's sides.
    arc(g, -s * 0.6, -s * 0.45, s * 0.3, PI / 2, 3 * PI / 2, 8);
    arc(g, s * 0.6, -s * 0.45, s * 0.3, -PI / 2, PI / 2, 8);
    g.noLine();
}

void IconDrawing::house(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    g.noLine();
    g.beginFill(colour);
    g.moveTo(0, -s * 0.9);
    g.lineTo(s * 0.95, -s * 0.05);
    g.lineTo(-s * 0.95, -s * 0.05);
    g.lineTo(0, -s * 0.9);
    g.endFill();
    g.beginFill(colour);
    // The walls start at -0.1 s, slightly above the roof's lower edge at -0.05 s, so the two fills
    // meet without a gap.
    g.drawRect(-s * 0.65, -s * 0.1, s * 1.3, s * 0.95);
    g.endFill();
}

void IconDrawing::road(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    g.lineStyle(size * 0.14, colour);
    g.moveTo(-s * 0.8, s * 0.9);
    g.curveTo(-s * 0.9, s * 0.2, 0, s * 0.15);
    g.curveTo(s * 0.8, s * 0.1, s * 0.3, -s * 0.45);
    g.moveTo(s * 0.3, -s * 0.45);
    // The winding stroke ends at the foot of this upright, and the filled triangle below hangs
    // from its top like a pennant.
    g.lineTo(s * 0.3, -s * 0.95);
    g.noLine();
    g.beginFill(colour);
    g.moveTo(s * 0.3, -s * 0.95);
    g.lineTo(s * 0.95, -s * 0.78);
    g.lineTo(s * 0.3, -s * 0.6);
    g.lineTo(s * 0.3, -s * 0.95);
    g.endFill();
}

void IconDrawing::question(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    g.lineStyle(size * 0.15, colour);
    arc(g, 0, -s * 0.35, s * 0.45, -PI, PI * 0.35, 12);
    // Carries on from where arc() left the pen, at the lower right of the hook, so there must be
    // no moveTo between them.
    g.lineTo(0, s * 0.3);
    g.noLine();
    g.beginFill(colour);
    g.drawCircle(0, s * 0.8, size * 0.09);
    g.endFill();
}

void IconDrawing::play(Graphics& g, double size, std::uint32_t colour) {
    g.noLine();
    g.beginFill(colour);
    ScreenDrawing::drawArrow(g, size * 0.05, 0, size * 0.9, 1);
    g.endFill();
}

void IconDrawing::replay(Graphics& g, double size, std::uint32_t colour) {
    const double r = size * 0.36;
    g.lineStyle(size * 0.13, colour);
    // Three quarters of a circle, clockwise from the top to the left, leaving the upper left open.
    // The arrowhead sits on the starting end at the top.
    arc(g, 0, 0, r, -PI / 2, PI, 12);
    g.noLine();
    g.beginFill(colour);
    // At size 100, r is 36 and the head spans y -56 to -16, so this icon reaches slightly above
    // half its size.
    g.moveTo(-size * 0.05, -r - size * 0.2);
    g.lineTo(size * 0.25, -r);
    g.lineTo(-size * 0.05, -r + size * 0.2);
    g.lineTo(-size * 0.05, -r - size * 0.2);
    g.endFill();
}

void IconDrawing::star(Graphics& g, double size, std::uint32_t colour) {
    g.noLine();
    g.beginFill(colour);
    ScreenDrawing::drawStar(g, 0, size * 0.04, size * 0.5, size * 0.22);
    g.endFill();
}

void IconDrawing::valetCap(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    g.noLine();
    g.beginFill(colour);
    g.moveTo(-s * 0.75, s * 0.1);
    g.curveTo(-s * 0.75, -s * 0.8, 0, -s * 0.8);
    g.curveTo(s * 0.75, -s * 0.8, s * 0.75, s * 0.1);
    g.lineTo(-s * 0.75, s * 0.1);
    g.endFill();
    g.beginFill(colour);
    // The peak begins at 0.2 s while the crown ends at 0.1 s; the open strip between them
    // separates the two parts in a single colour.
    g.moveTo(-s * 0.95, s * 0.2);
    g.lineTo(s * 0.95, s * 0.2);
    g.curveTo(s * 0.6, s * 0.65, 0, s * 0.6);
    g.curveTo(-s * 0.6, s * 0.65, -s * 0.95, s * 0.2);
    g.endFill();
}

void IconDrawing::bag(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    g.noLine();
    g.beginFill(colour);
    g.drawRoundRect(-s * 0.8, -s * 0.35, s * 1.6, s * 1.3, s * 0.2);
    g.endFill();
    g.lineStyle(size * 0.1, colour);
    // The upper half of a circle centred on the bag's top edge, so both ends of the handle land on
    // that edge.
    arc(g, 0, -s * 0.35, s * 0.42, -PI, 0, 10);
    g.noLine();
}

void IconDrawing::cross(Graphics& g, double size, std::uint32_t colour) {
    // 0.4 of the size instead of the usual half, which leaves room for the stroke's half width of
    // 0.08.
    const double s = size * 0.4;
    g.lineStyle(size * 0.16, colour);
    g.moveTo(-s, -s);
    g.lineTo(s, s);
    g.moveTo(s, -s);
    g.lineTo(-s, s);
    g.noLine();
}

void IconDrawing::back(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    g.lineStyle(size * 0.15, colour);
    g.moveTo(s * 0.8, 0);
    // Stops inside the arrowhead, which covers -0.9 s to -0.25 s, so the end of the shaft is
    // hidden.
    g.lineTo(-s * 0.45, 0);
    g.noLine();
    g.beginFill(colour);
    g.moveTo(-s * 0.9, 0);
    g.lineTo(-s * 0.25, -s * 0.6);
    g.lineTo(-s * 0.25, s * 0.6);
    g.lineTo(-s * 0.9, 0);
    g.endFill();
}

void IconDrawing::gear(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    constexpr int TEETH = 8;
    g.noLine();
    g.beginFill(colour);
    // Teeth and rim in one outline: each tooth is a short flat step outward.
    for (int i = 0; i <= TEETH * 4; ++i) {
        const double a = 2 * PI * i / (TEETH * 4);
        // Four steps make one tooth: two corners on the outer radius, then two on the inner. With
        // 32 steps of 11.25 degrees, i = 32 is on the inner radius again and closes the outline at
        // its start.
        const double r = (i % 4 == 1 || i % 4 == 2) ? s * 0.95 : s * 0.7;
        if (i == 0) {
            g.moveTo(r * std::cos(a), r * std::sin(a));
        } else {
            g.lineTo(r * std::cos(a), r * std::sin(a));
        }
    }
    g.endFill();
    // The hub is a dark, half-transparent disc painted over the gear, not a hole, so it shows as a
    // darker tone of whatever colour was given.
    g.beginFill(0x000000, 0.55);
    g.drawCircle(0, 0, s * 0.3);
    g.endFill();
}

void IconDrawing::player(Graphics& g, double size, std::uint32_t colour) {
    const double s = size / 2;
    g.noLine();
    g.beginFill(colour);
    g.drawCircle(0, -s * 0.38, s * 0.38);
    g.endFill();
    g.beginFill(colour);
    g.moveTo(-s * 0.8, s * 0.85);
    // The shoulders peak at 0.08 s and the head's circle ends at 0, so a thin gap keeps them
    // apart.
    g.curveTo(-s * 0.8, s * 0.08, 0, s * 0.08);
    g.curveTo(s * 0.8, s * 0.08, s * 0.8, s * 0.85);
    g.lineTo(-s * 0.8, s * 0.85);
    g.endFill();
}

}  // namespace zembra
