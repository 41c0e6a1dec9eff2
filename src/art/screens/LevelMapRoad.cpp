/*
 * Turns one ordered table of waypoints into the shapes the rest of the map needs: button
 * positions, drawable runs, the stretches between runs, a per-level polyline and a distance test.
 * Each query walks the table from level 1 upwards, so the order of the rows is itself data: a
 * level's number is its place among the LEVEL rows, and moving or adding a row renumbers what
 * follows. GAP rows carry no position and only split the road. The per-level road and the segment
 * list for distances are built on first use and kept.
 */
#include "art/screens/LevelMapRoad.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zembra {

namespace {

using Way = LevelMapRoad::Way;

// Levels 1 to 140 in order, with the bends between them; GAP before 41, 75 and 91.
const std::vector<Way> WAYPOINTS = {
    {Way::LEVEL, -70, -143},
    {Way::LEVEL, 106, -143},
    {Way::BEND, 106, -243},
    {Way::BEND, -20, -243},
    {Way::LEVEL, -20, -353},
    {Way::BEND, -156, -353},
    {Way::LEVEL, -156, -236},
    {Way::BEND, -230, -236},
    {Way::BEND, -230, -143},
    {Way::LEVEL, -300, -143},
    {Way::BEND, -450, -143},
    {Way::LEVEL, -450, -340},
    {Way::BEND, -450, -460},
    {Way::LEVEL, -320, -460},
    {Way::LEVEL, -180, -460},
    {Way::LEVEL, -40, -460},
    {Way::LEVEL, 100, -460},
    {Way::BEND, 230, -460},
    {Way::LEVEL, 230, -340},
    {Way::BEND, 230, -230},
    {Way::LEVEL, 370, -230},
    {Way::LEVEL, 370, -350},
    {Way::LEVEL, 370, -470},
    {Way::BEND, 370, -600},
    {Way::LEVEL, 240, -600},
    {Way::LEVEL, 100, -600},
    {Way::LEVEL, -40, -600},
    {Way::LEVEL, -180, -600},
    {Way::LEVEL, -320, -600},
    {Way::BEND, -460, -600},
    {Way::LEVEL, -460, -670},
    {Way::BEND, -460, -740},
    {Way::LEVEL, -330, -740},
    {Way::LEVEL, -190, -740},
    {Way::LEVEL, -50, -740},
    {Way::LEVEL, 90, -740},
    {Way::LEVEL, 230, -740},
    {Way::BEND, 370, -740},
    {Way::LEVEL, 370, -810},
    {Way::BEND, 370, -880},
    {Way::LEVEL, 240, -880},
    {Way::LEVEL, 100, -880},
    {Way::LEVEL, -40, -880},
    {Way::LEVEL, -180, -880},
    {Way::LEVEL, -320, -880},
    {Way::BEND, -460, -880},
    {Way::LEVEL, -460, -950},
    {Way::BEND, -460, -1020},
    {Way::LEVEL, -330, -1020},
    {Way::LEVEL, -205, -1020},
    {Way::LEVEL, -80, -1020},
    {Way::LEVEL, 45, -1020},
    {Way::LEVEL, 165, -1020},
    {Way::LEVEL, 285, -1020},
    {Way::LEVEL, 285, -1139},
    {Way::BEND, 395, -1139},
    {Way::LEVEL, 395, -1292},
    {Way::GAP, 0, 0},
    {Way::LEVEL, 154, -1285},
    {Way::BEND, 34, -1285},
    {Way::LEVEL, 34, -1156},
    {Way::LEVEL, -100, -1156},
    {Way::LEVEL, -230, -1156},
    {Way::LEVEL, -360, -1156},
    {Way::BEND, -500, -1156},
    {Way::LEVEL, -500, -1290},
    {Way::BEND, -500, -1420},
    {Way::LEVEL, -370, -1420},
    {Way::LEVEL, -225, -1420},
    {Way::LEVEL, -80, -1420},
    {Way::LEVEL, 65, -1420},
    {Way::LEVEL, 210, -1420},
    {Way::BEND, 380, -1420},
    {Way::LEVEL, 380, -1490},
    {Way::BEND, 380, -1560},
    {Way::LEVEL, 250, -1560},
    {Way::LEVEL, 105, -1560},
    {Way::LEVEL, -40, -1560},
    {Way::LEVEL, -185, -1560},
    {Way::LEVEL, -330, -1560},
    {Way::BEND, -500, -1560},
    {Way::LEVEL, -500, -1630},
    {Way::BEND, -500, -1700},
    {Way::LEVEL, -370, -1700},
    {Way::LEVEL, -225, -1700},
    {Way::LEVEL, -80, -1700},
    {Way::LEVEL, 65, -1700},
    {Way::LEVEL, 210, -1700},
    {Way::BEND, 380, -1700},
    {Way::LEVEL, 380, -1770},
    {Way::BEND, 380, -1840},
    {Way::LEVEL, 250, -1840},
    {Way::LEVEL, 105, -1840},
    {Way::LEVEL, -40, -1840},
    {Way::LEVEL, -185, -1840},
    {Way::LEVEL, -330, -1840},
    {Way::BEND, -500, -1840},
    {Way::LEVEL, -500, -1910},
    {Way::BEND, -500, -1979},
    {Way::LEVEL, -330, -1979},
    {Way::BEND, -190, -1979},
    {Way::BEND, -190, -2080},
    {Way::LEVEL, -60, -2080},
    {Way::BEND, 90, -2080},
    {Way::BEND, 90, -1979},
    {Way::LEVEL, 297, -1979},
    {Way::BEND, 423, -1979},
    {Way::LEVEL, 423, -2128},
    {Way::GAP, 0, 0},
    {Way::LEVEL, 423, -2444},
    {Way::BEND, 423, -2571},
    {Way::LEVEL, 296, -2571},
    {Way::LEVEL, 156, -2571},
    {Way::LEVEL, 16, -2571},
    {Way::LEVEL, -124, -2571},
    {Way::LEVEL, -264, -2571},
    {Way::LEVEL, -404, -2571},
    {Way::BEND, -540, -2571},
    {Way::LEVEL, -540, -2700},
    {Way::LEVEL, -400, -2700},
    {Way::LEVEL, -270, -2700},
    {Way::LEVEL, -140, -2700},
    {Way::LEVEL, -10, -2700},
    {Way::LEVEL, 140, -2700},
    {Way::LEVEL, 280, -2700},
    {Way::BEND, 380, -2700},
    {Way::BEND, 380, -2828},
    {Way::LEVEL, 202, -2828},
    {Way::LEVEL, 1, -2828},
    {Way::GAP, 0, 0},
    {Way::LEVEL, -342, -2828},
    {Way::BEND, -518, -2828},
    {Way::LEVEL, -518, -2941},
    {Way::BEND, -518, -3060},
    {Way::LEVEL, -400, -3060},
    {Way::LEVEL, -230, -3060},
    {Way::LEVEL, -60, -3060},
    {Way::LEVEL, 110, -3060},
    {Way::LEVEL, 280, -3060},
    {Way::BEND, 420, -3060},
    {Way::LEVEL, 420, -3130},
    {Way::BEND, 420, -3200},
    {Way::LEVEL, 280, -3200},
    {Way::LEVEL, 60, -3200},
    {Way::LEVEL, -160, -3200},
    {Way::LEVEL, -380, -3200},
    {Way::BEND, -540, -3200},
    {Way::LEVEL, -540, -3270},
    {Way::BEND, -540, -3340},
    {Way::LEVEL, -400, -3340},
    {Way::LEVEL, -230, -3340},
    {Way::LEVEL, -60, -3340},
    {Way::LEVEL, 110, -3340},
    {Way::LEVEL, 280, -3340},
    {Way::BEND, 420, -3340},
    {Way::LEVEL, 420, -3410},
    {Way::BEND, 420, -3480},
    {Way::LEVEL, 280, -3480},
    {Way::LEVEL, 60, -3480},
    {Way::LEVEL, -160, -3480},
    {Way::LEVEL, -380, -3480},
    {Way::BEND, -540, -3480},
    {Way::LEVEL, -540, -3550},
    {Way::BEND, -540, -3620},
    {Way::LEVEL, -400, -3620},
    {Way::LEVEL, -230, -3620},
    {Way::LEVEL, -60, -3620},
    {Way::LEVEL, 110, -3620},
    {Way::LEVEL, 280, -3620},
    {Way::BEND, 420, -3620},
    {Way::LEVEL, 420, -3690},
    {Way::BEND, 420, -3760},
    {Way::LEVEL, 280, -3760},
    {Way::LEVEL, 60, -3760},
    {Way::LEVEL, -160, -3760},
    {Way::LEVEL, -380, -3760},
    {Way::BEND, -540, -3760},
    {Way::LEVEL, -540, -3830},
    {Way::BEND, -540, -3900},
    {Way::LEVEL, -400, -3900},
    {Way::LEVEL, -230, -3900},
    {Way::LEVEL, -60, -3900},
    {Way::LEVEL, 110, -3900},
    {Way::LEVEL, 280, -3900},
    {Way::BEND, 420, -3900},
    {Way::LEVEL, 420, -3970},
    {Way::BEND, 420, -4040},
    {Way::LEVEL, 280, -4040},
    {Way::LEVEL, 60, -4040},
    {Way::LEVEL, -160, -4040},
    {Way::LEVEL, -380, -4040},
    {Way::BEND, -540, -4040},
    {Way::LEVEL, -540, -4116},
    {Way::BEND, -540, -4192},
    {Way::LEVEL, -350, -4192},
    {Way::LEVEL, -157, -4192},
    {Way::BEND, -21, -4192},
    {Way::LEVEL, -21, -4302},
    {Way::BEND, 107, -4302},
    {Way::LEVEL, 107, -4404},
};

// Projects p onto the line through a and b, then clamps t to 0..1 so that points beyond an end
// measure to that end. For p (100, 50) and a segment from (0, 0) to (200, 0), t is 0.5 and the
// distance 50. A segment of no length leaves t at 0 and measures to a, which avoids a division by
// zero.
double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

const std::vector<Way>& LevelMapRoad::waypoints() { return WAYPOINTS; }

// Counts LEVEL rows until the nth. The kind is tested before the increment, so bends and gaps are
// not counted: button(3) passes two bends and returns (-20, -353).
Point LevelMapRoad::button(int n) {
    int seen = 0;
    for (const Way& w : WAYPOINTS) {
        if (w.kind == Way::LEVEL && ++seen == n) return {w.x, w.y};
    }
    // Reached when n is below 1 or above the number of LEVEL rows; the origin stands for no such
    // button.
    return {0, 0};
}

// Starts with one open run and opens another at each GAP, so the three gaps in the table give four
// runs. A GAP's own 0, 0 is never pushed, as it would pull the road to the map's origin.
std::vector<std::vector<Point>> LevelMapRoad::runs() {
    std::vector<std::vector<Point>> out(1);
    for (const Way& w : WAYPOINTS) {
        if (w.kind == Way::GAP) {
            out.emplace_back();
        } else {
            out.back().push_back({w.x, w.y});
        }
    }
    return out;
}

// Each segment is measured afresh from its own start, so the spacing does not carry over a bend.
// With first 79, spacing 104 and half 7, the 176 units from level 1 to level 2 get one arrow: 79 +
// 7 is under 158, while 183 + 7 is not.
std::vector<std::vector<Point>> LevelMapRoad::arrowsAlong(const std::vector<Point>& path, double first,
                                                          double spacing, double half) {
    std::vector<std::vector<Point>> out;
    // With a spacing of zero or less the loop over s would never end; written as a negation, the
    // test turns away NaN too.
    if (!(spacing > 0)) return out;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Point a = path[i - 1], b = path[i];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Repeated points have no direction, and dividing by their length would spoil the unit
        // vector.
        if (len <= 0) continue;
        const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len, nx = -uy, ny = ux;
        for (double s = first; s + half < len - 18; s += spacing) {
            const Point c{a.x + ux * s, a.y + uy * s};
            // In order: the tip, one barb, the notch in the back and the other barb. For that
            // arrow between levels 1 and 2 the centre is at x = 9, the tip at 16, the barbs at 4.1
            // and the notch at 6.9. The first point is not repeated, so whoever draws the outline
            // closes it.
            out.push_back({{c.x + ux * half, c.y + uy * half},
                           {c.x - ux * half * 0.7 + nx * half, c.y - uy * half * 0.7 + ny * half},
                           {c.x - ux * half * 0.3, c.y - uy * half * 0.3},
                           {c.x - ux * half * 0.7 - nx * half, c.y - uy * half * 0.7 - ny * half}});
        }
    }
    return out;
}

