/*
 * Checks the screen helpers directly, with no shell or harness. The device class rests on the
 * density class: the longer edge in pixels is scaled by 160 over the class density and compared
 * with a limit that differs from class to class. Moving a density bound therefore also moves
 * devices between phone and tablet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/util.h"

namespace zembra {
namespace {

TEST(ShellUtil, TheDeviceClassComesFromTheLongerEdgeInTheScreensDensityClass) {
    struct Case { const char* name; int w, h; double dpi; bool phone; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the first row 960 * 160 / 240 = 640 units, well under that class's 1024. Most other rows
    // come in pairs one pixel apart, to hold each limit as included.
    for (const Case& c : {
             Case{"960 px at 213 DPI: the 240 class, 640 units", 540, 960, 213, true},
             Case{"800 px at 160 DPI: 800 units, over 480", 480, 800, 160, false},
             Case{"324 px at exactly 140 DPI: 432 units", 240, 324, 140, true},
             Case{"325 px at exactly 140 DPI: just over 432", 240, 325, 140, false},
             Case{"edges given the other way round", 960, 540, 213, true},
             Case{"1536 px at 240 DPI: 1024 units, the 240 limit", 1536, 1000, 240, true},
             Case{"1537 px at 240 DPI", 1537, 1000, 240, false},
             Case{"1920 px at 320 DPI: 960 units, the 320 limit", 1080, 1920, 320, true},
             Case{"1921 px at 320 DPI", 1080, 1921, 320, false},
             Case{"1536 px at 281 DPI is the 320 class: 768 units", 1536, 1000, 281, true},
             Case{"a 10-inch tablet, 2560 px at 300 DPI", 1600, 2560, 300, false},
             Case{"a DPI of 0 counts as 160", 480, 800, 0, false},
             Case{"a DPI that is no number counts as 160", 320, 480, nan, true},
             Case{"negative sizes count as nothing", -5, -5, 160, true},
         }) {
        EXPECT_EQ(util::isPhone(c.w, c.h, c.dpi), c.phone) << c.name;
    }
}

TEST(ShellUtil, DensitiesFallIntoTheirClassesWithTheUpperBoundIncluded) {
    struct Case { double dpi; int want; };
    // The bounds are 140, 200 and 280, each belonging to the class below it. A negative density
    // falls back to 160.
    for (const Case& c : {Case{100, 120}, Case{140, 120}, Case{140.5, 160}, Case{200, 160}, Case{200.1, 240},
                          Case{280, 240}, Case{281, 320}, Case{640, 320}, Case{-1, 160}}) {
        EXPECT_EQ(util::standardDpi(c.dpi), c.want) << c.dpi;
    }
}

TEST(ShellUtil, DistanceIsTheStraightLineBetweenThePoints) {
    // A 3-4-5 triangle, measured both ways round.
    EXPECT_DOUBLE_EQ(util::distance(1, 2, 4, 6), 5);
    EXPECT_DOUBLE_EQ(util::distance(4, 6, 1, 2), 5);
    EXPECT_DOUBLE_EQ(util::distance(-3, 0, -3, 0), 0);
}

}  // namespace
}  // namespace zembra
