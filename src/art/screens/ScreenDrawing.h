// Drawing helpers shared by the screen art: text fields in the screen type, round and pill
// buttons that take touches as a whole, the padlock of a locked button and the star of a result.
// Coordinates are design units; a button's origin is its centre, so a tap on the centre of a
// named button always lands on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace zembra {

class ScreenDrawing {
public:
    // A text field centred in a box of the given width whose top edge is at y.
    static std::shared_ptr<TextField> text(const std::string& name, const std::string& content, double size,
                                           std::uint32_t colour, double centreX, double y, double width,
                                           bool bold = true);
    // A round button of the given radius, centred on its origin.
    static std::shared_ptr<Clip> roundButton(const std::string& name, double radius, std::uint32_t fill);
    // A rounded-rectangle button centred on its origin, with a caption.
    static std::shared_ptr<Clip> pillButton(const std::string& name, double width, double height,
                                            std::uint32_t fill, const std::string& caption);
    // A round button with a picture (drawn centred on the origin, about `iconSize` across) and,
    // when `caption` is not empty, a small caption under it.
    static std::shared_ptr<Clip> iconButton(const std::string& name, double radius, std::uint32_t fill,
                                            const std::function<void(Graphics&, double iconSize)>& icon,
                                            const std::string& caption = "");
    // The rounded, slightly see-through panel behind a bar, named "back".
    static std::shared_ptr<Shape> barBack(double width, double height);
    // A small padlock centred on its origin, in its own child named `name`.
    static std::shared_ptr<Shape> padlock(const std::string& name, double size);
    // The sheet that dims the whole design area under a popup, named `name`; it takes the touches
    // that would otherwise reach the board below.
    static std::shared_ptr<Shape> dimSheet(const std::string& name, double alpha = 0.62);
    // The round picture at the top of a popup: a dark disc with a light icon, centred at (x, y).
    static std::shared_ptr<Shape> medal(double x, double y, const std::function<void(Graphics&, double, std::uint32_t)>& icon);
    // Brings a single-line field's size down until its text is at most maxWidth wide (never
    // below minSize); a text that fits keeps its size.
    static void shrinkToFit(TextField& field, double maxWidth, double minSize = 7);
    static constexpr double BADGE_RADIUS = 17;
    // The small red disc behind a count (the valet badge, the push badge), centred on its origin.
    static std::shared_ptr<Shape> badgeDisc();
    // A popup's panel: a rounded rectangle centred on x, top edge at y.
    static std::shared_ptr<Shape> panel(const std::string& name, double centreX, double top, double width,
                                        double height);
    // Every button shows itself pressed (a shade over its face, a touch smaller) from the press
    // until the finger lifts anywhere.
    static void addPressedState(Clip& button, std::shared_ptr<Shape> shade);
    // A five-pointed star centred at (cx, cy).
    static void drawStar(Graphics& g, double cx, double cy, double outer, double inner);
    // A triangle pointing right (dir 1) or left (dir -1), centred on (cx, cy).
    static void drawArrow(Graphics& g, double cx, double cy, double size, int dir);
};

}  // namespace zembra
