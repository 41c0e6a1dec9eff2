/*
 * Takes a lot through checks of rising cost: LotCode's rules, conversion to a Puzzle, a look for a
 * walled-in car, then the full search. Whichever step settles the matter ends the task through
 * finish, and only a solved search goes on to build the solution. prove and proveInto both wrap
 * proveTask, so the verdict is reached in one place.
 */
#include "lots/LotProof.h"

#include <cmath>

#include "lots/LotCode.h"
#include "runtime/text/NumberText.h"
#include "solver/Prng.h"
#include "solver/Puzzle.h"
#include "solver/RulesSolver.h"
#include "solver/SolutionTiming.h"
#include "solver/Solver.h"
#include "solver/Sliced.h"

namespace zembra {

namespace lg = levelgen;

namespace {

// Whole numbers print without a fraction and others to one decimal: 5.0 gives "5", 2.46 gives 2.5.
std::string secondsText(double seconds) {
    const double whole = std::round(seconds);
    return std::abs(seconds - whole) < 1e-9 ? std::to_string(static_cast<long long>(whole)) : formatShortest(std::round(seconds * 10) / 10);
}

}  // namespace

const char* LotProof::verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Winnable: return "winnable";
        case Verdict::Unwinnable: return "unwinnable";
        case Verdict::Crowded: return "crowded";
        case Verdict::GaveUp: return "gave up";
        case Verdict::Invalid: return "invalid";
    }
    return "invalid";
}

LotProof::Result LotProof::prove(const LevelRecord& lot, double seconds, const std::atomic<bool>* cancel) {
    // An empty result means the run was cancelled, so the answer is made here, with no move count
    // or time.
    if (std::optional<Result> done = lg::runUnless(proveTask(lot, seconds), cancel)) return std::move(*done);
    Result stopped;
    stopped.lot = lot;
    stopped.verdict = Verdict::GaveUp;
    stopped.why = "the proof was stopped";
    return stopped;
}

// The lot is taken by value because a coroutine keeps its parameters in its own frame; a reference
// could dangle once the task is suspended.
lg::Task<LotProof::Result> LotProof::proveTask(LevelRecord lot, double seconds) {
    const lg::Stepper& stepper = co_await lg::ThisStepper{};
    // The Stepper's clock may already have run, so times are differences from here: starting at
    // 3.0 with 5 seconds allowed, the search stops at 8.0.
    const double start = stepper.busySeconds();
    Result result;
    result.lot = lot;
    // An earlier budget or solution is cleared first, so the verdicts that end early do not hand
    // back a stale one.
    result.lot.solutions.clear();
    result.lot.bestMoves = 0;
    const auto finish = [&](Verdict verdict, std::string why) {
        result.verdict = verdict;
        result.why = std::move(why);
        result.seconds = stepper.busySeconds() - start;
        return result;
    };
    if (std::string why = LotCode::problemWith(lot); !why.empty()) co_return finish(Verdict::Invalid, why);

    const lg::Level level = lg::Level::fromRecord(lot);
    std::string problem;
    const std::optional<lg::Puzzle> puzzle = lg::Puzzle::fromLevel(level, &problem);
    if (!puzzle) co_return finish(Verdict::Invalid, problem);
    // A negative index means no car is walled in. Finding one here spares the search and lets the
    // message name its colour.
    if (const int car = lg::RulesSolver(*puzzle, 0).walledInCar(); car >= 0)
        co_return finish(Verdict::Unwinnable,
                      "the " + std::string(lg::colourName(puzzle->car(car).colour)) + " car has no way to its spot");

    lg::SolveOptions options;
    options.nodeLimit = 2'000'000'000L;   // the clock is the budget
    options.planLimit = 2'000'000'000L;
    options.maxStops = MAX_STOPS;
    // Remembers whether the clock ended the search, since GaveUp also covers the limit on moves
    // and the two need different messages.
    bool timedOut = false;
    // The budget is proving time, not the frames drawn between slices.
    options.stop = [&] {
        timedOut = stepper.busySeconds() - start >= seconds;
        return timedOut;
    };
    lg::Solver solver(level, options);
    const lg::SolveResult solved = co_await solver.solveTask();
    result.nodes = solver.rules().nodes();
    const std::string late = "could not prove it in " + secondsText(seconds) + " seconds";
    switch (solved.status) {
        case lg::SolveStatus::Solved: break;
        case lg::SolveStatus::Unsolvable: co_return finish(Verdict::Unwinnable, "no order of moves parks them all");
        // leastMoves is reported, but the lot's own bestMoves stays 0 and it gets no solution.
        case lg::SolveStatus::Unsafe:
            result.leastMoves = solved.bestMoves;
            co_return finish(Verdict::Crowded, "every way of parking them in " + std::to_string(solved.bestMoves) +
                                                " moves drives one car into another; give the cars more room");
        case lg::SolveStatus::Invalid: co_return finish(Verdict::Invalid, solved.message);
        case lg::SolveStatus::GaveUp:
            if (timedOut) co_return finish(Verdict::GaveUp, late);
            // With four cars the text says 4 + 6 = 10 moves.
            co_return finish(Verdict::GaveUp, "it needs more than " + std::to_string(puzzle->carCount() + MAX_STOPS) +
                                               " moves, more than the game will prove");
    }

    result.leastMoves = solved.bestMoves;
    result.lot.bestMoves = solved.bestMoves;
    result.lot.hasConfig = true;
    // The valet's moves at a calm player's pace; the same lot always gets the same timing.
    lg::Prng rng(static_cast<std::uint64_t>(solved.moves.size()) * 7919U + static_cast<std::uint64_t>(lot.gridXY));
    // The seed uses only the move count and grid size: 8 moves on a 7 x 7 lot give 8 * 7919 + 7 =
    // 63359. The start times come back in milliseconds, one per move, and are stored as seconds,
    // so 1500 becomes 1.5.
    const std::vector<int> starts = lg::SolutionTiming::schedule(solved.moves, rng);
    for (std::size_t i = 0; i < solved.moves.size(); ++i) {
        SolutionRecord record;
        record.colorData = std::string(lg::colourName(solved.moves[i].colour));
        for (const lg::Cell& c : solved.moves[i].path) record.pathData.push_back(lg::cellCentre(lot.gridXY, c));
        record.timeData = starts[i] / 1000.0;
        result.lot.solutions.push_back(std::move(record));
    }
    co_return finish(Verdict::Winnable, {});
}

// Holding the shared_ptr by value keeps the answer alive until the task ends, even if the caller
// lets go. It must not be null, and it is written only when the proof is complete.
levelgen::Task<void> LotProof::proveInto(std::shared_ptr<Result> answer, LevelRecord lot, double seconds) {
    *answer = co_await proveTask(std::move(lot), seconds);
}

}  // namespace zembra
