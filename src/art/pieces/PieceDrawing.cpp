/*
 * Draws the parts that several pieces share. A badge is made in two steps: numberBadge or aidBadge
 * builds the disc with an empty named child, and setBadgeNumber or setAidSymbol later finds that
 * child by name and fills it, so one badge can serve a piece through its frames. The car functions
 * add to the Graphics they are given without clearing it, so a caller that repaints, as the car's
 * frame handler does, has to clear it first.
 */
#include "art/pieces/PieceDrawing.h"

#include <cmath>
#include <string>

#include "art/pieces/PiecePalette.h"

namespace zembra {

namespace {
constexpr double BADGE_RADIUS = 13;
constexpr double BADGE_FONT_SIZE = 18;
constexpr double AID_SIZE = 10;   // the symbol's half size
constexpr double PI = 3.14159265358979323846;

// Traces the outline into the caller's open fill. Corners alternate between the two radii,
// starting straight up at -PI/2; five points give steps of 36 degrees, and the last turn, i = 10,
// lands on the first corner again and closes the star.
void drawStar(Graphics& g, int points, double outer, double inner) {
    for (int i = 0; i <= 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -PI / 2 + i * PI / points;
        if (i == 0) g.moveTo(r * std::cos(a), r * std::sin(a));
        else g.lineTo(r * std::cos(a), r * std::sin(a));
    }
}
}  // namespace

std::shared_ptr<Container> PieceDrawing::aidBadge() {
    auto badge = std::make_shared<Container>();
    badge->name = "aidBadge";
    auto disc = std::make_shared<Shape>();
    disc->name = "disc";
    disc->graphics.lineStyle(2, PiecePalette::BADGE_TEXT, 0.5);
    disc->graphics.beginFill(PiecePalette::BADGE);
    disc->graphics.drawCircle(0, 0, AID_RADIUS);
    disc->graphics.endFill();
    badge->addChild(disc);
    auto symbol = std::make_shared<Shape>();
    symbol->name = "symbol";
    badge->addChild(symbol);
    return badge;
}

// Redraws the badge's existing child, so it can run again at each change of frame. A badge without
// a Shape named "symbol" is left as it was.
void PieceDrawing::setAidSymbol(Container& badge, int index) {
    auto symbol = std::dynamic_pointer_cast<Shape>(badge.getChildByName("symbol"));
    if (!symbol) return;
    Graphics& g = symbol->graphics;
    // Wiped before the switch, so an index without a case leaves a bare disc and not the previous
    // symbol.
    g.clear();
    const std::uint32_t ink = PiecePalette::BADGE_TEXT;
    const double s = AID_SIZE;
    switch (index) {
        case 0:   // disc
            g.beginFill(ink);
            g.drawCircle(0, 0, s);
            g.endFill();
            break;
        case 1:   // square
            g.beginFill(ink);
            g.drawRect(-s * 0.85, -s * 0.85, s * 1.7, s * 1.7);
            g.endFill();
            break;
        case 2:   // triangle, its centre of area on the disc's centre
            g.beginFill(ink);
            g.moveTo(0, -s * 1.1);
            g.lineTo(s * 1.05, s * 0.75);
            g.lineTo(-s * 1.05, s * 0.75);
            g.lineTo(0, -s * 1.1);
            g.endFill();
            break;
        case 3:   // five-pointed star
            g.beginFill(ink);
            drawStar(g, 5, s * 1.15, s * 0.48);
            g.endFill();
            break;
        case 4:   // cross
        {
            // One outline, so the arms do not overlap in the fill.
            const double t = s * 0.34;
            // With t = 3.4 each bar is 6.8 wide and 20 long; the corners run clockwise from the
            // left end of the top arm.
            const double pts[12][2] = {{-t, -s}, {t, -s}, {t, -t}, {s, -t}, {s, t}, {t, t},
                                       {t, s}, {-t, s}, {-t, t}, {-s, t}, {-s, -t}, {-t, -t}};
            g.beginFill(ink);
            g.moveTo(pts[0][0], pts[0][1]);
            for (const auto& p : pts) g.lineTo(p[0], p[1]);
            g.endFill();
        }
            break;
        case 5:   // ring
            // The 4.5-wide line is centred on radius 7.5, so the ring covers 5.25 to 9.75 and
            // keeps within the half size of 10.
            g.lineStyle(s * 0.45, ink);
            g.drawCircle(0, 0, s * 0.75);
            break;
        default:
            break;
    }
}

std::shared_ptr<Shape> PieceDrawing::footprint(double left, double top, double width, double height) {
    auto shape = std::make_shared<Shape>();
    shape->name = "footprint";
    // No line style is set, since a stroke would push the box past the given rectangle.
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
    // setBadgeNumber moves the text only up or down, so the sideways centring rests on this
    // alignment.
    text->align = TextAlign::CENTER;
    badge->addChild(text);
    return badge;
}

void PieceDrawing::setBadgeNumber(Container& badge, int number) {
    auto text = std::dynamic_pointer_cast<TextField>(badge.getChildByName("numTxt"));
    if (!text) return;
    text->text = std::to_string(number);
    // Put back to 0 before measuring, so the offset from an earlier call cannot get into the box.
    text->y = 0;
    const Rect box = text->contentBounds();
    // Brings the middle of the measured box to the badge's origin: a box at y 2 with height 20
    // gives y = -12.
    text->y = -(box.y + box.height / 2);
}

void PieceDrawing::drawShadow(Graphics& g, double left, double right) {
    g.noLine();
    g.beginFill(PiecePalette::SHADOW, 0.22);
    // Still ends at right: for -86 and 26 it runs from -83 to 26. Its y range of -20 to 26 sits
    // lower than the body's -22 to 22, so it shows along one side.
    g.drawRoundRect(left + 3, -20, right - left - 3, 46, 14);
    g.endFill();
}

void PieceDrawing::drawCarBody(Graphics& g, std::uint32_t colour) {
    // The outline, roof and mirrors are derived from the one colour, so a new car colour needs no
    // other values: 0x0099FF at -0.35 gives 0x0063A6.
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
    // The mirrors reach 4 units beyond the body's sides at y -22 and 22 and overlap it by 1, which
    // leaves no gap.
    g.drawRoundRect(-6, -26, 7, 5, 2);
    g.drawRoundRect(-6, 21, 7, 5, 2);
    g.endFill();
}

void PieceDrawing::drawWheels(Graphics& g, double frontX, double rearX) {
    g.noLine();
    g.beginFill(PiecePalette::TYRE);
    for (double wx : {frontX, rearX}) {
        // The tyres span 18 to 26 on each side, so they must be drawn before the body, which
        // covers them up to 22.
        g.drawRoundRect(wx, -26, 18, 8, 3);
        g.drawRoundRect(wx, 18, 18, 8, 3);
    }
    g.endFill();
}

// Uses fixed positions that match drawCarBody: the lights end at x 26 and -86, the body's two
// ends, and the windows lie just outside the roof's -52 to -6. A change to the body's size has to
// be made here too.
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
