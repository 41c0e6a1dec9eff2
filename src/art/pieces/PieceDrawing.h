// Drawing pieces shared by the piece art: the invisible footprint that gives a piece its exact
// box, the number badge of cars and spots, and the top view of a car, which parked cars reuse.
// All coordinates are art units for 60-unit cells, origin at the head-cell centre, facing +x.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace zembra {

class PieceDrawing {
public:
    static constexpr double AID_RADIUS = 16;   // the colour aid's disc
    // A fully transparent rectangle: it draws nothing but sets the piece's box and takes touches
    // over the whole of it.
    static std::shared_ptr<Shape> footprint(double left, double top, double width, double height);

    // A white disc with a number on it, centred on its origin; the text field is "numTxt".
    static std::shared_ptr<Container> numberBadge();
    // Writes the number and keeps it centred.
    static void setBadgeNumber(Container& badge, int number);

    // The colour aid's badge: a white disc holding the plain dark shape "symbol" of a colour.
    static std::shared_ptr<Container> aidBadge();
    // The shape of the colour at place `index` of the colour order (RED 0 .. PURPLE 5): disc,
    // square, triangle, star, cross, ring. Each reads as itself at any turn of the piece, and no
    // two are alike at phone size. Out of range: nothing.
    static void setAidSymbol(Container& badge, int index);
    static constexpr int AID_SYMBOLS = 6;

    // The body of a two-cell car in one colour (x -87..27, y -26..26 with the mirrors).
    static void drawCarBody(Graphics& g, std::uint32_t colour);
    // Glass and lights, the same on every car.
    static void drawCarDetails(Graphics& g);
    // Four tyres sticking out at the sides, front pair at frontX, rear pair at rearX (left edges).
    static void drawWheels(Graphics& g, double frontX, double rearX);
    // The soft shadow under a car or truck spanning left..right.
    static void drawShadow(Graphics& g, double left, double right);
};

}  // namespace zembra
