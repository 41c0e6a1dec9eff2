// The geometry of the level map's art: where the road runs and where the 140 level buttons, the
// pit stops and the finish stand, in the map container's coordinates (x = 0 is the map's centre
// line, y grows downwards, level 1 near the bottom at y = -143, level 140 at the top). The road
// is a list of waypoints from level 1 upwards, each a level's button or a bend; a break marks a
// stretch with no road drawn over it (the two pit lanes and the tunnel), which the scenery
// draws in its own way. The map's art, its buttons and its progress road all read this one table.
#pragma once

#include <vector>

#include "runtime/display/Geometry.h"

namespace zembra {

// One level's stretch of the progress road: the level's number and the polyline of the road
// that leads into it from the level before, in the map's coordinates. No points: no road is drawn
// into that level (level 1, and the first level after a break).
struct DrawNode {
    int levelNum = 0;
    std::vector<Point> points;
};

class LevelMapRoad {
public:
    // The map's extent: centred on x = 0, 5680 units from the sky above the finish to below
    // level 1.
    static constexpr double LEFT = -580;
    static constexpr double RIGHT = 580;
    static constexpr double TOP = -5580;
    static constexpr double BOTTOM = 100;
    static constexpr int LEVELS = 140;

    struct Way {
        enum Kind { LEVEL, BEND, GAP };
        Kind kind;
        double x;
        double y;
    };

    static const std::vector<Way>& waypoints();
    // The button of level n (1..LEVELS) stands here.
    static Point button(int n);
    // The road as runs of connected points, each a polyline the art draws; the breaks end a run.
    static std::vector<std::vector<Point>> runs();
    // The stretches that are not in any run: from the last point before a break to the first
    // after it (pit lanes and the tunnel), in road order.
    static std::vector<std::pair<Point, Point>> breaks();
    // The progress road, one entry per level from 1 to LEVELS, read from the same waypoints: the
    // road from the level before through the bends to the level's button.
    static const std::vector<DrawNode>& progressRoad();
    // Arrowheads pointing the way the polyline runs (the way the levels go), one every `spacing`
    // units of each segment from `first` on, none within 18 units of a segment's end; `half` is
    // half an arrow's width. Each is a closed outline of four points.
    static std::vector<std::vector<Point>> arrowsAlong(const std::vector<Point>& path, double first, double spacing,
                                                       double half);
    // The shortest distance from the point to the road, breaks included.
    static double distanceToRoad(Point p);

    // Past level 140 the road runs on to the finish line, on the left.
    static constexpr Point FINISH_FROM{107, -4404};
    static constexpr Point FINISH_LINE{-33, -4404};
    // The pit stops' waiting cars, each in its pit lane between two levels.
    static constexpr Point PIT_STOP_1{275, -1289};
    static constexpr Point PIT_STOP_2{-171, -2828};
    // Where the player's car waits before the first drive, at the start line by level 1.
    static constexpr Point START{-150, -143};
};

}  // namespace zembra
