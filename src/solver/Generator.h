// Draws candidate levels for a plan and keeps the first that fits: random obstacles, spots and
// cars on the plan's grid, solved to a proven minimum with a crash-free solution, measured, and
// refused unless they show what the plan asks. Every draw comes from a PRNG stream of its own
// (seed, level number, round), so a level does not depend on how its neighbours were drawn and
// the whole file can be generated on several threads with the same result.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "solver/Level.h"
#include "solver/LevelFeatures.h"
#include "solver/LevelPlan.h"
#include "solver/Measures.h"
#include "solver/Prng.h"
#include "solver/Task.h"

namespace zembra::levelgen {

struct GeneratedLevel {
    Level level;
    LevelFeatures features;
    LevelMeasures measures;
    long attempts = 0;
    std::string key;  // canonical form
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : seed_(seed) {}

    // The first fitting level of this round, within maxAttempts draws; the Task form runs in a
    // Stepper's slices (the plan must outlive it).
    std::optional<GeneratedLevel> generate(const LevelPlan& plan, int round, long maxAttempts) const;
    Task<std::optional<GeneratedLevel>> generateTask(const LevelPlan& plan, int round, long maxAttempts) const;
    // Up to `size` distinct fitting levels of this round, within maxAttempts draws, in the order
    // they were drawn.
    std::vector<GeneratedLevel> pool(const LevelPlan& plan, int round, long maxAttempts, int size) const;
    // A random placement of the plan's pieces; it may hold fewer pieces when the grid is full.
    static Level drawCandidate(const LevelPlan& plan, Prng& rng);
    // The plan loosened by one more step (1 to 4; steps add up): path lengths and the bits
    // first, then obstacles, then the idea it teaches, its stops last.
    static LevelPlan relax(const LevelPlan& plan, int step);
    // Solves and measures a candidate; the solved, timed level when it fits the plan.
    static std::optional<GeneratedLevel> evaluate(Level candidate, const LevelPlan& plan, Prng& rng);
    static Task<std::optional<GeneratedLevel>> evaluateTask(Level candidate, const LevelPlan& plan, Prng& rng);

    // What a finished level must also pass (the real board's check): empty when it passes, else
    // the reason, which is logged before the level is drawn again.
    using Acceptance = std::function<std::string(const GeneratedLevel&)>;
    // A level refused this many times in a row is given up.
    static constexpr int MAX_REFUSED_ROUNDS = 12;

    // Candidates drawn for each level, among which the one that suits its neighbours is kept.
    static constexpr int POOL_SIZE = 10;

    // All levels of a curve, distinct by canonical form, on `threads` threads; progress and
    // relaxed plans are reported through log. Each level's pool is drawn on its own streams, then
    // the levels are chosen in order, one at a time: never the structure of the level before,
    // at most two of one structure in a block, and the bits nearest the plan's aim. `accept`,
    // when given, runs on the calling thread only, one level at a time. The result does not
    // depend on the number of threads.
    std::vector<GeneratedLevel> generateAll(const std::vector<LevelPlan>& plans, int threads,
                                            const std::function<void(const std::string&)>& log,
                                            const Acceptance& accept = {}) const;

private:
    std::uint64_t seed_;
};

}  // namespace zembra::levelgen
