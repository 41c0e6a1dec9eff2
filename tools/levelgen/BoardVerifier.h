// Proves levels on the game's board model, the rules the game itself plays by, with no game
// around it: each level's stored solution is played twice, as Verifier does on the whole game.
// First as a player would play it: the finger presses the first cell of each record, moves one
// cell a frame along its path, lets go, and waits for the car to stop and the recorded pause; the
// level must be won within its budget and no car may ever touch another. Then as the valet
// replays it, with the stored timing: every car must park and the level be won.
//
// Every play has boards of its own and the verifier holds only the parsed file, so any number
// of threads may verify levels at once: verifyAll spreads the file over them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/LevelRecord.h"
#include "levelgen/Level.h"
#include "levelgen/Verifier.h"

namespace zembra::levelgen {

class BoardVerifier {
public:
    // The file's levels as the game reads them.
    explicit BoardVerifier(const std::string& levelFileText);

    bool isLoaded() const { return problem_.empty(); }
    const std::string& loadProblem() const { return problem_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }

    LevelVerdict verifyLevel(int number) const;
    // Every level on `threads` threads, the verdicts in level order; `progress` hears of each
    // verdict in that order too, as soon as it and every one before it are reached.
    std::vector<LevelVerdict> verifyAll(int threads, const std::function<void(const LevelVerdict&)>& progress = {}) const;

    std::string playAsPlayer(int number) const;
    std::string playAsValet(int number) const;

    // One level as the generator holds it, written out as a file of its own and verified.
    static LevelVerdict verify(const Level& level);

private:
    const LevelRecord* record(int number, std::string& problem) const;

    std::vector<LevelRecord> levels_;
    std::map<std::string, double> speeds_;
    std::string problem_;
};

}  // namespace zembra::levelgen
