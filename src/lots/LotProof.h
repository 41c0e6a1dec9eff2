// Proves a lot before anyone is offered to play it: whether it can be won by the game's rules
// with no car touching another, the least number of moves (the lot's budget) and a solution the
// valet can replay. A lot that cannot be won is explained in plain words: which car has no way
// to its spot, or that no order parks them all. The search gives up after a stated time, and
// then says so ("could not prove it in 5 seconds") rather than guess.
//
// proveTask() runs in a Stepper's slices (the page's frames) and its time is the Stepper's busy
// time, so "N seconds" means N seconds of proving on every platform, however it is sliced.
// prove() runs it to its end on the calling thread, stopping early when `cancel` is raised;
// callers keep it off the frame loop (a worker, a start-up step).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "board/LevelRecord.h"
#include "solver/Task.h"

namespace zembra {

class LotProof {
public:
    enum class Verdict {
        Winnable,     // leastMoves and the solution are set
        Unwinnable,   // no way of drawing paths parks every car
        Crowded,      // the rules allow a win, but every shortest one drives a car into another
        GaveUp,       // not proven within the time (or more moves than the search looks at)
        Invalid,      // not a lot the game can hold
    };

    struct Result {
        Verdict verdict = Verdict::Invalid;
        int leastMoves = 0;
        LevelRecord lot;      // the lot as proven: budget = leastMoves, the valet's solution
        std::string why;      // a sentence for the player, for every verdict but Winnable
        double seconds = 0;   // how long the proof took
        long nodes = 0;       // positions the search looked at
    };

    static constexpr double DEFAULT_SECONDS = 5;
    // Moves beyond one per car the search looks at before it calls a lot too long to prove.
    static constexpr int MAX_STOPS = 6;

    static Result prove(const LevelRecord& lot, double seconds = DEFAULT_SECONDS,
                        const std::atomic<bool>* cancel = nullptr);
    static levelgen::Task<Result> proveTask(LevelRecord lot, double seconds = DEFAULT_SECONDS);
    // proveTask with its answer written to `answer`, for a job whose task returns nothing.
    static levelgen::Task<void> proveInto(std::shared_ptr<Result> answer, LevelRecord lot,
                                          double seconds = DEFAULT_SECONDS);

    static const char* verdictName(Verdict verdict);
};

}  // namespace zembra
