/*
 * The measured figures of a level list are held against fixed limits, and each breach becomes a
 * line of text without stopping the checks that follow. misses goes through the file level by
 * level, then block by block, then over neighbouring levels, corners and the opening lessons. Only
 * the lessons solve a level again; the other checks read the measures passed in. The two tables
 * print the same measures without judging them. levels[i] and m[i] must describe the same level,
 * as they are matched by index alone.
 */
#include "levelgen/Targets.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "solver/LevelFeatures.h"
#include "solver/Puzzle.h"

namespace zembra::levelgen {

namespace {

// The arguments are always passed as doubles, so fmt may use only floating-point conversions, at
// most three; values it does not use are ignored. Text past 159 characters is cut off.
std::string format(const char* fmt, double a, double b = 0, double c = 0) {
    char line[160];
    std::snprintf(line, sizeof line, fmt, a, b, c);
    return line;
}

struct Block {
    int first = 0;  // 0-based index of its first level
    int last = 0;   // one past its last
};

// The last block may be short: 45 levels give 0 to 20, 20 to 40 and 40 to 45. No levels give no
// blocks.
std::vector<Block> blocksOf(std::size_t count) {
    std::vector<Block> out;
    for (int f = 0; f < static_cast<int>(count); f += Targets::BLOCK)
        out.push_back({f, std::min(static_cast<int>(count), f + Targets::BLOCK)});
    return out;
}

// Averages the half-open range from..to; an empty range gives 0 instead of dividing by zero.
double meanBits(const std::vector<LevelMeasures>& m, int from, int to) {
    double sum = 0;
    for (int i = from; i < to; ++i) sum += m[static_cast<std::size_t>(i)].bits;
    return to > from ? sum / (to - from) : 0;
}

std::string levelName(int index) { return "level " + std::to_string(index + 1); }

// The opening lessons, checked by the rules: empty when level `number` shows its idea.
std::string lessonProblem(int number, const Level& level, const LevelMeasures& m) {
    // The puzzle has to exist before the solver and the features can be worked out, so a malformed
    // level is reported here and gets no lesson check.
    const std::optional<Puzzle> pz = Puzzle::fromLevel(level);
    if (!pz) return "is not a well-formed level";
    RulesSolver rules(*pz, 1000000);
    const LevelFeatures f = LevelFeatures::measure(level, rules);
    // Cases 2, 4 and 5 differ in two figures: whether a car is blocked at the start, and whether
    // the careless player always wins. Lesson 4 has a blocked car yet cannot be lost; lesson 5 has
    // none and can be lost.
    switch (number) {
        case 1:
            if (m.cars != 1 || f.obstacles != 0 || m.stops != 0) return "should be one car alone";
            break;
        case 2:
            if (m.cars != 2 || m.stops != 0 || f.blockedAtStart != 0 || !m.rest()) return "should be two cars free in any order";
            break;
        case 3:
            if (m.cars != 1 || m.stops != 0 || f.steerExtra < 2) return "should be one car steering round an obstacle";
            break;
        case 4:
            if (m.cars != 2 || m.stops != 0 || f.blockedAtStart < 1 || !m.rest()) return "should be a car waiting for the other";
            break;
        case 5:
            if (m.cars < 2 || m.stops != 0 || f.blockedAtStart != 0 || m.rest()) return "should be an order that matters";
            break;
        case 6:
            if (m.stops < 1) return "should need a car to step aside";
            break;
        default: break;
    }
    return {};
}

}  // namespace

// Levels without a measure, or measures without a level, are left out, since only the shorter of
// the two lengths is checked.
std::vector<std::string> Targets::misses(const std::vector<Level>& levels, const std::vector<LevelMeasures>& m) {
    std::vector<std::string> out;
    const int count = static_cast<int>(std::min(levels.size(), m.size()));
    auto miss = [&](int target, const std::string& where, const std::string& what) {
        out.push_back("target " + std::to_string(target) + ", " + where + ": " + what);
    };
    for (int i = 0; i < count; ++i) {
        const LevelMeasures& x = m[static_cast<std::size_t>(i)];
        if (!x.valid) miss(1, levelName(i), "could not be measured (not well formed, or the search gave up)");
        // A budget of 4 against a minimum of 3 is accepted at index 9 (level 10) and reported at
        // index 10. A negative slack, a budget below the minimum, is reported everywhere.
        const int slack = x.bestMoves - x.minimumMoves;
        if (x.minimumMoves < 0 || slack < 0 || slack > (i < 10 ? 1 : 0))
            miss(1, levelName(i), "budget " + std::to_string(x.bestMoves) + " against a proven minimum of " + std::to_string(x.minimumMoves));
    }

    const std::vector<Block> blocks = blocksOf(static_cast<std::size_t>(count));
    // Starts below the lowest goal, 0.5, so the first full block has no earlier mean to fall short
    // of.
    double lastMean = -1;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block& bl = blocks[b];
        const std::string name = "block " + std::to_string(b + 1);
        // 2: rests.
        int rests = 0;
        // In block 1 the count starts at index 6, which is level 7; the opening six may all be
        // rests without being counted.
        for (int i = std::max(bl.first, b == 0 ? 6 : 0); i < bl.last; ++i) rests += m[static_cast<std::size_t>(i)].rest();
        const int allowed = b == 0 ? 2 : 3;
        if (rests > allowed) miss(2, name, std::to_string(rests) + " rests, at most " + std::to_string(allowed));
        // Index 11 makes levels 11 and 12 the first pair compared. A later block starts by looking
        // back at the last level of the block before it, so a pair across the border is found
        // once.
        for (int i = std::max(bl.first, 11); i < bl.last; ++i)
            if (m[static_cast<std::size_t>(i)].rest() && m[static_cast<std::size_t>(i - 1)].rest())
                miss(2, levelName(i - 1) + " and " + std::to_string(i + 1), "two rests in a row");
        // 3: bits.
        if (bl.last - bl.first == BLOCK) {
            const double mean = meanBits(m, bl.first, bl.last);
            if (mean + 1e-9 < bitsGoal(static_cast<int>(b))) miss(3, name, format("mean %.2f bits, at least %.1f", mean, bitsGoal(static_cast<int>(b))));
            if (mean + 1e-9 < lastMean) miss(3, name, format("mean %.2f bits falls below the block before (%.2f)", mean, lastMean));
            // Stored even when this block missed its goal, so each mean is compared with its
            // direct predecessor and not with the best so far.
            lastMean = mean;
            const double head = meanBits(m, bl.first, bl.first + 5), tail = meanBits(m, bl.last - 5, bl.last);
            if (tail + 1e-9 < head + 1) miss(3, name, format("last five %.2f bits, first five %.2f: less than 1 bit apart", tail, head));
        }
        // 4: single orders and orders that matter.
        if (b >= 1) {
            // The minimums are not scaled to the block's length: a last block of five levels still
            // needs two and four.
            int single = 0, order = 0;
            for (int i = bl.first; i < bl.last; ++i) {
                single += m[static_cast<std::size_t>(i)].singleOrder();
                order += m[static_cast<std::size_t>(i)].orderMatters();
            }
            if (single < 2) miss(4, name, std::to_string(single) + " levels with a single winning order, at least 2");
            if (order < 4) miss(4, name, std::to_string(order) + " levels whose order matters without a detour, at least 4");
        }
        // 5: detours.
        for (int i = bl.first; i < bl.last; ++i) {
            const LevelMeasures& x = m[static_cast<std::size_t>(i)];
            // Indexes 5 and 18 are levels 6 and 19, the two valet demonstrations.
            const bool tip = i == 5 || i == 18;
            // The demonstrations take the 30 % cap whatever their block. For other levels, a share
            // of 0.375 is within the cap in blocks 1 to 3 and over it from block 4.
            const double cap = tip || b >= 3 ? 0.3 : b >= 1 ? 0.5 : 1.0;
            if (x.detourShare() > cap + 1e-9)
                miss(5, levelName(i), std::to_string(x.detourWins) + " of " + std::to_string(x.detourPlaces) +
                                          " places to step aside still win, at most " + format("%.0f %%", 100 * cap));
            if (tip && x.detourPlaces == 0) miss(5, levelName(i), "the valet demonstrates it, but it needs no detour");
            if (tip && x.carelessWin > 0.5 + 1e-9) miss(5, levelName(i), format("the careless player wins %.0f %% of the time, at most 50 %%", 100 * x.carelessWin));
        }
        // 6: structures.
        std::map<std::string, int> seen;
        // Keyed by the structure text, so each structure over the limit gives one line for the
        // block, in sorted order.
        for (int i = bl.first; i < bl.last; ++i) seen[m[static_cast<std::size_t>(i)].structure()] += 1;
        for (const auto& [s, n] : seen)
            if (n > 2) miss(6, name, std::to_string(n) + " levels of structure " + s + " (cars/detours/orders), at most 2");
    }
    // Runs over the whole file instead of by block, so repeats across a block border are found
    // too.
    for (int i = 1; i < count; ++i)
        if (m[static_cast<std::size_t>(i)].structure() == m[static_cast<std::size_t>(i - 1)].structure())
            miss(6, levelName(i - 1) + " and " + std::to_string(i + 1), "the same structure " + m[static_cast<std::size_t>(i)].structure() + " twice in a row");