// Pairs the rows on either side of each GAP; the first pair runs from (395, -1292) to (154,
// -1285). This relies on both neighbours being real points, so two GAP rows must not stand
// together.
std::vector<std::pair<Point, Point>> LevelMapRoad::breaks() {
    std::vector<std::pair<Point, Point>> out;
    // The bounds leave out the first and last rows, so i - 1 and i + 1 are always valid.
    for (std::size_t i = 1; i + 1 < WAYPOINTS.size(); ++i) {
        if (WAYPOINTS[i].kind != Way::GAP) continue;
        out.push_back({{WAYPOINTS[i - 1].x, WAYPOINTS[i - 1].y}, {WAYPOINTS[i + 1].x, WAYPOINTS[i + 1].y}});
    }
    return out;
}

// Built once and returned by reference, valid for the rest of the program. The first call must
// come after WAYPOINTS has been initialised, so not from another source file's static initialiser.
const std::vector<DrawNode>& LevelMapRoad::progressRoad() {
    static const std::vector<DrawNode> road = [] {
        std::vector<DrawNode> nodes;
        std::vector<Point> leading;   // from the last button, through the bends so far
        bool broken = true;           // no road leads into level 1
        for (const Way& w : WAYPOINTS) {
            if (w.kind == Way::GAP) {
                broken = true;
                leading.clear();
                continue;
            }
            // Bends gather here until the next button takes them. Level 3 gets (106, -143), (106,
            // -243), (-20, -243) and (-20, -353): the button before, two bends and its own.
            leading.push_back({w.x, w.y});
            if (w.kind != Way::LEVEL) continue;
            // The number comes from the count of nodes so far, so a level without a road still
            // needs its node, or later levels would be numbered too low.
            DrawNode node{static_cast<int>(nodes.size()) + 1, {}};
            if (!broken) node.points = leading;
            nodes.push_back(std::move(node));
            // The next stretch begins at this button, so neighbouring polylines share a point and
            // join without a hole.
            leading = {{w.x, w.y}};
            broken = false;
        }
        return nodes;
    }();
    return road;
}

// Measures to the road's centre line, so callers add the road's half width themselves. The short
// stretch at the start line is not among the segments.
double LevelMapRoad::distanceToRoad(Point p) {
    // Asked for every piece of scenery placed, so the segments are gathered once.
    static const std::vector<std::pair<Point, Point>> segments = [] {
        std::vector<std::pair<Point, Point>> all = breaks();
        for (const auto& run : runs()) {
            for (std::size_t i = 1; i < run.size(); ++i) all.push_back({run[i - 1], run[i]});
        }
        all.push_back({FINISH_FROM, FINISH_LINE});
        return all;
    }();
    // Starting from infinity lets the first segment set the minimum.
    double best = std::numeric_limits<double>::infinity();
    for (const auto& [a, b] : segments) best = std::min(best, distanceToSegment(p, a, b));
    return best;
}

}  // namespace zembra
