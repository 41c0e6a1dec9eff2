// Turns a Shape's Graphics commands into triangles the renderer can hand to the GPU (or SDL's
// software rasteriser): polygon fills, thick polylines with round joins and caps, and a one-pixel
// feather ring around every edge for antialiasing. Geometry stays in the shape's local units;
// only the device scale (pixels per local unit) is needed up front, because the feather must be
// one PIXEL wide and curves and arcs are flattened to a pixel tolerance.
//
// The output keeps two kinds of batches in drawing order: Solid (plain coloured triangles, drawn
// without blending when opaque) and Feather (the rings, whose vertices carry a coverage that the
// renderer turns into alpha through a ramp texture). Rules a change must keep:
//  - no two triangles in a row share two vertex indices: SDL's software renderer rewrites such
//    pairs into axis-aligned rectangle fills and copies, guessing wrong for many of them and losing
//    the ramp's direction for all (shared vertices are copied where needed, rings are ordered so
//    that it is rarely needed);
//  - solid and feather geometry of one primitive do not overlap except where an opaque fill's
//    ring deliberately reaches half a pixel inside (coverage above 1 there), so translucent
//    shapes are never blended twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"

namespace zembra {

struct MeshVertex {
    float x = 0;
    float y = 0;
    std::uint8_t r = 0, g = 0, b = 0, a = 0;   // straight (not premultiplied) alpha
    float coverage = 1;   // Feather only: 0 on the outer rim, 1 at the solid edge, above 1 inside
};

struct MeshBatch {
    enum class Kind { Solid, Feather };
    Kind kind = Kind::Solid;
    bool opaque = true;   // every vertex alpha is 255 (meaningful for Solid)
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;   // triangles
};

struct Mesh {
    std::vector<MeshBatch> batches;   // in drawing order
    bool empty() const { return batches.empty(); }
    std::size_t triangleCount() const;
    std::size_t vertexCount() const;
};

// Where the one-pixel feather sits against the true edge.
enum class Feather {
    None,      // no rings: solid geometry to the exact edges
    Centred,   // half inside, half outside: the edge is at half coverage (exact with sub-pixel rasterisers)
    Outside,   // full at the edge, fading over a pixel outside it, the solid part stopping half a pixel
               // short: for rasterisers that snap vertices to whole pixels, so pixels inside a shape
               // stay full and the snapped solid edge cannot swallow the soft pixels beyond it
};

class Tessellator {
public:
    // The feather's ramp: coverage falls from 1 to 0 over this many pixels.
    static constexpr double FEATHER_PX = 1.0;
    // How far a curve or arc may stray from its chords.
    static constexpr double CURVE_TOLERANCE_PX = 0.2;
    // An opaque fill's ring also covers this much of the fill's inside, so rounding of the
    // software rasteriser cannot open a gap between the two.
    static constexpr double OVERLAP_PX = 0.5;
    // Long ring edges are cut into pieces of at most this length: the software rasteriser scans
    // each triangle's bounding box, and a thin diagonal sliver has a huge one.
    static constexpr double RING_PIECE_PX = 32;
    // The largest coverage a vertex carries (the overlap's inner rim).
    static constexpr float MAX_COVERAGE = 2.0f;
    // A fill's corner ring may reach out this many feather widths at a sharp spike.
    static constexpr double MITER_LIMIT = 4.0;

    // pixelsPerUnit: device pixels one local unit covers when drawn; a bad value (<= 0, not
    // finite) is treated as 1.
    explicit Tessellator(double pixelsPerUnit, Feather feather = Feather::Centred);

    static Mesh tessellate(const Graphics& graphics, double pixelsPerUnit, Feather feather = Feather::Centred);

    // Interprets the command list: fills close their sub-paths, strokes drawn while a fill is
    // open go on top of it, rectangles, circles and ellipses add closed sub-paths. Sub-paths of
    // one fill are filled each on its own (no holes).
    void addGraphics(const Graphics& graphics);
    // A thick polyline with round joins (and round caps unless closed).
    void stroke(const std::vector<Point>& points, bool closed, double thickness, Colour colour);
    // A simple polygon, convex or not; self-intersecting outlines fill approximately.
    void fill(const std::vector<Point>& polygon, Colour colour);

    Mesh take();

    double pixelsPerUnit() const { return ppu_; }
    Feather feather() const { return feather_; }
    // The coverage at the solid edge: the ramp rises one unit per pixel inwards from the rim.
    double edgeCoverage() const { return (insidePx_ + outsidePx_) / FEATHER_PX; }

    // Quadratic curve from..to bent towards control, as points after `from` (ending at `to`).
    static void flattenCurve(Point from, Point control, Point to, double tolerance, std::vector<Point>& out);
    // Chords needed for an arc of this radius (local units) and angle (radians).
    int arcSegments(double radius, double angle) const;
    // Triangles over a simple polygon's vertices: a strip for convex ones, ear clipping otherwise.
    static std::vector<std::array<int, 3>> triangulate(const std::vector<Point>& polygon);

    // Closed outlines of the shape commands, in local units.
    std::vector<Point> rectOutline(const Rect& r) const;
    std::vector<Point> roundRectOutline(const Rect& r, double radius) const;
    std::vector<Point> ellipseOutline(Point centre, double rx, double ry) const;

private:
    struct Prim;
    struct Section;
    struct Rails;

    Rails railsFor(double halfWidth) const;
    Section sectionAlong(Prim& prim, Point p, Point offset, const Rails& rails) const;
    void connect(Prim& prim, const Section& a, const Section& b) const;
    std::array<Section, 2> join(Prim& prim, Point p, Point ta, Point tb, double lenA, double lenB,
                                const Rails& rails) const;
    void cap(Prim& prim, Point p, Point from, int in0, int out0, int inK, int outK, const Rails& rails) const;
    void disc(Prim& prim, Point p, const Rails& rails) const;
    void commit(Prim& prim, Colour colour, double alphaScale);
    MeshBatch& batchFor(MeshBatch::Kind kind, bool opaque);

    double ppu_;
    Feather feather_;
    double insidePx_;    // from the solid edge out to the true edge, in pixels
    double outsidePx_;   // from the true edge out to the rim
    Mesh mesh_;
};

}  // namespace zembra