    // 7: corners.
    for (int i = 0; i < count; ++i) {
        const int clipped = m[static_cast<std::size_t>(i)].clippedCars;
        const int number = i + 1;
        if (number <= 10 && clipped > 0) miss(7, levelName(i), std::to_string(clipped) + " cars whose every shortest path clips another car");
        // These tests are not exclusive: two clipped cars in a level after 10 but before the
        // corner lesson give two lines, one for the number and one for coming too early.
        if (number > 10 && clipped > 1) miss(7, levelName(i), std::to_string(clipped) + " clipped cars, at most 1");
        if (number > 10 && number < CORNER_LESSON && clipped > 0) miss(7, levelName(i), "a clipped car before the corner is taught");
        if (number == CORNER_LESSON && clipped != 1) miss(7, levelName(i), "teaches the corner, so it needs exactly one clipped car, has " + std::to_string(clipped));
    }
    // 8: the opening lessons.
    for (int i = 0; i < std::min(count, 6); ++i)
        if (const std::string why = lessonProblem(i + 1, levels[static_cast<std::size_t>(i)], m[static_cast<std::size_t>(i)]); !why.empty())
            miss(8, levelName(i), why);
    return out;
}

// Detour shares appear as wins over places, or a dash when there is no place to step aside.
std::string Targets::levelTable(const std::vector<Level>& levels, const std::vector<LevelMeasures>& m) {
    std::string out = "level grid cars detours  bits  orders  detour share   clipped (moments)  structure\n";
    for (std::size_t i = 0; i < std::min(levels.size(), m.size()); ++i) {
        const LevelMeasures& x = m[i];
        char line[200];
        const std::string share = x.detourPlaces > 0 ? std::to_string(x.detourWins) + "/" + std::to_string(x.detourPlaces) : "-";
        // The starred width gives 7 blanks after a one-digit moment count and 6 after a two-digit
        // one, so that the structure column stays in line.
        std::snprintf(line, sizeof line, "%5zu  %dx%d  %d    %d    %5.2f  %4d    %-12s  %d (%d of %d)%*s%s%s\n", i + 1, levels[i].gridSize,
                      levels[i].gridSize, x.cars, x.stops, x.bits, x.winningOrders, share.c_str(), x.clippedCars, x.clippedMoments,
                      x.moments, x.moments >= 10 ? 6 : 7, "", x.structure().c_str(), x.rest() ? "  rest" : "");
        out += line;
    }
    return out;
}

