// Transforms, boxes and hit boxes of the display tree, and the geometry behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "runtime/display/ApproxFontMetrics.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {
namespace {

// Builds small display trees and checks the boxes, coordinates and hit tests they report against
// numbers worked out by hand. Shapes made by filledBox go into containers that are moved, turned
// and scaled, and rectNear compares each resulting box with the expected one. The later tests ask
// Graphics, TextField and Bitmap for the content box that such a tree starts from. Most tests run
// a table of cases through one body, so a failure prints the case's label. Font metrics are shared
// by all text fields, so the text test sets them before it measures and puts the approximation
// back at the end.
std::shared_ptr<Shape> filledBox(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics.beginFill(0x336699);
    s->graphics.drawRect(0, 0, w, h);
    return s;
}

::testing::AssertionResult rectNear(const Rect& got, const Rect& want) {
    // The tolerance is absolute and applies to each of the four numbers, because sines and cosines
    // of turned boxes leave tiny rounding errors. A NaN in any of them makes its comparison false,
    // so it counts as a mismatch.
    constexpr double EPS = 1e-9;
    if (std::abs(got.x - want.x) < EPS && std::abs(got.y - want.y) < EPS &&
        std::abs(got.width - want.width) < EPS && std::abs(got.height - want.height) < EPS) {
        return ::testing::AssertionSuccess();
    }
    // Returning a result instead of asserting here keeps the failure at the caller's line, where
    // the caller can still append the name of its case.
    return ::testing::AssertionFailure() << "got {" << got.x << ", " << got.y << ", " << got.width << ", "
                                         << got.height << "} want {" << want.x << ", " << want.y << ", "
                                         << want.width << ", " << want.height << "}";
}

// A 40 x 20 box at (10, 5) inside a container at (100, 50) scaled 2: the box of the child in
// each space, for turns and mirrors of the child.
TEST(DisplayBounds, TurnedAndScaledChildGivesTheBoxOfItsCornersInEverySpace) {
    // Needed for the eighth turn. At 45 degrees the corner (0, 20) lands at x = -20/√2 = -10√2 and
    // (40, 0) at x = 20√2, so the box is 30√2 wide; the far corner (40, 20) reaches y = 60/√2 =
    // 30√2.
    const double s2 = std::sqrt(2.0);
    struct Case {
        const char* what;
        double rotation, scaleX, scaleY;
        // Only the box in the parent's space is written by hand; the stage box is derived from it
        // in the loop.
        Rect inParent;
    };
    // Positive rotation takes (x, y) to (-y, x) at 90 degrees. The quarter turn therefore spans x
    // from -20 to 0 and y from 0 to 40 around the child's origin, and adding (10, 5) gives {-10,
    // 5, 20, 40}.
    const Case cases[] = {
        {"plain", 0, 1, 1, {10, 5, 40, 20}},
        {"quarter turn", 90, 1, 1, {-10, 5, 20, 40}},
        {"half turn", 180, 1, 1, {-30, -15, 40, 20}},
        {"minus quarter", -90, 1, 1, {10, -35, 20, 40}},
        {"eighth turn", 45, 1, 1, {10 - 10 * s2, 5, 30 * s2, 30 * s2}},
        {"mirrored", 0, -1, 1, {-30, 5, 40, 20}},
        {"half size, quarter turn", 90, 0.5, 0.5, {0, 5, 10, 20}},
    };
    auto stage = std::make_shared<Stage>();
    auto parent = stage->addChild(std::make_shared<Container>());
    parent->x = 100;
    parent->y = 50;
    // The parent is scaled evenly and not turned, so its boxes map to the stage by a plain
    // multiply and add, with no corners to work out again.
    parent->scaleX = parent->scaleY = 2;
    auto child = parent->addChild(filledBox(40, 20));
    child->x = 10;
    child->y = 5;
    for (const Case& c : cases) {
        // One child serves all cases, so each case must set all three fields or the turn or mirror
        // of the previous row would leak into it.
        child->rotation = c.rotation;
        child->scaleX = c.scaleX;
        child->scaleY = c.scaleY;
        EXPECT_TRUE(rectNear(child->getBounds(parent.get()), c.inParent)) << c.what << " in parent space";
        // The quarter turn, for example, gives {100 - 20, 50 + 10, 40, 80} = {80, 60, 40, 80}.
        const Rect onStage{100 + 2 * c.inParent.x, 50 + 2 * c.inParent.y, 2 * c.inParent.width, 2 * c.inParent.height};
        EXPECT_TRUE(rectNear(child->getBounds(nullptr), onStage)) << c.what << " in stage space";
        // The parent draws nothing itself and has one child, so its box on the stage must equal
        // that child's.
        EXPECT_TRUE(rectNear(parent->getBounds(nullptr), onStage)) << c.what << " as the parent's box";
        // Measured in its own space, the object's position, turn and scale drop out, leaving the
        // box as drawn.
        EXPECT_TRUE(rectNear(child->getBounds(child.get()), {0, 0, 40, 20})) << c.what << " in its own space";
    }
}

// Checks that visibility plays no part in boxes, and that the space asked for need not be an
// ancestor of the object.
TEST(DisplayBounds, BoxCountsInvisibleDescendantsAndCanBeTakenInAnUnrelatedSpace) {
    auto stage = std::make_shared<Stage>();
    auto car = stage->addChild(std::make_shared<Container>());
    car->x = 200;
    car->y = 300;
    car->rotation = 90;
    auto body = car->addChild(filledBox(100, 40));
    body->x = -50;
    body->y = -20;
    // The art's collision box: invisible, a little wider than the body.
    auto hitArea = car->addChild(filledBox(120, 40));
    hitArea->x = -60;
    hitArea->y = -20;
    hitArea->visible = false;
    // The hidden area spans x from -60 to 60, while the body alone would give only -50 to 50.
    EXPECT_TRUE(rectNear(car->getBounds(car.get()), {-60, -20, 120, 40}));
    // The quarter turn swaps the sides: x runs 200 ± 20 and y runs 300 ± 60.
    EXPECT_TRUE(rectNear(car->getBounds(nullptr), {180, 240, 40, 120}));

    auto board = stage->addChild(std::make_shared<Container>());
    board->x = 30;
    board->y = 40;
    board->scaleX = board->scaleY = 0.5;
    // The board is a sibling of the car, so the box goes up to the stage and down again: (180 -
    // 30) / 0.5 = 300, (240 - 40) / 0.5 = 400, and both sides double.
    EXPECT_TRUE(rectNear(hitArea->getBounds(board.get()), {300, 400, 80, 240}));

    // A container that draws nothing has an empty box.
    EXPECT_TRUE(std::make_shared<Container>()->getBounds(nullptr).isEmpty());
}

// Sends points out to the stage and back through two levels of transform, which must undo each
// other in the reverse order.
TEST(DisplayBounds, LocalToGlobalAndBackIsTheIdentityThroughNestedTransforms) {
    auto stage = std::make_shared<Stage>();
    auto outer = stage->addChild(std::make_shared<Container>());
    auto inner = outer->addChild(std::make_shared<Container>());
    struct Case {
        double ox, oy, orot, osx, osy, ix, iy, irot, isx, isy;
    };
    // The rows go from no transform at all to mirrored and uneven scales. A turned inner container
    // under an unevenly scaled outer one is sheared, so the way back can't be had by just negating
    // angles and inverting scales.
    const Case cases[] = {
        {0, 0, 0, 1, 1, 0, 0, 0, 1, 1},
        {30, 70, 90, 1, 1, 10, -5, 0, 1, 1},
        {-12.5, 400, 33, 1.5, 0.75, 60, 8, -170, 2, -1},
        {320, 480, 270, -1, 3, 0.25, 0.5, 45, 0.1, 0.1},
    };
    const Point probes[] = {{0, 0}, {17, -4}, {-250, 999.5}};
    for (const Case& c : cases) {
        outer->x = c.ox; outer->y = c.oy; outer->rotation = c.orot; outer->scaleX = c.osx; outer->scaleY = c.osy;
        inner->x = c.ix; inner->y = c.iy; inner->rotation = c.irot; inner->scaleX = c.isx; inner->scaleY = c.isy;
        for (const Point p : probes) {
            const Point global = inner->localToGlobal(p);
            const Point back = inner->globalToLocal(global);
            EXPECT_NEAR(back.x, p.x, 1e-9) << "outer rot " << c.orot << " inner rot " << c.irot;
            EXPECT_NEAR(back.y, p.y, 1e-9) << "outer rot " << c.orot << " inner rot " << c.irot;
        }
    }
    // A quarter turn maps the local x axis onto the stage's y axis exactly.
    outer->x = 100; outer->y = 0; outer->rotation = 90; outer->scaleX = outer->scaleY = 1;
    // The inner container keeps the values of the last row, so all of them are reset before the
    // exact check.
    inner->x = inner->y = inner->rotation = 0; inner->scaleX = inner->scaleY = 1;
    // Compared without a tolerance: the point 10 along the local x axis ends 10 down the stage's y
    // axis from (100, 0).
    EXPECT_EQ(inner->localToGlobal({10, 0}), (Point{100, 10}));
    // A collapsed transform gives finite numbers, never a division by zero.
    inner->scaleX = 0;
    const Point p = inner->globalToLocal({5, 5});
    // With a scale of 0 there is no true inverse, so the test asks only that neither infinity nor
    // NaN comes back, not for particular values.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Pieces that merely touch must not collide, while the smallest real overlap must. The point
// checks follow the same rule: left and top edges belong to the box, right and bottom do not.
TEST(DisplayBounds, HitTestObjectSeesOverlapButNotSharedEdgesOfTurnedPieces) {
    auto stage = std::make_shared<Stage>();
    // Two 120 x 60 cars turned a quarter, standing side by side in neighbouring 60-unit columns.
    auto makeCar = [&stage](double x, double y, double rotation) {
        auto car = stage->addChild(std::make_shared<Container>());
        auto body = car->addChild(filledBox(120, 60));
        // The origin sits 90 from one end and 30 from the other, so a car turned by 90 and one
        // turned by 270 cover different stretches of y.
        body->x = -90;
        body->y = -30;
        car->x = x;
        car->y = y;
        car->rotation = rotation;
        return car;
    };
    // Turned a quarter, this car covers x from 60 to 120 and y from 120 to 240; its neighbour
    // starts at x = 120.
    auto a = makeCar(90, 210, 90);
    auto b = makeCar(150, 210, 90);
    EXPECT_FALSE(a->hitTestObject(*b)) << "cars sharing an edge";
    b->x = 149;
    EXPECT_TRUE(a->hitTestObject(*b)) << "cars overlapping by one unit";
    b->x = 150;
    // Now the second car covers y from 180 to 300. The two still share a stretch of y, so only the
    // touching edge at x = 120 keeps them apart.
    b->rotation = 270;
    EXPECT_FALSE(a->hitTestObject(*b)) << "opposite facings, still side by side";

    EXPECT_TRUE(a->hitTestPoint(90, 200));
    EXPECT_FALSE(a->hitTestPoint(90, 330)) << "beyond the car's tail end";
    EXPECT_TRUE(a->hitTestPoint(60, 120)) << "the top-left corner belongs to the box";
    EXPECT_FALSE(a->hitTestPoint(120, 120)) << "the right edge does not";
}

// Checks that only painted parts count: pen moves and shapes with neither line nor fill add
// nothing, and strokes add half their thickness on each side.
TEST(DisplayBounds, GraphicsBoundsFollowWhatIsPainted) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the drawing lambdas capture nothing.
        void (*draw)(Graphics&);
        Rect want;
    };
    // For the curve, the middle point is a quarter of each end plus half the control point: y =
    // 0.5 * 100 = 50, so the box stops there and not at 100.
    const Case cases[] = {
        {"nothing", [](Graphics&) {}, {}},
        {"a pen move alone, stroked", [](Graphics& g) { g.lineStyle(4, 0); g.moveTo(10, 10); }, {}},
        {"a single point, filled", [](Graphics& g) { g.beginFill(0); g.moveTo(5, 5); g.lineTo(5, 5); }, {}},
        {"a rectangle with neither line nor fill", [](Graphics& g) { g.drawRect(0, 0, 10, 10); }, {}},
        {"a stroked line widens by half its thickness",
         [](Graphics& g) { g.lineStyle(4, 0); g.moveTo(0, 0); g.lineTo(10, 0); }, {-2, -2, 14, 4}},
        {"a stroked dot is a square of its thickness",
         [](Graphics& g) { g.lineStyle(6, 0); g.moveTo(5, 5); g.lineTo(5, 5); }, {2, 2, 6, 6}},
        {"a fill with a negative size", [](Graphics& g) { g.beginFill(0); g.drawRect(10, 10, -4, -6); }, {6, 4, 4, 6}},
        {"a stroked circle", [](Graphics& g) { g.lineStyle(2, 0); g.drawCircle(0, 0, 10); }, {-11, -11, 22, 22}},
        {"a curve reaches half way to its control point",
         [](Graphics& g) { g.beginFill(0); g.moveTo(0, 0); g.curveTo(50, 100, 100, 0); }, {0, 0, 100, 50}},
        {"the stroke ends with noLine",
         [](Graphics& g) {
             // The stroked square covers -5 to 15. The second square is drawn after the line ends,
             // so it stops at 110, and the union is 115 wide; a lingering stroke would make it
             // 120.
             g.beginFill(0);
             g.lineStyle(10, 0);
             g.drawRect(0, 0, 10, 10);
             g.noLine();
             g.drawRect(100, 100, 10, 10);
         },
         {-5, -5, 115, 115}},
        {"not-a-number input is skipped",
         [](Graphics& g) { g.beginFill(0); g.drawRect(0, 0, 10, 10); g.drawCircle(NAN, 0, 5); g.lineTo(INFINITY, 3); },
         {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        Graphics g;
        c.draw(g);
        const Rect got = g.bounds();
        // For an empty result only emptiness is checked, so the position of an empty box is left
        // open.
        if (c.want.isEmpty()) {
            EXPECT_TRUE(got.isEmpty()) << c.what;
        } else {
            EXPECT_TRUE(rectNear(got, c.want)) << c.what;
        }
    }
}

class FixedMetrics : public FontMetrics {
public:
    TextSize measure(const std::string& text, double size, bool bold) const override {
        // Counts bytes, 10 wide each or 12 in bold, and makes a line as high as the font size, so
        // its results can't be confused with the approximation's.
        return {static_cast<double>(text.size()) * (bold ? 12 : 10), size};
    }
};

TEST(DisplayBounds, TextBoxComesFromTheMetricsTheAlignmentAndTheFixedSize) {
    struct Case {
        const char* what;
        TextAlign align;
        // A width or height of 0 means automatic: the box then fits the text and is placed around
        // x = 0 by the alignment.
        double width, height;
        bool multiline;
        std::string text;
        Rect want;
        double firstLineX;
    };
    // Approximate metrics at size 20: 11 units a character, 24 a line.
    const Case cases[] = {
        {"auto, left", TextAlign::LEFT, 0, 0, false, "abcd", {0, 0, 44, 24}, 0},
        {"auto, centred", TextAlign::CENTER, 0, 0, false, "abcd", {-22, 0, 44, 24}, -22},
        {"auto, right", TextAlign::RIGHT, 0, 0, false, "abcd", {-44, 0, 44, 24}, -44},
        {"fixed, centred", TextAlign::CENTER, 100, 30, false, "abcd", {0, 0, 100, 30}, 28},
        {"fixed width, right, auto height", TextAlign::RIGHT, 100, 0, false, "abcd", {0, 0, 100, 24}, 56},
        {"single line shows a break as a space", TextAlign::LEFT, 0, 0, false, "ab\ncd", {0, 0, 55, 24}, 0},
        {"multiline, widest line", TextAlign::CENTER, 0, 0, true, "ab\nabcd", {-22, 0, 44, 48}, -11},
        {"multiline wraps between words", TextAlign::LEFT, 60, 0, true, "aa bb cc", {0, 0, 60, 48}, 0},
        {"UTF-8 counts characters", TextAlign::LEFT, 0, 0, false, "\xc3\xa9t\xc3\xa9", {0, 0, 33, 24}, 0},
    };
    // The metrics are static, so this makes the table independent of what an earlier test
    // installed.
    TextField::setFontMetrics(nullptr);
    for (const Case& c : cases) {
        TextField t;
        t.text = c.text;
        t.fontSize = 20;
        t.align = c.align;
        t.width = c.width;
        t.height = c.height;
        t.multiline = c.multiline;
        EXPECT_TRUE(rectNear(t.contentBounds(), c.want)) << c.what;
        const auto lines = t.layoutLines();
        // Must stop the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_DOUBLE_EQ(lines.front().x, c.firstLineX) << c.what;
    }
    TextField wrapped;
    wrapped.text = "aa bb cc";
    wrapped.fontSize = 20;
    wrapped.width = 60;
    wrapped.multiline = true;
    const auto lines = wrapped.layoutLines();
    // "aa bb" is 55 wide and fits into 60, the full text at 88 does not, so the break falls before
    // "cc" and the space there is dropped.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "aa bb");
    EXPECT_EQ(lines[1].text, "cc");
    EXPECT_DOUBLE_EQ(lines[1].y, 24);

    // The platform's metrics replace the approximation for every field.
    TextField::setFontMetrics(std::make_shared<FixedMetrics>());
    TextField bold;
    bold.text = "abc";
    bold.fontSize = 18;
    bold.bold = true;
    // Three bold characters of 12 give 36.
    EXPECT_TRUE(rectNear(bold.contentBounds(), {0, 0, 36, 18}));
    TextField::setFontMetrics(nullptr);
    // The same field changes its box as soon as the metrics do, so it holds no stale measurement.
    // The approximation uses 0.55 of the size per character for bold too: 29.7 by 21.6.
    EXPECT_TRUE(rectNear(bold.contentBounds(), {0, 0, 3 * 0.55 * 18, 1.2 * 18}));
}

// An explicit draw size wins over the image's own, and holds a place even when there is no image.
TEST(DisplayBounds, BitmapBoxIsItsDrawSizeOrTheImageSize) {
    auto image = std::make_shared<Image>();
    image->width = 4;
    image->height = 2;
    // Four bytes a pixel, 32 in all, which makes the image valid.
    image->rgba.assign(4 * 2 * 4, 255);
    EXPECT_TRUE(rectNear(Bitmap(image).contentBounds(), {0, 0, 4, 2})) << "natural size";
    EXPECT_TRUE(rectNear(Bitmap(image, 100, 50).contentBounds(), {0, 0, 100, 50})) << "draw size";
    EXPECT_TRUE(rectNear(Bitmap(nullptr, 80, 60).contentBounds(), {0, 0, 80, 60})) << "picture not there yet";
    auto broken = std::make_shared<Image>();
    broken->width = 10;
    broken->height = 10;   // no pixels
    // The declared 10 x 10 is not believed, because the pixel data doesn't back it up.
    EXPECT_TRUE(Bitmap(broken).contentBounds().isEmpty()) << "an invalid image draws nothing";
}

}  // namespace
}  // namespace zembra
