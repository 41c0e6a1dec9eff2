/*
 * Turns recorded drawing commands into batches of coloured triangles whose vertices carry a
 * coverage value for soft edges. Commands are first flattened to point lists, then fill and stroke
 * build each list into a Prim, and commit copies that into the mesh, merging neighbours of the
 * same kind. Geometry stays in the drawing's own units, while tolerances and feather widths are
 * set in pixels and divided by ppu_. Batch order is paint order, so each primitive must be
 * committed in the order it should appear. The mesh gathers in the object until take hands it
 * over.
 */
#include "platform/sdl/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <variant>

namespace zembra {

namespace {

constexpr double PI = 3.14159265358979323846;

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double s) { return {a.x * s, a.y * s}; }
double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double length(Point a) { return std::hypot(a.x, a.y); }
// Turns a direction a quarter from +x towards +y: (1, 0) gives (0, 1), which is down when y grows
// downwards. Stroke sections, caps and joins all rely on this one sense of left.
Point leftNormal(Point t) { return {-t.y, t.x}; }
// A positive angle turns from +x towards +y, the same sense as leftNormal, so a quarter turn here
// equals it.
Point rotate(Point v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

bool finitePoint(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Drops non-finite points and points closer than eps to the one before.
std::vector<Point> dedupe(const std::vector<Point>& in, double eps) {
    std::vector<Point> out;
    out.reserve(in.size());
    for (const Point& p : in) {
        if (!finitePoint(p)) continue;
        // The distance is taken from the last point kept, not the last one seen, so slow drift is
        // not lost: with eps 1, x values 0, 0.6 and 1.2 leave 0 and 1.2. The first and last points
        // are not compared, which closed outlines must do for themselves.
        if (!out.empty() && length(p - out.back()) <= eps) continue;
        out.push_back(p);
    }
    return out;
}

// The shoelace sum, positive when the outline runs from +x towards +y. The corners (0,0), (2,0),
// (2,1), (0,1) sum to 4 and give 2; reversed they give -2. Callers use the sign to tell which side
// is outside.
double signedArea(const std::vector<Point>& poly) {
    double a = 0;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) a += cross(poly[i], poly[(i + 1) % n]);
    return a / 2;
}

bool isConvex(const std::vector<Point>& poly, double sign) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = poly[i], b = poly[(i + 1) % n], c = poly[(i + 2) % n];
        // Multiplying by the winding's sign lets one test serve both directions. The small
        // negative limit lets straight corners and rounding errors pass as convex.
        if (cross(b - a, c - b) * sign < -1e-12) return false;
    }
    return true;
}

// Whether p lies inside or on triangle abc, whatever its orientation.
bool inTriangle(Point p, Point a, Point b, Point c) {
    // Each product tells which side of one edge p is on. Zero counts for neither side, which is
    // how points on an edge come out as inside.
    const double d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

std::uint8_t channel(std::uint32_t rgb, int shift) { return static_cast<std::uint8_t>((rgb >> shift) & 0xFF); }

}  // namespace

// ---- building blocks ---------------------------------------------------------------------------

struct Tessellator::Prim {
    bool rings = true;   // false: ring bands are dropped
    // pos and cov run in parallel, one entry per vertex, and the index lists below point into
    // both. Vertices no list mentions are harmless, as commit copies only those in use.
    std::vector<Point> pos;
    std::vector<float> cov;
    std::vector<int> solid;
    // commit places all of ringB after ringA. Consecutive quads in a ring then share one vertex
    // between neighbouring triangles within each half, instead of the two that the halves of a
    // single quad share.
    std::vector<int> ringA, ringB;   // first and second halves of ring quads, kept apart

    int vertex(Point p, float coverage) {
        pos.push_back(p);
        cov.push_back(coverage);
        return static_cast<int>(pos.size()) - 1;
    }
    void tri(std::vector<int>& list, int a, int b, int c) { list.insert(list.end(), {a, b, c}); }

    // The quad between two rail pairs (u0, v0) and (u1, v1); shared indices collapse it.
    void band(int u0, int v0, int u1, int v1, bool ring) {
        if (ring && !rings) return;
        std::vector<int>& first = ring ? ringA : solid;
        std::vector<int>& second = ring ? ringB : solid;
        // A band whose ends or rails coincide has no area and adds nothing. With just one
        // coincidence the quad has three distinct corners left, so one triangle does: (5, 6) to
        // (5, 8) gives 5, 6, 8.
        if ((u0 == u1 && v0 == v1) || (u0 == v0 && u1 == v1)) return;
        if (u0 == u1) { tri(first, u0, v0, v1); return; }
        if (v0 == v1) { tri(first, u0, v0, u1); return; }
        if (u0 == v0) { tri(first, u0, u1, v1); return; }
        if (u1 == v1) { tri(first, u0, v0, u1); return; }
        tri(first, u0, v0, v1);
        tri(second, u0, v1, u1);
    }
};

