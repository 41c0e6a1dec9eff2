/*
 * Builds the shared pieces of screen art as ready display objects: texts, buttons, panels, badges
 * and padlocks, plus star and arrow paths drawn into a caller's Graphics. The round, pill and icon
 * buttons go through one builder, which draws their outline twice, as the face and as a hidden
 * shade, and then wires the press handling. Captions and pictures are added after that, so the
 * shade is raised to the top at press time. The star and arrow helpers only trace an outline, so
 * the caller sets fill and line style around them.
 */
#include "art/screens/ScreenDrawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "art/screens/ScreenPalette.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Stage.h"

namespace zembra {

// The field is placed by its left edge, worked out from the centre: centreX 250 with width 226
// gives x = 137. The text is not fitted to the width here; a caller with long content can follow
// up with shrinkToFit.
std::shared_ptr<TextField> ScreenDrawing::text(const std::string& name, const std::string& content, double size,
                                               std::uint32_t colour, double centreX, double y, double width,
                                               bool bold) {
    auto field = std::make_shared<TextField>();
    field->name = name;
    field->text = content;
    field->fontSize = size;
    field->colour = colour;
    field->bold = bold;
    field->align = TextAlign::CENTER;
    field->width = width;
    field->x = centreX - width / 2;
    field->y = y;
    return field;
}

// The widest line sets the scale, assuming width grows in step with font size: size 24 with a
// widest line of 300 and a maxWidth of 200 becomes 16. The size is worked out once and not
// measured again, and when minSize wins the text may still be wider than maxWidth. An empty text
// measures 0, and the second test keeps that out of the division.
void ScreenDrawing::shrinkToFit(TextField& field, double maxWidth, double minSize) {
    double widest = 0;
    for (const TextLine& line : field.layoutLines()) widest = std::max(widest, line.width);
    if (widest > maxWidth && widest > 0) field.fontSize = std::max(minSize, field.fontSize * maxWidth / widest);
}

namespace {
// Scale of a held button. Release sets the scale to 1 and not to a remembered value, so a button
// using this state should rest at scale 1.
constexpr double PRESSED_SCALE = 0.94;

// A button takes touches as a whole; its face is drawn by the caller between the fill calls, and
// the same outline, darkened, is its pressed state.
std::shared_ptr<Clip> buttonWithFace(const std::string& name, std::uint32_t fill, const std::function<void(Graphics&)>& draw) {
    auto button = std::make_shared<Clip>();
    button->name = name;
    button->mouseChildren = false;
    auto face = std::make_shared<Shape>();
    face->name = "face";
    face->graphics.lineStyle(3, ScreenPalette::BUTTON_EDGE);
    face->graphics.beginFill(fill);
    draw(face->graphics);
    face->graphics.endFill();
    // The face becomes child 0 and the shade child 1; iconButton relies on this order to slip its
    // picture between them.
    button->addChild(face);
    auto shade = std::make_shared<Shape>();
    shade->name = "pressed";
    shade->graphics.beginFill(ScreenPalette::DIM, 0.35);
    // The same callback runs a second time, on another Graphics, so it must draw the same path on
    // each call and keep no state between them.
    draw(shade->graphics);
    shade->graphics.endFill();
    ScreenDrawing::addPressedState(*button, shade);
    return button;
}
}  // namespace

// The shade becomes a child of the button, which then keeps it alive; the listeners hold it
// weakly, so they neither extend its life nor touch it once it is gone. Call this once per button,
// since each call adds another press listener.
void ScreenDrawing::addPressedState(Clip& button, std::shared_ptr<Shape> shade) {
    shade->visible = false;
    // The shade is decoration and must not become the target of a touch itself.
    shade->mouseEnabled = false;
    // The shade goes on top of everything the button shows, however it was dressed afterwards:
    // it is raised when the press begins.
    button.addChild(shade);
    const std::weak_ptr<Shape> weakShade = shade;
    button.addEventListener(EventType::POINTER_DOWN, [weakShade](Event& e) {
        auto* target = e.currentTarget();
        const auto shadeNow = weakShade.lock();
        if (!target || !shadeNow) return;
        // The cast holds because the listener is registered on the button parameter, which is a
        // Clip.
        auto* self = static_cast<Clip*>(target);
        // In a pill button the children are face 0, shade 1, caption 2, so the first press moves
        // the shade to index 2 and the caption darkens too. The shade must still be a child of the
        // button for this to work.
        self->setChildIndex(shadeNow.get(), self->numChildren() - 1);
        shadeNow->visible = true;
        self->scaleX = self->scaleY = PRESSED_SCALE;
        Stage* stage = self->stage();
        if (!stage) return;
        const std::weak_ptr<DisplayObject> weakSelf = self->shared_from_this();
        // The release listener has to remove itself, but its id is known only after
        // addEventListener returns. The shared box is captured first and filled by the assignment,
        // so the listener reads the real id when it runs.
        auto id = std::make_shared<ListenerId>(0);
        // The release may land anywhere (or on nothing): the stage hears every one first.
        *id = stage->addEventListener(EventType::POINTER_UP, [weakSelf, weakShade, id, stage](Event&) {
            if (const auto s = weakShade.lock()) s->visible = false;
            if (const auto b = weakSelf.lock()) b->scaleX = b->scaleY = 1;
            stage->removeEventListener(*id);
        }, true);
    });
}

// The caption hangs below the disc: radius 40 gives an icon size of 42, a caption top at y = 46
// and a caption box 140 wide. It lies outside the shade's circle, so a press shrinks it with the
// button but does not darken it.
std::shared_ptr<Clip> ScreenDrawing::iconButton(const std::string& name, double radius, std::uint32_t fill,
                                                const std::function<void(Graphics&, double)>& icon,
                                                const std::string& caption) {
    auto button = buttonWithFace(name, fill, [radius](Graphics& g) { g.drawCircle(0, 0, radius); });
    auto picture = std::make_shared<Shape>();
    picture->name = "icon";
    icon(picture->graphics, radius * 1.05);
    button->addChildAt(picture, 1);
    if (!caption.empty()) {
        button->addChild(text("caption", caption, 16, ScreenPalette::LABEL, 0, radius + 6, radius * 2 + 60));
    }
    return button;
}

// Disc and icon share one Shape, with the icon drawn second so that it lands on top of the disc.
// The drawing is centred on the shape's origin, and x and y then move the whole shape.
std::shared_ptr<Shape> ScreenDrawing::medal(double x, double y,
                                            const std::function<void(Graphics&, double, std::uint32_t)>& icon) {
    auto medal = std::make_shared<Shape>();
    medal->name = "medal";
    medal->graphics.lineStyle(4, ScreenPalette::PANEL_EDGE);
    medal->graphics.beginFill(ScreenPalette::ACCENT_DARK);
    medal->graphics.drawCircle(0, 0, 52);
    medal->graphics.endFill();
    icon(medal->graphics, 58, ScreenPalette::ICON);
    medal->x = x;
    medal->y = y;
    return medal;
}

std::shared_ptr<Shape> ScreenDrawing::badgeDisc() {
    auto disc = std::make_shared<Shape>();
    disc->name = "disc";
    disc->graphics.lineStyle(2, ScreenPalette::ICON);
    disc->graphics.beginFill(ScreenPalette::BADGE);
    disc->graphics.drawCircle(0, 0, BADGE_RADIUS);
    disc->graphics.endFill();
    return disc;
}

// The rectangle starts at the shape's own origin, so the sheet covers the design area only if its
// parent sits unscaled at the stage's top-left corner.
std::shared_ptr<Shape> ScreenDrawing::dimSheet(const std::string& name, double alpha) {
    auto sheet = std::make_shared<Shape>();
    sheet->name = name;
    sheet->graphics.beginFill(ScreenPalette::DIM, alpha);
    sheet->graphics.drawRect(0, 0, STAGE_WIDTH, STAGE_HEIGHT);
    sheet->graphics.endFill();
    return sheet;
}

// The position goes into the path and the shape itself stays at (0, 0): centreX 300 with width 580
// draws from x = 10. Reading the shape's x or y therefore does not tell where the panel is.
std::shared_ptr<Shape> ScreenDrawing::panel(const std::string& name, double centreX, double top, double width,
                                            double height) {
    auto shape = std::make_shared<Shape>();
    shape->name = name;
    shape->graphics.lineStyle(3, ScreenPalette::PANEL_EDGE);
    shape->graphics.beginFill(ScreenPalette::PANEL);
    shape->graphics.drawRoundRect(centreX - width / 2, top, width, height, 28);
    shape->graphics.endFill();
    return shape;
}

std::shared_ptr<Clip> ScreenDrawing::roundButton(const std::string& name, double radius, std::uint32_t fill) {
    return buttonWithFace(name, fill, [radius](Graphics& g) { g.drawCircle(0, 0, radius); });
}

std::shared_ptr<Clip> ScreenDrawing::pillButton(const std::string& name, double width, double height,
                                                std::uint32_t fill, const std::string& caption) {
    auto button = buttonWithFace(name, fill, [width, height](Graphics& g) {
        g.drawRoundRect(-width / 2, -height / 2, width, height, height / 2);
    });
    const double size = ScreenPalette::BUTTON_TEXT_SIZE;
    // Text size 22 puts the caption's top at -14.3, which sets the line roughly around the
    // button's middle. The box leaves 8 units free on each side, and a longer caption is not
    // shrunk.
    button->addChild(text("caption", caption, size, ScreenPalette::ICON, 0, -size * 0.65, width - 16));
    return button;
}

// All measures scale with size. For size 20 the shackle's legs stand at x = -5.6 and 5.6, its top
// reaches y = -15.75, and the body runs from y = -3 to 12.
std::shared_ptr<Shape> ScreenDrawing::padlock(const std::string& name, double size) {
    auto lock = std::make_shared<Shape>();
    lock->name = name;
    Graphics& g = lock->graphics;
    const double w = size, h = size * 0.75;
    g.lineStyle(size * 0.16, ScreenPalette::LOCK);
    // The legs start at -0.1 h, a little below the body's top edge at -0.2 h, so the body drawn
    // later covers their ends and no gap shows.
    g.moveTo(-w * 0.28, -h * 0.1);
    g.lineTo(-w * 0.28, -h * 0.55);
    g.curveTo(-w * 0.28, -h * 1.05, 0, -h * 1.05);
    g.curveTo(w * 0.28, -h * 1.05, w * 0.28, -h * 0.55);
    g.lineTo(w * 0.28, -h * 0.1);
    // The thick shackle stroke is switched off first, or it would also outline the body and the
    // keyhole.
    g.noLine();
    g.beginFill(ScreenPalette::LOCK);
    g.drawRoundRect(-w / 2, -h * 0.2, w, h, size * 0.15);
    g.endFill();
    g.beginFill(ScreenPalette::BAR);
    g.drawCircle(0, h * 0.2, size * 0.1);
    g.endFill();
    return lock;
}

// Points come every 36 degrees, starting straight up, with even steps on the outer radius and odd
// ones on the inner. Step 10 repeats step 0, which closes the outline.
void ScreenDrawing::drawStar(Graphics& g, double cx, double cy, double outer, double inner) {
    for (int i = 0; i <= 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (i == 0) {
            g.moveTo(px, py);
        } else {
            g.lineTo(px, py);
        }
    }
}

// For size 20 and dir 1 the tip is at cx + 10 and the base at cx - 8, spanning 11 above and below
// cy. A dir of 0 counts as right.
void ScreenDrawing::drawArrow(Graphics& g, double cx, double cy, double size, int dir) {
    const double d = dir >= 0 ? 1 : -1;
    g.moveTo(cx + d * size * 0.5, cy);
    g.lineTo(cx - d * size * 0.4, cy - size * 0.55);
    g.lineTo(cx - d * size * 0.4, cy + size * 0.55);
    g.lineTo(cx + d * size * 0.5, cy);
}

// Unlike the buttons, the bar grows right and down from its origin, so its contents are placed
// from the top-left corner.
std::shared_ptr<Shape> ScreenDrawing::barBack(double width, double height) {
    auto back = std::make_shared<Shape>();
    back->name = "back";
    back->graphics.lineStyle(2, ScreenPalette::BAR_EDGE);
    back->graphics.beginFill(ScreenPalette::BAR, 0.92);
    back->graphics.drawRoundRect(0, 0, width, height, 18);
    back->graphics.endFill();
    return back;
}

}  // namespace zembra
