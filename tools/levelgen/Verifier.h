// Proves levels on the real board: each level's stored solution is played on the game's own
// board controller in the headless runtime, twice. First as a player would play it: the finger
// presses the first cell of each record, moves one cell a frame along its path, lets go, and
// waits for the car to stop and the recorded pause, with every crash test of the game on; the
// level must be won within its budget and no car may ever touch another. Then as the valet
// replays it, with the stored timing: every car must park and the level be won.
//
// The board on screen still places its pieces by the class-wide display geometry (GridCore) and
// marks obstacles in the one search map of the board being set up, so only one Verifier can
// exist at a time in a process, on one thread; a second one reports itself as not loaded instead
// of disturbing the first. The rest of a game's state is its own (RunState).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/SolutionRecord.h"
#include "levelgen/Level.h"

namespace zembra {
class GridMC;
}

namespace zembra::levelgen {

struct LevelVerdict {
    int level = 0;        // 1-based place in the file
    std::string player;   // what went wrong in the player's play; empty when it won cleanly
    std::string valet;    // what went wrong in the valet's replay; empty when it won

    bool passed() const { return player.empty() && valet.empty(); }
    // "level 12: player: move 3 (RED): ...; valet: ..." or "level 12: ok".
    std::string describe() const;
    // Both plays failed before they began.
    static LevelVerdict notVerified(const std::string& why);
};

// How verdicts name a cell and a facing: "(3,1)", "right".
std::string cellText(zembra::Cell c);
const char* facingName(int angle);

class Verifier {
public:
    // A headless game holding the file's levels.
    explicit Verifier(const std::string& levelFileText);
    ~Verifier();
    Verifier(const Verifier&) = delete;
    Verifier& operator=(const Verifier&) = delete;

    bool isLoaded() const { return game_ != nullptr; }
    // Why the game could not be built; empty when it was.
    const std::string& loadProblem() const { return loadProblem_; }
    int levelCount() const;

    LevelVerdict verifyLevel(int number);
    // Every level in order; `progress` hears of each verdict as it is reached.
    std::vector<LevelVerdict> verifyAll(const std::function<void(const LevelVerdict&)>& progress = {});

    // The two plays on their own; each returns what went wrong, or nothing.
    std::string playAsPlayer(int number);
    std::string playAsValet(int number);

    // One level as the generator holds it, written out as a file of its own and verified.
    static LevelVerdict verify(const Level& level);

private:
    struct Game;
    // Starts level `number` and takes its stored solution; null with the reason in *problem
    // when there is no game, the level does not start or it has no solution.
    GridMC* startWithSolution(int number, std::vector<SolutionRecord>& records, std::string& problem);
    std::unique_ptr<Game> game_;
    std::string loadProblem_;
    bool ownsTheGame_ = false;
};

}  // namespace zembra::levelgen
