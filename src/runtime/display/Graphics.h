// The vector drawing commands of a Shape, kept as data: the game parts and the art build the
// list, the renderer tessellates it, and the bounds come from the same geometry so that hit
// tests match what is drawn.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "runtime/display/Geometry.h"

namespace zembra {

// 0xRRGGBB colour plus a separate alpha 0..1, as the art thinks of colours.
struct Colour {
    std::uint32_t rgb = 0x000000;
    double alpha = 1.0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

namespace gfx {
struct LineStyle { double thickness; Colour colour; };      // thickness <= 0: no stroke
struct NoLine {};
struct BeginFill { Colour colour; };
struct EndFill {};
struct MoveTo { Point p; };
struct LineTo { Point p; };
struct CurveTo { Point control; Point anchor; };            // quadratic Bézier
struct Rectangle { Rect r; };
struct RoundRect { Rect r; double radius; };
struct Circle { Point centre; double radius; };
struct Ellipse { Rect r; };
using Command = std::variant<LineStyle, NoLine, BeginFill, EndFill, MoveTo, LineTo, CurveTo,
                             Rectangle, RoundRect, Circle, Ellipse>;
}  // namespace gfx

// Lines always have round joins and caps. A fill closes each sub-path it covers. Geometry drawn
// with neither a line style nor a fill shows nothing, so it adds nothing to the bounds either.
class Graphics {
public:
    void clear() { commands_.clear(); ++version_; }
    void lineStyle(double thickness, std::uint32_t rgb, double alpha = 1.0) { add(gfx::LineStyle{thickness, {rgb, alpha}}); }
    void noLine() { add(gfx::NoLine{}); }
    void beginFill(std::uint32_t rgb, double alpha = 1.0) { add(gfx::BeginFill{{rgb, alpha}}); }
    void endFill() { add(gfx::EndFill{}); }
    void moveTo(double x, double y) { add(gfx::MoveTo{{x, y}}); }
    void lineTo(double x, double y) { add(gfx::LineTo{{x, y}}); }
    void curveTo(double cx, double cy, double ax, double ay) { add(gfx::CurveTo{{cx, cy}, {ax, ay}}); }
    void drawRect(double x, double y, double w, double h) { add(gfx::Rectangle{{x, y, w, h}}); }
    void drawRoundRect(double x, double y, double w, double h, double radius) { add(gfx::RoundRect{{x, y, w, h}, radius}); }
    void drawCircle(double x, double y, double radius) { add(gfx::Circle{{x, y}, radius}); }
    void drawEllipse(double x, double y, double w, double h) { add(gfx::Ellipse{{x, y, w, h}}); }

    const std::vector<gfx::Command>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    // Bumps on every change so a renderer can cache its tessellation.
    std::uint64_t version() const { return version_; }

    // Box of everything drawn, strokes widened by half their thickness; curves by their true
    // extremes. Nothing drawn (or only a bare point with no stroke) gives an empty box.
    // Allocation-free: it is read for every car pair on every frame.
    Rect bounds() const;

private:
    void add(gfx::Command c) { commands_.push_back(std::move(c)); ++version_; }
    std::vector<gfx::Command> commands_;
    std::uint64_t version_ = 0;
};

}  // namespace zembra
