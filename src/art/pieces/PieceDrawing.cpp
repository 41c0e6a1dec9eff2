#include "art/pieces/PieceDrawing.h"

#include <string>

#include "art/pieces/PiecePalette.h"

namespace zembra {

namespace {
constexpr double BADGE_RADIUS = 13;
constexpr double BADGE_FONT_SIZE = 18;
}  // namespace

std::shared_ptr<Shape> PieceDrawing::footprint(double left, double top, double width, double height) {
    auto shape = std::make_shared<Shape>();
    shape->name = "footprint";
    shape->graphics.beginFill(0x000000, 0.0);
    shape->graphics.drawRect(left, top, width, height);
    shape->graphics.endFill();
    return shape;
}

std::shared_ptr<Container> PieceDrawing::numberBadge() {
    auto badge = std::make_shared<Container>();
    badge->name = "badge";
    auto disc = std::make_shared<Shape>();
    disc->name = "disc";
    disc->graphics.lineStyle(2, PiecePalette::BADGE_TEXT, 0.35);
    disc->graphics.beginFill(PiecePalette::BADGE);
    disc->graphics.drawCircle(0, 0, BADGE_RADIUS);
    disc->graphics.endFill();
    badge->addChild(disc);
    auto text = std::make_shared<TextField>();
    text->name = "numTxt";
    text->fontSize = BADGE_FONT_SIZE;
    text->bold = true;
    text->colour = PiecePalette::BADGE_TEXT;
    text->align = TextAlign::CENTER;
    badge->addChild(text);
    return badge;
}

void PieceDrawing::setBadgeNumber(Container& badge, int number) {
    auto text = std::dynamic_pointer_cast<TextField>(badge.getChildByName("numTxt"));
    if (!text) return;
    text->text = std::to_string(number);
    text->y = 0;
    const Rect box = text->contentBounds();
    text->y = -(box.y + box.height / 2);
}

void PieceDrawing::drawShadow(Graphics& g, double left, double right) {
    g.noLine();
    g.beginFill(PiecePalette::SHADOW, 0.22);
    g.drawRoundRect(left + 3, -20, right - left - 3, 46, 14);
    g.endFill();
}

void PieceDrawing::drawCarBody(Graphics& g, std::uint32_t colour) {
    g.lineStyle(2, PiecePalette::shade(colour, -0.35));
    g.beginFill(colour);
    g.drawRoundRect(-86, -22, 112, 44, 16);
    g.endFill();
    // Roof, a little lighter, so the cabin reads from above.
    g.lineStyle(1, PiecePalette::shade(colour, -0.2));
    g.beginFill(PiecePalette::shade(colour, 0.22));
    g.drawRoundRect(-52, -16, 46, 32, 8);
    g.endFill();
    // Mirrors just ahead of the windscreen.
    g.noLine();
    g.beginFill(PiecePalette::shade(colour, -0.25));
    g.drawRoundRect(-6, -26, 7, 5, 2);
    g.drawRoundRect(-6, 21, 7, 5, 2);
    g.endFill();
}

void PieceDrawing::drawWheels(Graphics& g, double frontX, double rearX) {
    g.noLine();
    g.beginFill(PiecePalette::TYRE);
    for (double wx : {frontX, rearX}) {
        g.drawRoundRect(wx, -26, 18, 8, 3);
        g.drawRoundRect(wx, 18, 18, 8, 3);
    }
    g.endFill();
}

void PieceDrawing::drawCarDetails(Graphics& g) {
    g.noLine();
    // Windscreen: the wide glass faces forward, the narrow one backward.
    g.beginFill(PiecePalette::GLASS);
    g.moveTo(-4, -17);
    g.lineTo(9, -13);
    g.lineTo(9, 13);
    g.lineTo(-4, 17);
    g.lineTo(-4, -17);
    g.endFill();
    g.beginFill(PiecePalette::GLASS_SHINE, 0.8);
    g.moveTo(-1, -12);
    g.lineTo(5, -10);
    g.lineTo(5, -4);
    g.lineTo(-1, -5);
    g.lineTo(-1, -12);
    g.endFill();
    g.beginFill(PiecePalette::GLASS);
    g.moveTo(-64, -15);
    g.lineTo(-56, -16);
    g.lineTo(-56, 16);
    g.lineTo(-64, 15);
    g.lineTo(-64, -15);
    g.endFill();
    // Headlights at the front corners, tail lights at the back.
    g.beginFill(PiecePalette::HEADLIGHT);
    g.drawRoundRect(20, -19, 6, 9, 3);
    g.drawRoundRect(20, 10, 6, 9, 3);
    g.endFill();
    g.beginFill(PiecePalette::TAILLIGHT);
    g.drawRoundRect(-86, -18, 4, 8, 1);
    g.drawRoundRect(-86, 10, 4, 8, 1);
    g.endFill();
}

}  // namespace zembra