// Unlike misses, this gives a short last block its means as well. With three levels, the
// first-five and last-five ranges are both clamped to those three and show the same figure.
std::string Targets::blockTable(const std::vector<LevelMeasures>& m) {
    std::string out =
        "levels   rests pairs  bits  first5 last5  single order  detour max  share<=50% <=30%  structures max run  "
        "clip moments  clipped levels\n";
    for (std::size_t b = 0; b < blocksOf(m.size()).size(); ++b) {
        const Block bl = blocksOf(m.size())[b];
        int rests = 0, pairs = 0, single = 0, order = 0, detours = 0, under50 = 0, under30 = 0, moments = 0, clipped = 0, clippedLevels = 0, run = 0;
        double maxShare = -1;
        std::map<std::string, int> seen;
        for (int i = bl.first; i < bl.last; ++i) {
            const LevelMeasures& x = m[static_cast<std::size_t>(i)];
            // The same cut-offs as in misses: rests count from level 7, and pairs start with
            // levels 11 and 12.
            rests += x.rest() && i >= 6;
            pairs += i > 10 && x.rest() && m[static_cast<std::size_t>(i - 1)].rest();
            single += x.singleOrder();
            order += x.orderMatters();
            // Levels with no place to step aside stay out of the maximum and out of both share
            // counts, whose denominator is detours. If a block has none, maxShare stays at -1 and
            // a dash is printed.
            if (x.detourPlaces > 0) {
                ++detours;
                maxShare = std::max(maxShare, x.detourShare());
                under50 += x.detourShare() <= 0.5 + 1e-9;
                under30 += x.detourShare() <= 0.3 + 1e-9;
            }
            moments += x.moments;
            clipped += x.clippedMoments;
            clippedLevels += x.clippedCars > 0;
            seen[x.structure()] += 1;
            // Counts repeats and not the length of a run: three equal structures in a row add 2.
            // The first level of a later block is compared with the last one of the block before.
            run += i > 0 && x.structure() == m[static_cast<std::size_t>(i - 1)].structure();
        }
        int most = 0;
        for (const auto& [s, n] : seen) most = std::max(most, n);
        char line[260];
        const std::string shareText = detours ? format("%3.0f %%", 100 * maxShare) : "  -  ";
        std::snprintf(line, sizeof line,
                      "%3d-%-3d   %2d    %2d   %5.2f  %5.2f %5.2f   %2d    %2d   %2d  %s    %2d/%-2d     %2d/%-2d      %2d    %2d   %2d   "
                      "   %3d of %-4d   %2d\n",
                      bl.first + 1, bl.last, rests, pairs, meanBits(m, bl.first, bl.last), meanBits(m, bl.first, std::min(bl.last, bl.first + 5)),
                      meanBits(m, std::max(bl.first, bl.last - 5), bl.last), single, order, detours, shareText.c_str(), under50, detours,
                      under30, detours, static_cast<int>(seen.size()), most, run, clipped, moments, clippedLevels);
        out += line;
    }
    out += "(rests: block 1 counts levels 7-20; pairs: two rests in a row after level 10; order: no detour yet the careless\n"
           " player can lose; share: of the places to step aside first, how many still win; structures: distinct\n"
           " cars/detours/orders, most of one, repeats in a row; clip moments: parking moments with no clear shortest path)\n";
    return out;
}

}  // namespace zembra::levelgen