// Four rails across a stroke, left to right: outer rim, solid edge, solid edge, outer rim.
struct Tessellator::Section {
    // Indices into the Prim. A stroke with no solid core has li equal to ri, which makes the
    // middle band vanish in connect.
    int lo, li, ri, ro;
};

struct Tessellator::Rails {
    double inner;        // distance of the solid edge from the centre line
    double outer;        // distance of the outer rim
    double alphaScale;   // below 1 for lines thinner than a pixel
    float edgeCoverage;  // the feather's coverage at the solid edge
};

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const MeshBatch& b : batches) n += b.indices.size() / 3;
    return n;
}

std::size_t Mesh::vertexCount() const {
    std::size_t n = 0;
    for (const MeshBatch& b : batches) n += b.vertices.size();
    return n;
}

// A scale that is not finite, or not above 1e-9, becomes 1, because pixel distances are divided by
// it throughout. The centred feather reaches half of FEATHER_PX to each side of the edge; the
// outside one reaches half inwards and the full width outwards.
Tessellator::Tessellator(double pixelsPerUnit, Feather feather)
    : ppu_(std::isfinite(pixelsPerUnit) && pixelsPerUnit > 1e-9 ? pixelsPerUnit : 1.0),
      feather_(feather),
      insidePx_(feather == Feather::None ? 0 : FEATHER_PX / 2),
      outsidePx_(feather == Feather::Centred ? FEATHER_PX / 2 : feather == Feather::Outside ? FEATHER_PX : 0) {}

Mesh Tessellator::tessellate(const Graphics& graphics, double pixelsPerUnit, Feather feather) {
    Tessellator t(pixelsPerUnit, feather);
    t.addGraphics(graphics);
    return t.take();
}

Mesh Tessellator::take() {
    Mesh out = std::move(mesh_);
    // A moved-from mesh has no promised content, so it is replaced to let the tessellator start
    // again empty.
    mesh_ = Mesh{};
    return out;
}

// A chord spanning angle s strays r(1 - cos(s/2)) from its arc, and solving that for the tolerance
// gives the step. With a radius of 100 tolerances the step is about 0.283 radians, so a full
// circle takes 23 segments. Radii within the tolerance use quarter turns, and the condition also
// keeps the acos argument between 0 and 1.
int Tessellator::arcSegments(double radius, double angle) const {
    const double rPx = std::abs(radius) * ppu_;
    const double a = std::clamp(std::abs(angle), 0.0, 2 * PI);
    double step = PI / 2;
    if (rPx > CURVE_TOLERANCE_PX) step = std::min(step, 2 * std::acos(1 - CURVE_TOLERANCE_PX / rPx));
    // The tiny subtraction keeps a ratio meant to be whole, such as 4 quarter turns in a circle,
    // from being rounded up to 5.
    return std::clamp(static_cast<int>(std::ceil(a / step - 1e-9)), 1, 512);
}

// Appends the chord ends without the starting point, which the caller already has, and finishes on
// the end point.
void Tessellator::flattenCurve(Point from, Point control, Point to, double tolerance, std::vector<Point>& out) {
    // A quadratic's chords stray at most |from - 2 control + to| / (4 n^2) from it.
    const double bend = length(from - control * 2 + to);
    const double tol = tolerance > 0 ? tolerance : 0.25;
    // For (0,0), control (10,10), (20,0) the bend is 20; a tolerance of 0.25 gives the root of 20,
    // about 4.47, hence 5 chords straying at most 0.2. A straight curve has bend 0 and still gets
    // one chord.
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (4 * tol)))), 1, 256);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        out.push_back(from * (u * u) + control * (2 * u * t) + to * (t * t));
    }
}

// ---- outlines ----------------------------------------------------------------------------------

std::vector<Point> Tessellator::rectOutline(const Rect& r) const {
    // Negative sizes are put in order first: x 10 with width -4 covers 6 to 10. The corner order,
    // and with it the winding, is therefore the same for any rectangle.
    const double x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    const double y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<Point> Tessellator::roundRectOutline(const Rect& r, double radius) const {
    const double x0 = std::min(r.x, r.x + r.width), x1 = std::max(r.x, r.x + r.width);
    const double y0 = std::min(r.y, r.y + r.height), y1 = std::max(r.y, r.y + r.height);
    // Half the shorter side is the largest radius at which opposite corners do not cross: a 100 x
    // 40 rectangle asked for 30 gets 20. At that limit neighbouring arcs share an end point, which
    // the dedupe in fill and stroke removes.
    const double rad = std::isfinite(radius) ? std::clamp(radius, 0.0, std::min(x1 - x0, y1 - y0) / 2) : 0.0;
    if (rad * ppu_ < 0.1) return rectOutline(r);
    const int n = arcSegments(rad, PI / 2);
    // Corner centres clockwise on screen from the top right, each sweeping a quarter turn.
    const Point centres[4] = {{x1 - rad, y0 + rad}, {x1 - rad, y1 - rad}, {x0 + rad, y1 - rad}, {x0 + rad, y0 + rad}};
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(4 * (n + 1)));
    for (int c = 0; c < 4; ++c) {
        const double start = -PI / 2 + c * PI / 2;
        for (int k = 0; k <= n; ++k) {
            const double a = start + (PI / 2) * k / n;
            out.push_back({centres[c].x + rad * std::cos(a), centres[c].y + rad * std::sin(a)});
        }
    }
    return out;
}

