// Solves a level: first the proven minimum number of moves by the rules (RulesSolver), then a
// replayable solution of exactly that many moves whose every drive keeps clear of the other
// cars (PathPlanner), with the paths a calm player would draw. Only orders of moves that can
// still finish within the minimum are tried, so the second search walks the optimal solutions
// and nothing else. A level whose optimal solutions all brush another car is reported as
// Unsafe rather than shipped with a crash in its valet. The ...Task forms run in a Stepper's
// slices; the plain forms run them to the end.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "solver/Level.h"
#include "solver/Puzzle.h"
#include "solver/RulesSolver.h"
#include "solver/Task.h"
#include "solver/SweepTable.h"

namespace zembra::levelgen {

struct SolveOptions {
    long nodeLimit = 400000;   // rules-search nodes before giving up
    long planLimit = 20000;    // path plans the solution search may make
    int maxStops = 4;          // moves beyond one per car that the search will consider
    std::function<bool()> stop;   // asked now and then: true gives up (GaveUp)
};

enum class SolveStatus { Solved, Unsolvable, GaveUp, Unsafe, Invalid };

struct SolveResult {
    SolveStatus status = SolveStatus::Invalid;
    int bestMoves = 0;          // the proven minimum (Solved and Unsafe)
    std::vector<Move> moves;    // Solved only
    std::string message;        // why, when not Solved
};

class Solver {
public:
    explicit Solver(const Level& level, SolveOptions options = {});
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    bool isValid() const { return puzzle_.has_value(); }
    const std::string& problem() const { return problem_; }
    const Puzzle& puzzle() const { return *puzzle_; }
    RulesSolver& rules() { return *rules_; }

    // The proven minimum within the options' reach: -1 none that short, -2 gave up, -3 invalid.
    int minimumMoves();
    Task<int> minimumMovesTask();
    SolveResult solve();
    Task<SolveResult> solveTask();

    static SolveResult solve(const Level& level, SolveOptions options = {});

private:
    struct Placed {
        std::array<int, MAX_CARS> placement{};
        std::array<bool, MAX_CARS> parked{};
    };

    Task<bool> searchSafe(Placed& placed, RulesSolver::State& state, int used, int lastMover, std::vector<Move>& out);
    std::uint64_t placedKey(const Placed& placed, int lastMover) const;

    SolveOptions options_;
    std::optional<Puzzle> puzzle_;
    std::string problem_;
    std::unique_ptr<RulesSolver> rules_;
    std::optional<int> minimum_;
    long plans_ = 0;
    std::unordered_map<std::uint64_t, int> failedWithin_;
};

}  // namespace zembra::levelgen
