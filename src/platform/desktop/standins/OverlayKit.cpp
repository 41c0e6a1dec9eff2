/*
 * Builds display objects and hands them to the caller, keeping no state of its own. The pieces are
 * drawn from (0, 0), so callers place them by setting x and y afterwards. Touch handling is split:
 * text ignores the pointer, a button answers as one object, and swallowTouches is applied by the
 * caller to the root that holds them.
 */
#include "platform/desktop/standins/OverlayKit.h"

#include "runtime/display/EventType.h"
#include "runtime/display/Stage.h"

namespace zembra {

std::shared_ptr<Shape> OverlayKit::makeBackdrop(std::uint32_t rgb, double alpha) {
    auto backdrop = std::make_shared<Shape>();
    backdrop->name = "backdrop";
    backdrop->graphics.beginFill(rgb, alpha);
    backdrop->graphics.drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    backdrop->graphics.endFill();
    return backdrop;
}

std::shared_ptr<Shape> OverlayKit::makePanel(double width, double height, std::uint32_t rgb) {
    auto panel = std::make_shared<Shape>();
    panel->name = "panel";
    panel->graphics.lineStyle(3, PANEL_EDGE_RGB, 0.35);
    panel->graphics.beginFill(rgb);
    panel->graphics.drawRoundRect(0, 0, width, height, PANEL_RADIUS);
    panel->graphics.endFill();
    return panel;
}

std::shared_ptr<TextField> OverlayKit::makeText(const std::string& text, double size, std::uint32_t rgb, bool bold,
                                                TextAlign align, double width, bool multiline) {
    auto field = std::make_shared<TextField>();
    field->text = text;
    field->fontSize = size;
    field->colour = rgb;
    field->bold = bold;
    field->align = align;
    field->width = width;
    field->multiline = multiline;
    // Keeps a label lying over something tappable from becoming the target of the touch itself.
    field->mouseEnabled = false;
    return field;
}

std::shared_ptr<Container> OverlayKit::makeButton(const std::string& name, const std::string& label, double width,
                                                  double height, std::function<void()> onTap, std::uint32_t rgb) {
    auto button = std::make_shared<Container>();
    button->name = name;
    button->mouseChildren = false;

    auto face = std::make_shared<Shape>();
    face->name = "face";
    face->graphics.beginFill(rgb);
    face->graphics.drawRoundRect(0, 0, width, height, BUTTON_RADIUS);
    face->graphics.endFill();
    button->addChild(face);

    constexpr double LABEL_SIZE = 26;
    auto text = makeText(label, LABEL_SIZE, BUTTON_TEXT_RGB, true, TextAlign::CENTER, width);
    text->name = "label";
    // Centres the line vertically: in a button 68 high, a line height of 30 puts the label at 19.
    text->y = (height - lineHeight(LABEL_SIZE, true)) / 2;
    button->addChild(text);

    // An empty onTap would throw when called, so such a button gets no listener.
    if (onTap) button->addEventListener(EventType::CLICK, [onTap = std::move(onTap)](Event&) { onTap(); });
    return button;
}

void OverlayKit::swallowTouches(DisplayObject& root) {
    for (const std::string_view type :
         {EventType::POINTER_DOWN, EventType::POINTER_MOVE, EventType::CLICK, EventType::SWIPE}) {
        // Buttons inside the subtree still work, as their own listeners run before the event
        // bubbles up to root.
        root.addEventListener(type, [](Event& e) { e.stopPropagation(); });
    }
}

double OverlayKit::lineHeight(double size, bool bold) {
    // The sample has a tall letter and one with a descender, so the result does not depend on the
    // label's own letters.
    return TextField::fontMetrics().measure("Ag", size, bold).height;
}

// Set the text, size and width before asking, since wrapping decides the height.
double OverlayKit::textHeight(const TextField& field) { return field.contentBounds().height; }

}  // namespace zembra