std::vector<Point> Tessellator::ellipseOutline(Point centre, double rx, double ry) const {
    rx = std::abs(rx);
    ry = std::abs(ry);
    // The comparisons are negated so that NaN fails them too. The empty outline is then ignored by
    // addClosedShape.
    if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry)) return {};
    // The larger radius sets the count for both axes. The start point is not repeated at the end,
    // since closed outlines wrap round by index.
    const int n = std::max(8, arcSegments(std::max(rx, ry), 2 * PI));
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double a = 2 * PI * k / n;
        out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return out;
}

// ---- triangulation -----------------------------------------------------------------------------

std::vector<std::array<int, 3>> Tessellator::triangulate(const std::vector<Point>& poly) {
    // Triangles hold indices into poly as passed in, even while corners are being clipped away, so
    // fill can apply them to vertices it has moved. Fewer than three points give no triangles.
    std::vector<std::array<int, 3>> tris;
    const int n = static_cast<int>(poly.size());
    if (n < 3) return tris;
    const double area = signedArea(poly);
    const double sign = area >= 0 ? 1.0 : -1.0;
    if (isConvex(poly, sign)) {
        // A zig-zag strip rather than a fan: its triangles are slim across the shape, so their
        // bounding boxes (which the software rasteriser scans) add up to little more than the area.
        int lo = 0, hi = n - 1;
        // Six points give (0,1,5), (1,4,5), (1,2,4) and (2,3,4): the ends close in by turns until
        // they are neighbours, leaving n - 2 triangles.
        bool advanceLow = true;
        while (hi - lo >= 2) {
            if (advanceLow) { tris.push_back({lo, lo + 1, hi}); ++lo; }
            else { tris.push_back({lo, hi - 1, hi}); --hi; }
            advanceLow = !advanceLow;
        }
        return tris;
    }
    // Ear clipping.
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    // The limit for a straight corner grows with the polygon's area, so the same shape behaves
    // alike at any size.
    const double eps = std::abs(area) * 1e-12;
    std::size_t guard = 0;
    // Each round that clips removes one corner and restarts the scan, because the erase shifts the
    // positions after it. A round that clips nothing leaves the loop, so the count is only a
    // backstop.
    while (v.size() > 3 && guard++ < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        bool clipped = false;
        const std::size_t m = v.size();
        for (std::size_t i = 0; i < m; ++i) {
            const int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            const Point a = poly[static_cast<std::size_t>(ia)], b = poly[static_cast<std::size_t>(ib)],
                        c = poly[static_cast<std::size_t>(ic)];
            const double turn = cross(b - a, c - b) * sign;
            if (std::abs(turn) <= eps) {   // collinear: drop the middle point, no triangle
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;        // reflex
            bool empty = true;
            for (std::size_t j = 0; j < m && empty; ++j) {
                const int k = v[j];
                if (k == ia || k == ib || k == ic) continue;
                const Point p = poly[static_cast<std::size_t>(k)];
                // Another corner at the same position, as where an outline touches itself, would
                // test as lying on the triangle and could block a usable ear.
                if ((p == a) || (p == b) || (p == c)) continue;
                if (inTriangle(p, a, b, c)) empty = false;
            }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;   // self-intersecting: the rest is fanned below
    }
    // After normal clipping three corners remain and this adds the last triangle.
    for (std::size_t i = 1; i + 1 < v.size(); ++i) tris.push_back({v[0], v[i], v[i + 1]});
    return tris;
}

// ---- strokes -----------------------------------------------------------------------------------

Tessellator::Rails Tessellator::railsFor(double halfWidth) const {
    // Without a feather the solid edge and the rim coincide; the rim vertices are still made, but
    // the bands that would use them are dropped.
    if (feather_ == Feather::None) return {halfWidth, halfWidth, 1.0, 1.0f};
    const double in = insidePx_ / ppu_, out = outsidePx_ / ppu_;
    const auto edge = static_cast<float>(edgeCoverage());
    // The strict comparison guarantees a solid core here, so inner is above 0. A half width of
    // exactly in takes the line below with full alpha, and one of in / 2 keeps that same drawn
    // width at half the alpha.
    if (halfWidth > in) return {halfWidth - in, halfWidth + out, 1.0, edge};
    // Thinner than its own feather: all feather, carrying the line's ink.
    return {0.0, in + out, halfWidth / in, edge};
}

// offset need not have length 1: at a mitred corner it is longer, so that the rails keep their
// distance from both segments.
Tessellator::Section Tessellator::sectionAlong(Prim& prim, Point p, Point offset, const Rails& rails) const {
    Section s{};
    s.lo = prim.vertex(p + offset * rails.outer, 0);
    s.li = prim.vertex(p + offset * rails.inner, rails.edgeCoverage);
    s.ri = rails.inner > 0 ? prim.vertex(p - offset * rails.inner, rails.edgeCoverage) : s.li;
    s.ro = prim.vertex(p - offset * rails.outer, 0);
    return s;
}

// Neighbouring pieces are joined through shared vertex indices, so a stroke has no cracks between
// its sections.
void Tessellator::connect(Prim& prim, const Section& a, const Section& b) const {
    prim.band(a.lo, a.li, b.lo, b.li, true);
    prim.band(a.li, a.ri, b.li, b.ri, false);
    prim.band(a.ri, a.ro, b.ri, b.ro, true);
}

// Without a solid core every inner rim index is the centre, and the feather bands shrink to
// triangles that fan out from it.
void Tessellator::disc(Prim& prim, Point p, const Rails& rails) const {
    const int n = std::max(8, arcSegments(rails.outer, 2 * PI));
    const int c = prim.vertex(p, rails.edgeCoverage);
    std::vector<int> in(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const Point dir{std::cos(2 * PI * k / n), std::sin(2 * PI * k / n)};
        in[static_cast<std::size_t>(k)] = rails.inner > 0 ? prim.vertex(p + dir * rails.inner, rails.edgeCoverage) : c;
        out[static_cast<std::size_t>(k)] = prim.vertex(p + dir * rails.outer, 0);
    }
    for (int k = 0; k < n; ++k) {
        const std::size_t i = static_cast<std::size_t>(k), j = static_cast<std::size_t>((k + 1) % n);
        if (rails.inner > 0) prim.tri(prim.solid, c, in[i], in[j]);
        prim.band(in[i], out[i], in[j], out[j], true);
    }
}

// Half a disc from direction `from` turning clockwise on screen through the line's end; its first
// and last rim vertices are the end section's.
void Tessellator::cap(Prim& prim, Point p, Point from, int in0, int out0, int inK, int outK,
                      const Rails& rails) const {
    const int n = std::max(2, arcSegments(rails.outer, PI));
    // With no solid core the inner end vertex already lies on p, so it serves as the centre.
    const int c = rails.inner > 0 ? prim.vertex(p, rails.edgeCoverage) : in0;
    int prevIn = in0, prevOut = out0;
    for (int k = 1; k <= n; ++k) {
        int in = inK, out = outK;
        if (k < n) {
            const Point dir = rotate(from, PI * k / n);
            in = rails.inner > 0 ? prim.vertex(p + dir * rails.inner, rails.edgeCoverage) : c;
            out = prim.vertex(p + dir * rails.outer, 0);
        }
        if (rails.inner > 0) prim.tri(prim.solid, c, prevIn, in);
        prim.band(prevIn, prevOut, in, out, true);
        prevIn = in;
        prevOut = out;
    }
}

// The join at p between the incoming direction ta and the outgoing tb. Returns the first section
// (continuing the incoming segment) and the last (starting the outgoing one).
std::array<Tessellator::Section, 2> Tessellator::join(Prim& prim, Point p, Point ta, Point tb, double lenA,
                                                      double lenB, const Rails& rails) const {
    const Point na = leftNormal(ta), nb = leftNormal(tb);
    const double cr = cross(ta, tb), dt = dot(ta, tb);
    // Below about 0.57 degrees of turn a single section is enough. The sum of the normals over 1 +
    // their dot product is the mitre: for normals (0,1) and (-1,0) it is (-1,1), one unit along
    // each normal.
    if (dt > 0.99995) {   // straight on: one mitred section
        const Section s = sectionAlong(prim, p, (na + nb) * (1 / (1 + dot(na, nb))), rails);
        return {s, s};
    }
    const double turn = std::atan2(std::abs(cr), dt);
    const double tanHalf = 1 + dt > 1e-9 ? std::abs(cr) / (1 + dt) : 1e300;
    // The inner mitre uses up outer * tanHalf of each segment, and each may spend only half its
    // length since its other end can need as much. At a right angle with outer 3 and lengths 10
    // and 5, 3 exceeds 2.5 and the disc is used.
    if (rails.outer * tanHalf > 0.5 * std::min(lenA, lenB)) {
        // The inner corner would run past a neighbouring segment: end both segments square
        // here and cover the corner with a disc.
        const Section a = sectionAlong(prim, p, na, rails), b = sectionAlong(prim, p, nb, rails);
        disc(prim, p, rails);
        return {a, b};
    }
    const Point miter = (na + nb) * (1 / (1 + dot(na, nb)));
    const double side = cr > 0 ? 1.0 : -1.0;    // +1: the left rails are inside the turn
    const Point outerStart = na * -side;
    const int n = arcSegments(rails.outer, turn);
    // Inside rails meet at their mitre points and stay put while the outside sweeps round.
    int fixedOuter = 0, fixedInner = 0;
    if (side > 0) {
        fixedOuter = prim.vertex(p + miter * rails.outer, 0);
        fixedInner = prim.vertex(p + miter * rails.inner, rails.edgeCoverage);
    } else {
        fixedInner = rails.inner > 0 ? prim.vertex(p - miter * rails.inner, rails.edgeCoverage) : -1;
        fixedOuter = prim.vertex(p - miter * rails.outer, 0);
    }
    // A stroke with no core uses one vertex at p for all its inner rails. On a left-inside turn
    // the mitre point already lies there, as it is scaled by 0; otherwise it is made here.
    const int centre = rails.inner > 0 ? -1 : (side > 0 ? fixedInner : prim.vertex(p, rails.edgeCoverage));
    if (side < 0 && rails.inner <= 0) fixedInner = centre;
    Section first{}, prev{};
    for (int k = 0; k <= n; ++k) {
        // The sweep runs from the outer side of the incoming segment to that of the outgoing one.
        // Going right and then down, it turns from (0,-1) to (1,0), so the first and last sections
        // meet both segments squarely on the outside.
        const Point dir = rotate(outerStart, side * turn * k / n);
        const int sweepInner = rails.inner > 0 ? prim.vertex(p + dir * rails.inner, rails.edgeCoverage) : centre;
        const int sweepOuter = prim.vertex(p + dir * rails.outer, 0);
        Section s{};
        // Sections are stored left to right whatever the turn, so the fixed rails take the left
        // places or the right ones. Their repeated indices collapse the bands on that side into
        // fans.
        if (side > 0) s = {fixedOuter, fixedInner, sweepInner, sweepOuter};
        else s = {sweepOuter, sweepInner, fixedInner, fixedOuter};
        if (k == 0) first = s;
        else connect(prim, prev, s);
        prev = s;
    }
    return {first, prev};
}

void Tessellator::stroke(const std::vector<Point>& points, bool closed, double thickness, Colour colour) {
    if (!(thickness > 0) || !std::isfinite(thickness) || !(colour.alpha > 0)) return;
    // Spacing the points at least a hundredth of a pixel apart also keeps the segment lengths from
    // being 0, which the division for the directions needs. The closing pair is checked separately
    // below.
    std::vector<Point> pts = dedupe(points, 0.01 / ppu_);
    if (pts.empty()) return;
    if (closed && pts.size() > 1 && length(pts.front() - pts.back()) <= 0.01 / ppu_) pts.pop_back();
    // Two points cannot enclose anything, so they become an open line with caps.
    if (closed && pts.size() < 3) closed = false;
    const Rails rails = railsFor(thickness / 2);
    Prim prim;
    prim.rings = feather_ != Feather::None;
    const std::size_t n = pts.size();
    // A line whose points all fall together still leaves a round dot.
    if (n == 1) {
        disc(prim, pts[0], rails);
        commit(prim, colour, rails.alphaScale);
        return;
    }
    const std::size_t segments = closed ? n : n - 1;
    std::vector<Point> dir(segments);
    std::vector<double> len(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const Point d = pts[(i + 1) % n] - pts[i];
        len[i] = length(d);
        dir[i] = d * (1 / len[i]);
    }
    if (closed) {
        // All joins are built before any is connected, because the last segment ends at the first
        // join. Each segment runs from the outgoing section of its corner to the incoming section
        // of the next.
        std::vector<std::array<Section, 2>> joins(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t in = (i + n - 1) % n;
            joins[i] = join(prim, pts[i], dir[in], dir[i], len[in], len[i], rails);
        }
        for (std::size_t i = 0; i < n; ++i) connect(prim, joins[i][1], joins[(i + 1) % n][0]);
    } else {
        const Point n0 = leftNormal(dir[0]);
        const Section start = sectionAlong(prim, pts[0], n0, rails);
        // Starting from the left side, the half turn passes behind the first point: for a line
        // going right it goes (0,1), (-1,0), (0,-1).
        cap(prim, pts[0], n0, start.li, start.lo, start.ri, start.ro, rails);
        Section prev = start;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const std::array<Section, 2> j = join(prim, pts[i], dir[i - 1], dir[i], len[i - 1], len[i], rails);
            connect(prim, prev, j[0]);
            prev = j[1];
        }
        const Point nEnd = leftNormal(dir[segments - 1]);
        const Section end = sectionAlong(prim, pts[n - 1], nEnd, rails);
        connect(prim, prev, end);
        // The end cap starts from the right side so that the same turning sense now passes in
        // front, and the section's sides are handed over in swapped order to match.
        cap(prim, pts[n - 1], nEnd * -1, end.ri, end.ro, end.li, end.lo, rails);
    }
    commit(prim, colour, rails.alphaScale);
}

// ---- fills -------------------------------------------------------------------------------------

void Tessellator::fill(const std::vector<Point>& polygon, Colour colour) {
    if (!(colour.alpha > 0)) return;
    std::vector<Point> pts = dedupe(polygon, 0.01 / ppu_);
    if (pts.size() > 1 && length(pts.front() - pts.back()) <= 0.01 / ppu_) pts.pop_back();
    if (pts.size() < 3) return;
    const double area = signedArea(pts);
    // Outlines covering less than a ten-thousandth of a square pixel are skipped.
    if (std::abs(area) * ppu_ * ppu_ < 1e-4) return;
    const double sign = area > 0 ? 1.0 : -1.0;
    const std::size_t n = pts.size();

    // Outward edge normals, then each corner's mitred offset.
    std::vector<Point> edgeNormal(n), miter(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point d = pts[(i + 1) % n] - pts[i];
        // The winding's sign makes the normal point outwards in either direction: along the top
        // edge of a rectangle running right it is (0,-1), up and out.
        edgeNormal[i] = Point{d.y, -d.x} * (sign / length(d));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = edgeNormal[(i + n - 1) % n], b = edgeNormal[i];
        const double denom = 1 + dot(a, b);
        // Where the edges double back the mitre has no finite length, so one edge's normal stands
        // in. The limit below keeps sharp corners from growing long spikes.
        Point m = denom > 1e-6 ? (a + b) * (1 / denom) : b;
        const double ml = length(m);
        if (ml > MITER_LIMIT) m = m * (MITER_LIMIT / ml);
        miter[i] = m;
    }

    const bool opaque = colour.alpha >= 1;
    const bool rings = feather_ != Feather::None;
    const double inside = insidePx_ / ppu_, outside = outsidePx_ / ppu_;
    // An opaque ring starts a little further in and lies over the solid part. A translucent one
    // may not, as the shared strip would be blended twice and show as a darker or lighter line.
    const double overlap = rings && opaque ? OVERLAP_PX / ppu_ : 0;
    const auto edge = static_cast<float>(edgeCoverage());
    const float innerCoverage = rings ? static_cast<float>(edgeCoverage() + OVERLAP_PX / FEATHER_PX) : 1.0f;
    Prim prim;
    prim.rings = rings;
    std::vector<int> solid(n), ringIn(n), ringOut(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The three vertex sets match the outline corner for corner, so the triangulation of the
        // original points also fits the inset solid ones. Without a feather the inset is 0 and the
        // solid part ends on the outline itself.
        solid[i] = prim.vertex(pts[i] - miter[i] * inside, edge);
        ringIn[i] = overlap > 0 ? prim.vertex(pts[i] - miter[i] * (inside + overlap), innerCoverage) : solid[i];
        ringOut[i] = rings ? prim.vertex(pts[i] + miter[i] * outside, 0) : solid[i];
    }
    for (const std::array<int, 3>& t : triangulate(pts))
        prim.tri(prim.solid, solid[static_cast<std::size_t>(t[0])], solid[static_cast<std::size_t>(t[1])],
                 solid[static_cast<std::size_t>(t[2])]);
    for (std::size_t i = 0; rings && i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double lenPx = length(pts[j] - pts[i]) * ppu_;
        // An edge 2.5 times RING_PIECE_PX long is cut into 3 pieces. Without overlap the ring
        // shares the solid part's edge, and extra points along it would match no vertex of the
        // solid triangles, so it stays whole.
        const int pieces = overlap > 0 ? std::max(1, static_cast<int>(std::ceil(lenPx / RING_PIECE_PX))) : 1;
        int prevIn = ringIn[i], prevOut = ringOut[i];
        for (int k = 1; k <= pieces; ++k) {
            int in = ringIn[j], out = ringOut[j];
            if (k < pieces) {
                // lerp takes its points by value, so the positions are copied before vertex may
                // reallocate the list they come from.
                const double t = static_cast<double>(k) / pieces;
                in = prim.vertex(lerp(prim.pos[static_cast<std::size_t>(ringIn[i])],
                                      prim.pos[static_cast<std::size_t>(ringIn[j])], t), innerCoverage);
                out = prim.vertex(lerp(prim.pos[static_cast<std::size_t>(ringOut[i])],
                                       prim.pos[static_cast<std::size_t>(ringOut[j])], t), 0);
            }
            prim.band(prevIn, prevOut, in, out, true);
            prevIn = in;
            prevOut = out;
        }
    }
    commit(prim, colour, 1.0);
}

// ---- output ------------------------------------------------------------------------------------

MeshBatch& Tessellator::batchFor(MeshBatch::Kind kind, bool opaque) {
    // Only the last batch may be extended; going back to an earlier one of the same kind would
    // paint this primitive beneath what came between.
    if (mesh_.batches.empty() || mesh_.batches.back().kind != kind || mesh_.batches.back().opaque != opaque) {
        MeshBatch b;
        b.kind = kind;
        b.opaque = opaque;
        mesh_.batches.push_back(std::move(b));
    }
    return mesh_.batches.back();
}

void Tessellator::commit(Prim& prim, Colour colour, double alphaScale) {
    const double alpha = std::clamp(colour.alpha * alphaScale, 0.0, 1.0);
    // Alpha is judged after rounding to a byte: 0.001 becomes 0 and draws nothing.
    const auto a = static_cast<std::uint8_t>(std::lround(alpha * 255));
    if (a == 0) return;
    const std::uint8_t r = channel(colour.rgb, 16), g = channel(colour.rgb, 8), b = channel(colour.rgb, 0);
    std::vector<int> remap;
    auto emit = [&](MeshBatch& batch, const std::vector<int>& indices) {
        // Prim indices are renumbered for the batch, with -1 for vertices not copied yet. The
        // table is reset for each list because the solid and feather batches number their vertices
        // separately.
        remap.assign(prim.pos.size(), -1);
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            int tri[3];
            for (int k = 0; k < 3; ++k) {
                const int i = indices[t + static_cast<std::size_t>(k)];
                int& to = remap[static_cast<std::size_t>(i)];
                if (to < 0) {
                    to = static_cast<int>(batch.vertices.size());
                    const Point p = prim.pos[static_cast<std::size_t>(i)];
                    batch.vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y), r, g, b, a,
                                              prim.cov[static_cast<std::size_t>(i)]});
                }
                tri[k] = to;
            }
            // Two triangles in a row sharing two vertices may be taken by SDL's software renderer
            // for an axis-aligned rectangle, and it guesses wrong for many such pairs (drawing a
            // whole box over one triangle). A copy of one shared vertex keeps every pair apart.
            const std::size_t n = batch.indices.size();
            if (n >= 3) {
                const int* prev = &batch.indices[n - 3];
                int shared = 0, first = -1;
                for (int k = 0; k < 3; ++k) {
                    if (tri[k] == prev[0] || tri[k] == prev[1] || tri[k] == prev[2]) {
                        ++shared;
                        if (first < 0) first = k;
                    }
                }
                if (shared >= 2) {
                    // After (0,1,2), a triangle (0,2,3) becomes (4,2,3) with 4 a copy of vertex 0,
                    // leaving one shared index. The copy is made by value before the list can
                    // grow, and remap still leads later triangles to the first vertex.
                    const MeshVertex copy = batch.vertices[static_cast<std::size_t>(tri[first])];
                    tri[first] = static_cast<int>(batch.vertices.size());
                    batch.vertices.push_back(copy);
                }
            }
            batch.indices.insert(batch.indices.end(), {tri[0], tri[1], tri[2]});
        }
    };
    // The solid part goes in before the ring, so the feather is painted over its edge.
    if (!prim.solid.empty()) emit(batchFor(MeshBatch::Kind::Solid, a == 255), prim.solid);
    if (!prim.ringA.empty() || !prim.ringB.empty()) {
        std::vector<int> ring = prim.ringA;
        ring.insert(ring.end(), prim.ringB.begin(), prim.ringB.end());
        emit(batchFor(MeshBatch::Kind::Feather, false), ring);
    }
}

