#include "solver/SolutionTiming.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zembra::levelgen {

namespace {

// Around six points a second: most drives of 6 to 12 points take 1 to 2 s. The two colours
// the game drives at an even pace are a touch slower so they do not look rushed.
constexpr std::array<double, COLOUR_COUNT> SPEEDS = {6.5, 5.5, 6, 6.5, 6, 5.5};
constexpr int DRAW_MS_PER_POINT = 100;  // the valet takes this off again per point
constexpr int FIRST_MOVE_MS = 1800;     // a first look at the board
constexpr int PAUSE_MS = 600;           // after a car stops, before drawing the next path
constexpr int PAUSE_SPREAD_MS = 400;

}  // namespace

double SolutionTiming::speedOf(int colour) {
    if (colour < 0 || colour >= COLOUR_COUNT) return 2;  // the game's speed for an unlisted colour
    return SPEEDS[static_cast<std::size_t>(colour)];
}

int SolutionTiming::driveMs(int points, double speed) {
    if (speed <= 0) speed = 2;
    const double seconds = std::max(0.3, (points > 3 ? points : 2) / speed);
    return static_cast<int>(std::ceil(seconds * 1000 - 1e-9));
}

std::vector<int> SolutionTiming::schedule(const std::vector<Move>& moves, Prng& rng) {
    std::vector<int> starts;
    if (moves.empty()) return starts;
    int t = FIRST_MOVE_MS + DRAW_MS_PER_POINT * static_cast<int>(moves[0].path.size()) / 2 +
            static_cast<int>(rng.below(PAUSE_SPREAD_MS));
    starts.push_back(t);
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const Move& prev = moves[i - 1];
        t += driveMs(static_cast<int>(prev.path.size()), speedOf(prev.colour)) + PAUSE_MS +
             static_cast<int>(rng.below(PAUSE_SPREAD_MS)) + DRAW_MS_PER_POINT * static_cast<int>(moves[i].path.size());
        starts.push_back(t);
    }
    return starts;
}

std::string SolutionTiming::formatSeconds(int ms) {
    if (ms < 0) ms = 0;
    std::string text = std::to_string(ms / 1000);
    int frac = ms % 1000;
    if (frac == 0) return text;
    std::string digits = std::to_string(frac);
    digits.insert(0, 3 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

}  // namespace zembra::levelgen
