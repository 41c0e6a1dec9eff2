/*
 * Works out the box that a list of drawing commands covers, by replaying them in order through a
 * small pen-and-style state machine. Style commands only change the state, path and shape commands
 * widen a running extent, and the order matters because each one is measured with the stroke and
 * fill in force at that moment. The result is rebuilt on every call and nothing is cached.
 */
#include "runtime/display/Graphics.h"

#include <cmath>
#include <type_traits>

namespace zembra {

namespace {

// Running extent of what the commands paint. Kept as min/max rather than as a Rect, because a
// horizontal hairline of a fill outline is a box of height 0 that must still widen the extent.
struct BoundsBuilder {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    double half = 0;        // half the current line thickness
    bool stroking = false;
    bool filling = false;
    Point pen;

    bool painting() const { return stroking || filling; }
    double grow() const { return stroking ? half : 0; }

    void add(double px, double py, double g) {
        // The first point seeds all four sides; starting from the zeros instead would stretch
        // every box to the origin.
        if (!any) {
            left = px - g; right = px + g; top = py - g; bottom = py + g;
            any = true;
            return;
        }
        left = std::min(left, px - g);
        right = std::max(right, px + g);
        top = std::min(top, py - g);
        bottom = std::max(bottom, py + g);
    }
    void add(Point p) { add(p.x, p.y, grow()); }
    // A negative width or height is put in order first: l = 10 with w = -4 spans 6 to 10. Both
    // corners then grow outward by half the stroke.
    void addBox(double l, double t, double w, double h) {
        const double r = l + w, b = t + h;
        add(std::min(l, r), std::min(t, b), grow());
        add(std::max(l, r), std::max(t, b), grow());
    }
    // The extremes of a quadratic Bézier lie at its ends or where a coordinate's derivative is 0.
    void addCurve(Point p0, Point p1, Point p2) {
        add(p0);
        add(p2);
        // Solves for the t where one coordinate turns. For 0, 10, 0 the denominator is -20 and t =
        // -10 / -20 = 0.5, which gives an extreme of 5, not the control point's 10. A coordinate
        // with no turning point yields -1, which the range test below rejects.
        const auto extremeAt = [](double a, double b, double c) {
            const double denom = a - 2 * b + c;
            return std::abs(denom) < 1e-12 ? -1.0 : (a - b) / denom;
        };
        for (const double t : {extremeAt(p0.x, p1.x, p2.x), extremeAt(p0.y, p1.y, p2.y)}) {
            if (t > 0 && t < 1) {
                const double u = 1 - t;
                add(Point{u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                          u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
            }
        }
    }
    Rect rect() const { return any ? Rect{left, top, right - left, bottom - top} : Rect{}; }
};

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

Rect Graphics::bounds() const {
    BoundsBuilder b;
    for (const gfx::Command& cmd : commands_) {
        std::visit([&b](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, gfx::LineStyle>) {
                // A thickness that is zero, negative or not finite switches the stroke off, so no
                // bad value can reach half.
                b.stroking = std::isfinite(c.thickness) && c.thickness > 0;
                b.half = b.stroking ? c.thickness / 2 : 0;
            } else if constexpr (std::is_same_v<T, gfx::NoLine>) {
                b.stroking = false;
                b.half = 0;
            } else if constexpr (std::is_same_v<T, gfx::BeginFill>) {
                b.filling = true;
            } else if constexpr (std::is_same_v<T, gfx::EndFill>) {
                b.filling = false;
            } else if constexpr (std::is_same_v<T, gfx::MoveTo>) {
                // A pen move alone paints nothing.
                if (finite(c.p)) b.pen = c.p;
            } else if constexpr (std::is_same_v<T, gfx::LineTo>) {
                // The return leaves only this command's visitor; the pen stays put and the next
                // segment starts from the last good point.
                if (!finite(c.p)) return;
                if (b.painting()) {
                    // The start must be added here because a move adds nothing. With thickness 4,
                    // a line from (0, 0) to (10, 0) gives x -2, y -2, width 14, height 4.
                    b.add(b.pen);
                    b.add(c.p);
                }
                b.pen = c.p;
            } else if constexpr (std::is_same_v<T, gfx::CurveTo>) {
                if (!finite(c.control) || !finite(c.anchor)) return;
                if (b.painting()) b.addCurve(b.pen, c.control, c.anchor);
                b.pen = c.anchor;
            } else if constexpr (std::is_same_v<T, gfx::Rectangle> || std::is_same_v<T, gfx::RoundRect> ||
                                 std::is_same_v<T, gfx::Ellipse>) {
                if (b.painting() && finite(c.r)) b.addBox(c.r.x, c.r.y, c.r.width, c.r.height);
            } else if constexpr (std::is_same_v<T, gfx::Circle>) {
                if (!b.painting() || !finite(c.centre) || !std::isfinite(c.radius)) return;
                const double r = std::abs(c.radius);
                b.addBox(c.centre.x - r, c.centre.y - r, 2 * r, 2 * r);
            }
        }, cmd);
    }
    return b.rect();
}

}  // namespace zembra