// ---- commands ----------------------------------------------------------------------------------

void Tessellator::addGraphics(const Graphics& graphics) {
    bool stroking = false;
    double thickness = 0;
    Colour lineColour;
    bool filling = false;
    Colour fillColour;
    // The pen outlives flushes, so a new line or fill path begins where the last one stopped.
    Point pen{0, 0};
    std::vector<Point> line;
    std::vector<std::vector<Point>> fillPaths;
    std::vector<Point> fillPath;
    struct Pending {
        std::vector<Point> points;
        bool closed;
        double thickness;
        Colour colour;
    };
    std::vector<Pending> pending;
    const double tolerance = CURVE_TOLERANCE_PX / ppu_;

    auto emitStroke = [&](std::vector<Point> pts, bool closed) {
        // Strokes made during a fill wait until it is painted, or the fill would cover them.
        // Thickness and colour are stored with each, since the style may change before then.
        if (filling) pending.push_back({std::move(pts), closed, thickness, lineColour});
        else stroke(pts, closed, thickness, lineColour);
    };
    auto flushLine = [&] {
        if (line.size() >= 2) {
            // A closed triangle takes four points with the first repeated, so three points that go
            // out and back stay an open line with caps.
            const bool closed = line.size() >= 4 && length(line.front() - line.back()) <= 0.01 / ppu_;
            emitStroke(line, closed);
        }
        line.clear();
    };
    auto closeFillPath = [&] {
        // The path needs no closing point, because fill joins the last corner to the first.
        if (fillPath.size() >= 3) fillPaths.push_back(fillPath);
        fillPath.clear();
    };
    auto endFill = [&] {
        if (!filling) return;
        // The open line is flushed while filling is still true, so it joins the waiting strokes
        // instead of being painted before the fill.
        flushLine();
        closeFillPath();
        for (const std::vector<Point>& p : fillPaths) fill(p, fillColour);
        fillPaths.clear();
        filling = false;
        for (const Pending& s : pending) stroke(s.points, s.closed, s.thickness, s.colour);
        pending.clear();
    };
    auto lineToPoint = [&](Point p) {
        if (stroking) {
            // A path takes the pen position only when something is drawn from it, so a move alone
            // leaves no points behind.
            if (line.empty()) line.push_back(pen);
            line.push_back(p);
        }
        if (filling) {
            if (fillPath.empty()) fillPath.push_back(pen);
            fillPath.push_back(p);
        }
        pen = p;
    };
    auto addClosedShape = [&](std::vector<Point> outline) {
        if (outline.size() < 2) return;
        if (filling) {
            // The path in progress is stored first to keep the shapes in drawing order. The pen
            // stays where it was.
            closeFillPath();
            fillPaths.push_back(outline);
        }
        if (stroking) {
            flushLine();
            emitStroke(std::move(outline), true);
        }
    };

    for (const gfx::Command& command : graphics.commands()) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, gfx::LineStyle>) {
                    // flushLine reads the current thickness and colour, so it has to run before
                    // they are replaced.
                    flushLine();
                    stroking = c.thickness > 0 && std::isfinite(c.thickness);
                    thickness = c.thickness;
                    lineColour = c.colour;
                } else if constexpr (std::is_same_v<T, gfx::NoLine>) {
                    flushLine();
                    stroking = false;
                } else if constexpr (std::is_same_v<T, gfx::BeginFill>) {
                    // A fill still open is painted first, with its own colour, before the new one
                    // takes over.
                    endFill();
                    filling = true;
                    fillColour = c.colour;
                } else if constexpr (std::is_same_v<T, gfx::EndFill>) {
                    endFill();
                } else if constexpr (std::is_same_v<T, gfx::MoveTo>) {
                    flushLine();
                    if (filling) closeFillPath();
                    pen = c.p;
                } else if constexpr (std::is_same_v<T, gfx::LineTo>) {
                    lineToPoint(c.p);
                } else if constexpr (std::is_same_v<T, gfx::CurveTo>) {
                    std::vector<Point> pts;
                    flattenCurve(pen, c.control, c.anchor, tolerance, pts);
                    // The chord ends go through the same path as plain lines, so outline and fill
                    // follow identical points.
                    for (const Point& p : pts) lineToPoint(p);
                } else if constexpr (std::is_same_v<T, gfx::Rectangle>) {
                    addClosedShape(rectOutline(c.r));
                } else if constexpr (std::is_same_v<T, gfx::RoundRect>) {
                    addClosedShape(roundRectOutline(c.r, c.radius));
                } else if constexpr (std::is_same_v<T, gfx::Circle>) {
                    addClosedShape(ellipseOutline(c.centre, c.radius, c.radius));
                } else if constexpr (std::is_same_v<T, gfx::Ellipse>) {
                    // Halving the size gives the centre even for a negative width: x 30 with width
                    // -20 has its centre at 20, and ellipseOutline ignores the radius's sign.
                    addClosedShape(ellipseOutline({c.r.x + c.r.width / 2, c.r.y + c.r.height / 2}, c.r.width / 2,
                                                  c.r.height / 2));
                }
            },
            command);
    }
    // A fill left open at the end is still painted, and its outline with it. The flush afterwards
    // catches a line drawn with no fill open.
    endFill();
    flushLine();
}

}  // namespace zembra
