// The few drawing pieces the desktop stand-ins share: a full-stage backdrop that takes every
// touch, rounded panels, text labels and tappable buttons, all in design units and in one
// quiet palette, so a dialog, the achievements view and the local video look like one family.
// Buttons are containers that take touches as a whole (mouseChildren false), so a tap on the
// label reports the button, and scripts can tap them by name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace zembra {

class OverlayKit {
public:
    static constexpr std::uint32_t BACKDROP_RGB = 0x000000;
    static constexpr double BACKDROP_ALPHA = 0.55;
    static constexpr std::uint32_t PANEL_RGB = 0xF7F4EC;
    static constexpr std::uint32_t PANEL_EDGE_RGB = 0x3A3F4B;
    static constexpr std::uint32_t TEXT_RGB = 0x22252C;
    static constexpr std::uint32_t MUTED_TEXT_RGB = 0x6B7080;
    static constexpr std::uint32_t BUTTON_RGB = 0x2F7BD9;
    static constexpr std::uint32_t BUTTON_TEXT_RGB = 0xFFFFFF;
    static constexpr std::uint32_t EARNED_RGB = 0x3DA35D;
    static constexpr double PANEL_RADIUS = 24;
    static constexpr double BUTTON_RADIUS = 14;

    // A rectangle over the whole stage; it takes every touch that reaches it.
    static std::shared_ptr<Shape> makeBackdrop(std::uint32_t rgb = BACKDROP_RGB, double alpha = BACKDROP_ALPHA);
    // A rounded panel with its top-left corner at (0, 0).
    static std::shared_ptr<Shape> makePanel(double width, double height, std::uint32_t rgb = PANEL_RGB);
    // A label; with a width it is a box of that width (wrapping when multiline), else sized to
    // the text.
    static std::shared_ptr<TextField> makeText(const std::string& text, double size, std::uint32_t rgb, bool bold,
                                               TextAlign align = TextAlign::LEFT, double width = 0,
                                               bool multiline = false);
    // A named button with a centred label; onTap runs on each click of it.
    static std::shared_ptr<Container> makeButton(const std::string& name, const std::string& label, double width,
                                                 double height, std::function<void()> onTap,
                                                 std::uint32_t rgb = BUTTON_RGB);
    // Keeps presses, moves, clicks and swipes that land in the subtree from bubbling on to the
    // game below. Releases still bubble, so a drag begun before the overlay opened can end.
    static void swallowTouches(DisplayObject& root);
    // The height of one line of text at the size.
    static double lineHeight(double size, bool bold);
    // The height a text field takes once laid out.
    static double textHeight(const TextField& field);
};

}  // namespace zembra
