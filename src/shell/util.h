// Two small helpers of the shell and the level map: the straight-line distance between two
// points, and the phone-or-tablet decision made once at start-up from the screen's pixels and
// density. The decision follows the four density classes of the handsets the game targets; the
// 240 class allows a longer screen than the 320 class, which is deliberate, not a typo.
#pragma once

namespace zembra {

class util {
public:
    // The density classes a measured DPI is brought to.
    static constexpr int DPI_LOW = 120;
    static constexpr int DPI_MEDIUM = 160;
    static constexpr int DPI_HIGH = 240;
    static constexpr int DPI_EXTRA_HIGH = 320;

    static double distance(double x1, double y1, double x2, double y2);

    // The class of a measured DPI: up to 140 is 120, up to 200 is 160, up to 280 is 240, above
    // is 320. A DPI that is not a positive number is taken as the baseline 160.
    static int standardDpi(double dpi);
    // The longest screen edge a phone of that density class may have, in density-independent
    // units.
    static double phoneMaxLongEdge(int standardisedDpi);
    // True when the longer screen edge, in density-independent units, fits a phone of the
    // screen's density class. Negative sizes count as 0.
    static bool isPhone(int pixelWidth, int pixelHeight, double dpi);
};

}  // namespace zembra
