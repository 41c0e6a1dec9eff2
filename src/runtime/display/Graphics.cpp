#include "runtime/display/Graphics.h"

#include <type_traits>

namespace zembra {

namespace {
struct BoundsBuilder {
    Rect box;
    double half = 0;        // half the current line thickness
    bool stroking = false;
    Point pen;

    void addPoint(Point p, double grow) {
        box = box.united(Rect{p.x - grow, p.y - grow, 2 * grow > 0 ? 2 * grow : 1e-9, 2 * grow > 0 ? 2 * grow : 1e-9});
    }
    void addRect(const Rect& r) {
        const double g = stroking ? half : 0;
        box = box.united(Rect{r.x - g, r.y - g, r.width + 2 * g, r.height + 2 * g});
    }
};
}  // namespace

Rect Graphics::bounds() const {
    BoundsBuilder b;
    for (const gfx::Command& cmd : commands_) {
        std::visit([&b](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, gfx::LineStyle>) {
                b.stroking = c.thickness > 0;
                b.half = c.thickness / 2;
            } else if constexpr (std::is_same_v<T, gfx::NoLine>) {
                b.stroking = false;
                b.half = 0;
            } else if constexpr (std::is_same_v<T, gfx::MoveTo>) {
                b.pen = c.p;
                b.addPoint(c.p, b.stroking ? b.half : 0);
            } else if constexpr (std::is_same_v<T, gfx::LineTo>) {
                b.addPoint(b.pen, b.stroking ? b.half : 0);
                b.addPoint(c.p, b.stroking ? b.half : 0);
                b.pen = c.p;
            } else if constexpr (std::is_same_v<T, gfx::CurveTo>) {
                // The curve stays inside the triangle of its points; exact enough for hit boxes.
                b.addPoint(b.pen, b.stroking ? b.half : 0);
                b.addPoint(c.control, b.stroking ? b.half : 0);
                b.addPoint(c.anchor, b.stroking ? b.half : 0);
                b.pen = c.anchor;
            } else if constexpr (std::is_same_v<T, gfx::Rectangle>) {
                b.addRect(c.r);
            } else if constexpr (std::is_same_v<T, gfx::RoundRect>) {
                b.addRect(c.r);
            } else if constexpr (std::is_same_v<T, gfx::Circle>) {
                b.addRect(Rect{c.centre.x - c.radius, c.centre.y - c.radius, 2 * c.radius, 2 * c.radius});
            } else if constexpr (std::is_same_v<T, gfx::Ellipse>) {
                b.addRect(c.r);
            }
        }, cmd);
    }
    return b.box;
}

}  // namespace zembra
