// The tessellator's geometry, checked by what a rasteriser would see: the ink (alpha times
// feather coverage) at chosen points, interpolated over the triangles that contain them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/sdl/Tessellator.h"
#include "runtime/display/Graphics.h"

namespace zembra {
namespace {

struct Ink {
    double max = 0;   // strongest single triangle: what an opaque shape shows
    double sum = 0;   // all triangles together: above 1 means a translucent shape blends twice
};

Ink inkAt(const Mesh& mesh, double x, double y) {
    Ink ink;
    for (const MeshBatch& b : mesh.batches) {
        for (std::size_t i = 0; i + 2 < b.indices.size(); i += 3) {
            const MeshVertex& p = b.vertices[static_cast<std::size_t>(b.indices[i])];
            const MeshVertex& q = b.vertices[static_cast<std::size_t>(b.indices[i + 1])];
            const MeshVertex& r = b.vertices[static_cast<std::size_t>(b.indices[i + 2])];
            const double det = (q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y);
            if (std::abs(det) < 1e-12) continue;
            const double u = ((x - p.x) * (r.y - p.y) - (r.x - p.x) * (y - p.y)) / det;
            const double v = ((q.x - p.x) * (y - p.y) - (x - p.x) * (q.y - p.y)) / det;
            const double w = 1 - u - v;
            if (u < -1e-9 || v < -1e-9 || w < -1e-9) continue;
            // The renderer's ramp clamps the interpolated coverage, as here.
            const double alpha = (w * p.a + u * q.a + v * r.a) / 255.0;
            const double cov = w * p.coverage + u * q.coverage + v * r.coverage;
            const double value = alpha * (b.kind == MeshBatch::Kind::Feather ? std::min(1.0, cov) : 1.0);
            ink.max = std::max(ink.max, value);
            // Strictly inside only, so a point on an edge two triangles share is not counted twice.
            if (u > 1e-7 && v > 1e-7 && w > 1e-7) ink.sum += value;
        }
    }
    return ink;
}

Mesh strokeMesh(const std::vector<Point>& pts, double width, double ppu, double alpha = 1.0, bool closed = false) {
    Tessellator t(ppu);
    t.stroke(pts, closed, width, {0xFF0000, alpha});
    return t.take();
}

TEST(Tessellator, TwelveUnitLineCoversItsWidthAndItsRoundCapsExtendBySix) {
    // Ink at a distance from the line's axis (mid segment) or beyond its start (on the axis and
    // at 45 degrees round the cap), at two device scales: the feather is one PIXEL wide, so at
    // 3 pixels per unit the soft edge is a third of a unit.
    struct Case { const char* where; double ppu; double x, y; double lo, hi; };
    const double d45 = std::sqrt(0.5);
    const Case cases[] = {
        {"axis", 1, 150, 100, 1, 1},
        {"inside 5.4", 1, 150, 105.4, 0.99, 1},
        {"edge 6", 1, 150, 106, 0.45, 0.55},
        {"edge -6", 1, 150, 94, 0.45, 0.55},
        {"outside 6.6", 1, 150, 106.6, 0, 0},
        // Arcs are chords within a fifth of a pixel of the circle.
        {"cap inside 5.2", 1, 94.8, 100, 0.99, 1},
        {"cap edge 6", 1, 94, 100, 0.3, 0.6},
        {"cap outside 6.6", 1, 93.4, 100, 0, 0},
        {"cap 45deg edge", 1, 100 - 6 * d45, 100 + 6 * d45, 0.3, 0.6},
        {"cap 45deg outside", 1, 100 - 6.6 * d45, 100 - 6.6 * d45, 0, 0},
        {"end cap edge", 1, 206, 100, 0.3, 0.6},
        {"ppu3 inside 5.8", 3, 150, 105.8, 0.99, 1},
        {"ppu3 edge 6", 3, 150, 106, 0.45, 0.55},
        {"ppu3 outside 6.2", 3, 150, 106.2, 0, 0},
        {"ppu3 cap outside 6.2", 3, 93.8, 100, 0, 0},
    };
    for (const Case& c : cases) {
        const Mesh mesh = strokeMesh({{100, 100}, {200, 100}}, 12, c.ppu);
        const double ink = inkAt(mesh, c.x, c.y).max;
        EXPECT_GE(ink, c.lo) << c.where;
        EXPECT_LE(ink, c.hi + 1e-9) << c.where;
    }
}

TEST(Tessellator, TurnsAreRoundOutsideAndTranslucentLinesNeverOverlapThemselves) {
    // A car path: right, down, then diagonally back (a 135 degree turn).
    const std::vector<Point> path = {{100, 100}, {160, 100}, {160, 160}, {100, 220}};
    const Mesh mesh = strokeMesh(path, 12, 1, 0.5);
    struct Case { const char* where; double x, y; double lo, hi; };
    const double d45 = std::sqrt(0.5);
    const Case cases[] = {
        {"outer corner, round at 5.2", 160 + 5.2 * d45, 100 - 5.2 * d45, 0.49, 0.51},
        {"outer corner, beyond the round", 160 + 6.6 * d45, 100 - 6.6 * d45, 0, 0},
        {"inside the inner corner", 155, 105, 0.49, 0.51},
        {"second segment soft edge", 165.9, 130, 0.25, 0.35},
        {"second segment axis", 160, 130, 0.49, 0.51},
        {"diagonal segment axis", 130, 190, 0.49, 0.51},
    };
    for (const Case& c : cases) {
        const Ink ink = inkAt(mesh, c.x, c.y);
        EXPECT_GE(ink.max, c.lo) << c.where;
        EXPECT_LE(ink.max, c.hi + 1e-9) << c.where;
    }
    // Nowhere along and around the path may two triangles add up to more than one layer.
    const double layer = std::lround(0.5 * 255) / 255.0;
    for (double x = 90; x <= 175; x += 0.7) {
        for (double y = 90; y <= 230; y += 0.73) {
            const Ink ink = inkAt(mesh, x, y);
            ASSERT_LE(ink.sum, layer + 1e-6) << "overlap at " << x << "," << y;
        }
    }
}

TEST(Tessellator, FillOfARectCoversTheRectAndFeathersItsEdgesByAPixel) {
    struct Case { const char* where; double ppu; double x, y; double lo, hi; };
    const Case cases[] = {
        {"centre", 1, 60, 45, 1, 1},
        {"near corner", 1, 10.6, 20.6, 0.99, 1},
        {"left edge", 1, 10, 45, 0.45, 0.55},
        {"bottom edge", 1, 60, 70, 0.45, 0.55},
        {"outside right", 1, 110.6, 45, 0, 0},
        {"outside corner", 1, 110.5, 70.5, 0, 0},
        {"ppu4 inside 0.2", 4, 10.2, 45, 0.99, 1},
        {"ppu4 outside 0.2", 4, 9.8, 45, 0, 0},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.beginFill(0x3366CC);
        g.drawRect(10, 20, 100, 50);
        g.endFill();
        const Mesh mesh = Tessellator::tessellate(g, c.ppu);
        const double ink = inkAt(mesh, c.x, c.y).max;
        EXPECT_GE(ink, c.lo) << c.where;
        EXPECT_LE(ink, c.hi + 1e-9) << c.where;
    }
}

TEST(Tessellator, ConcaveOutlinesAndCurvesFillExactlyTheirInside) {
    Graphics g;
    g.beginFill(0x00FF00);
    // An L: the notch at the top right must stay empty.
    g.moveTo(0, 0);
    g.lineTo(40, 0);
    g.lineTo(40, 60);
    g.lineTo(100, 60);
    g.lineTo(100, 100);
    g.lineTo(0, 100);
    g.endFill();
    // A dome: flat bottom at y=300, bulging up to y=250 (the curve's apex is halfway to its control).
    g.beginFill(0x0000FF);
    g.moveTo(200, 300);
    g.curveTo(250, 200, 300, 300);
    g.endFill();
    const Mesh mesh = Tessellator::tessellate(g, 1);
    struct Case { const char* where; double x, y; bool inked; };
    const Case cases[] = {
        {"L upright", 20, 30, true}, {"L foot", 80, 80, true}, {"L notch", 70, 30, false},
        {"L notch corner", 45, 55, false}, {"dome centre", 250, 275, true}, {"dome under apex", 250, 251, true},
        {"dome above apex", 250, 249, false}, {"dome outside shoulder", 215, 265, false},
    };
    for (const Case& c : cases) {
        const double ink = inkAt(mesh, c.x, c.y).max;
        if (c.inked) {
            EXPECT_GT(ink, 0.99) << c.where;
        } else {
            EXPECT_EQ(ink, 0) << c.where;
        }
    }
}

TEST(Tessellator, CirclesAndRoundRectsFollowTheirCurvesAtAnyScale) {
    for (double ppu : {0.5, 1.0, 4.0}) {
        Graphics g;
        g.beginFill(0xFFFFFF);
        g.drawCircle(50, 50, 30);
        g.drawRoundRect(100, 0, 80, 60, 20);
        g.endFill();
        const Mesh mesh = Tessellator::tessellate(g, ppu);
        const double slack = 0.5 / ppu + Tessellator::CURVE_TOLERANCE_PX / ppu;
        for (int k = 0; k < 32; ++k) {
            const double a = 2 * M_PI * k / 32;
            const std::string at = "ppu " + std::to_string(ppu) + " angle " + std::to_string(k);
            EXPECT_GT(inkAt(mesh, 50 + (30 - slack - 0.01) * std::cos(a), 50 + (30 - slack - 0.01) * std::sin(a)).max,
                      0.99) << "circle inside, " << at;
            EXPECT_EQ(inkAt(mesh, 50 + (30 + slack + 0.01) * std::cos(a), 50 + (30 + slack + 0.01) * std::sin(a)).max,
                      0) << "circle outside, " << at;
        }
        // The round rect's corner is cut: its very corner point is empty, its straight sides full.
        EXPECT_EQ(inkAt(mesh, 100.5, 0.5).max, 0) << "round rect corner at ppu " << ppu;
        EXPECT_GT(inkAt(mesh, 140, 0.5 + slack).max, 0.99) << "round rect top at ppu " << ppu;
        // Finer scales need more chords; the count grows with the pixel radius.
        EXPECT_GE(Tessellator(ppu * 4).arcSegments(30, 2 * M_PI), Tessellator(ppu).arcSegments(30, 2 * M_PI));
    }
}

TEST(Tessellator, FlattenedCurvesStayWithinTolerance) {
    const Point a{0, 0}, c{100, 200}, b{200, 0};
    for (double tol : {0.05, 0.25, 2.0}) {
        std::vector<Point> pts;
        Tessellator::flattenCurve(a, c, b, tol, pts);
        ASSERT_FALSE(pts.empty());
        EXPECT_EQ(pts.back(), b);
        Point prev = a;
        double prevT = 0;
        for (const Point& p : pts) {
            // Each chord's midpoint against the curve at the midpoint parameter (x is linear in t here).
            const double t1 = p.x / 200, tm = (prevT + t1) / 2;
            const double curveY = 2 * (1 - tm) * tm * 200;
            EXPECT_LE(std::abs((prev.y + p.y) / 2 - curveY), tol + 1e-9) << "tolerance " << tol;
            prev = p;
            prevT = t1;
        }
    }
}

TEST(Tessellator, NoTwoTrianglesInARowShareTwoVertices) {
    // SDL's software renderer turns such a pair into an axis-aligned rectangle fill or copy; it
    // guesses wrong for many pairs and stretches the feather ramp along the edge for all.
    Graphics g;
    g.lineStyle(12, 0xFF8800);
    g.moveTo(10, 10);
    g.lineTo(300, 10);
    g.lineTo(300, 200);
    g.lineTo(10, 200);
    g.beginFill(0x112233);
    g.drawRect(0, 0, 640, 960);
    g.drawRoundRect(20, 20, 200, 100, 16);
    g.endFill();
    const Mesh mesh = Tessellator::tessellate(g, 1.5);
    std::size_t pairs[2] = {0, 0};
    for (const MeshBatch& b : mesh.batches) {
        const int kind = b.kind == MeshBatch::Kind::Feather ? 1 : 0;
        for (std::size_t i = 3; i + 2 < b.indices.size(); i += 3) {
            const std::set<int> prev{b.indices[i - 3], b.indices[i - 2], b.indices[i - 1]};
            int shared = 0;
            for (std::size_t k = i; k < i + 3; ++k) shared += static_cast<int>(prev.count(b.indices[k]));
            ASSERT_LT(shared, 2) << (kind ? "feather" : "solid") << " triangles " << i / 3 - 1 << " and " << i / 3;
            ++pairs[kind];
        }
    }
    EXPECT_GT(pairs[0], 10u);
    EXPECT_GT(pairs[1], 10u);
}

TEST(Tessellator, StrokesDrawnInsideAFillGoOnTopAndBadInputDrawsNothingOrADot) {
    Graphics g;
    g.beginFill(0x0000FF);
    g.lineStyle(4, 0xFFFFFF);
    g.drawRect(0, 0, 50, 50);
    g.endFill();
    const Mesh mesh = Tessellator::tessellate(g, 1);
    ASSERT_GE(mesh.batches.size(), 2u);
    EXPECT_EQ(mesh.batches.front().vertices.front().b, 0xFF) << "the blue fill comes first";
    EXPECT_EQ(mesh.batches.back().vertices.front().r, 0xFF) << "the white outline last";

    struct Case { const char* what; std::vector<Point> pts; double width; bool inked; };
    const double nan = std::nan("");
    const Case cases[] = {
        {"no points", {}, 12, false},
        {"zero width", {{0, 0}, {10, 0}}, 0, false},
        {"negative width", {{0, 0}, {10, 0}}, -3, false},
        {"nan width", {{0, 0}, {10, 0}}, nan, false},
        {"nan points only", {{nan, 0}, {1, nan}}, 12, false},
        {"one point is a dot", {{5, 5}}, 12, true},
        {"repeated point is a dot", {{5, 5}, {5, 5}, {5, 5}}, 12, true},
        {"nan among good points", {{0, 5}, {nan, nan}, {10, 5}}, 12, true},
    };
    for (const Case& c : cases) {
        const Mesh m = strokeMesh(c.pts, c.width, 1);
        EXPECT_EQ(!m.empty(), c.inked) << c.what;
        if (c.inked) {
            EXPECT_GT(inkAt(m, 5, 5).max, 0.99) << c.what;
        }
    }
    // A hairline thinner than a pixel keeps its ink but fades instead of vanishing.
    const Mesh hair = strokeMesh({{0, 0}, {100, 0}}, 0.25, 1);
    EXPECT_GT(inkAt(hair, 50, 0).max, 0.1);
    EXPECT_LT(inkAt(hair, 50, 0).max, 0.3);
}

}  // namespace
}  // namespace zembra
