// Points, axis-aligned boxes and 2D affine matrices shared by the display tree, the tweens and
// the renderer. Angles are degrees, clockwise on screen (y grows downward).
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zembra {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Boxes that only touch along an edge do not intersect.
    bool intersects(const Rect& o) const {
        if (isEmpty() || o.isEmpty()) return false;
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    bool contains(double px, double py) const {
        return px >= x && px < right() && py >= y && py < bottom();
    }
    // Smallest box holding both; an empty box adds nothing.
    Rect united(const Rect& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        const double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// | a c tx |
// | b d ty |   maps (x, y) to (a x + c y + tx, b x + d y + ty)
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Quarter turns come out exact: pieces sit at 0/90/180/270 degrees, and a cosine of 6e-17
    // would make two cars that share only an edge overlap. Values that are not finite numbers
    // count as the identity's (0 offset, scale 1, no turn) so one bad tween value cannot poison
    // every box above it.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg) {
        const auto finiteOr = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
        x = finiteOr(x, 0);
        y = finiteOr(y, 0);
        scaleX = finiteOr(scaleX, 1);
        scaleY = finiteOr(scaleY, 1);
        double turn = std::fmod(finiteOr(rotationDeg, 0), 360.0);
        if (turn < 0) turn += 360.0;
        double cs = 1, sn = 0;
        if (turn == 90) {
            cs = 0; sn = 1;
        } else if (turn == 180) {
            cs = -1; sn = 0;
        } else if (turn == 270) {
            cs = 0; sn = -1;
        } else if (turn != 0) {
            const double r = turn * std::numbers::pi / 180.0;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ inner: first inner, then this.
    Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
                a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    // A singular matrix (a zero scale) inverts to the identity so callers never divide by zero.
    Matrix inverted() const {
        const double det = determinant();
        if (std::abs(det) < 1e-12) return {};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned box of a transformed box.
    Rect apply(const Rect& r) const {
        if (r.isEmpty()) return {};
        const Point p[4] = {apply(Point{r.left(), r.top()}), apply(Point{r.right(), r.top()}),
                            apply(Point{r.left(), r.bottom()}), apply(Point{r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const Point& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace zembra
