// A parking spot: two cells in one of the six colours, where the car of that colour parks. Its
// art frame is its colour; `numClip` shows the matching car's number and `glowClip` plays its
// glow (from frame 2) when the car parks.
#pragma once

#include <memory>
#include <string>

#include "board/GridObject.h"

namespace zembra {

class GridTarget : public GridObject {
public:
    static constexpr int targetLength = 2;

    // A spot dressed with its art, showing the default colour.
    static std::shared_ptr<GridTarget> create();

    std::string color = "BLUE";
    std::shared_ptr<Clip> numClip;
    std::shared_ptr<Clip> glowClip;
    // The colour aid's shape, the same as its car's: frame 2 shows it.
    std::shared_ptr<Clip> aidClip;

    // Stores the colour and shows its frame; an unknown name is logged and changes nothing.
    void setColor(const std::string& colorName);
    void init(int pX, int pY, int length, int angle);

    // The turn that keeps the number upright on a spot at this angle: 0, -90, 180, 90 degrees.
    static double numberRotation(int angle);

    const char* typeName() const override { return "GridTarget"; }
};

}  // namespace zembra
