/*
 * Stored solutions are proved by playing them in the real game on a headless platform, twice per
 * level: once with a simulated finger that draws each recorded path, and once through the game's
 * own valet replay. Both plays begin with startWithSolution, which boots the level afresh and
 * copies its records, then step the game frame by frame and return an empty string on success or
 * the first problem found. The game object, its clock and its recorded calls are shared between
 * plays, so Game::start must come first each time. A process-wide lock lets one Verifier at a time
 * hold the game.
 */
#include "levelgen/Verifier.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <sstream>

#include "app/testing/TestGame.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "levelgen/LevelFile.h"
#include "shell/QVR_Stage.h"

namespace zembra::levelgen {

namespace {

// The board's class-wide display geometry admits one game at a time.
std::mutex gameInUse;

constexpr double FRAME_MS = 1000.0 / 60.0;
// How long past its nominal length a drive, or the win after the last car, may take.
constexpr double DRIVE_SLACK_MS = 3000;
// The player's play waits this long after its last move; the valet's adds it on top of the game's
// own win delay.
constexpr double WIN_WAIT_MS = 2000;
constexpr const char* CRASH_ACHIEVEMENT = "ID_ATTENTION_SEEKER";
// The closing quote is left off, so the text matches any effect whose name begins with crash.
constexpr const char* CRASH_SOUND_CALL = "sound.playEffect \"crash";

// Turns screen points back into cells, so that a drawn and a recorded path can be compared by eye
// in a message.
std::string pathText(const std::vector<Point>& path) {
    std::string text;
    for (const Point& p : path) text += cellText(GridCore::screenToMapOffset(p.x, p.y));
    return text.empty() ? "nothing" : text;
}

}  // namespace

std::string cellText(zembra::Cell c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }

// The angle is normalised first because the table has just four entries.
const char* facingName(int angle) {
    static constexpr const char* NAMES[] = {"right", "down", "left", "up"};
    return NAMES[GridCore::normalizeAngle(angle)];
}

// When both plays failed, the two reasons share one line, as in "level 3: player: ...; valet:
// ...".
std::string LevelVerdict::describe() const {
    std::string text = "level " + std::to_string(level) + ": ";
    if (passed()) return text + "ok";
    if (!player.empty()) text += "player: " + player;
    if (!valet.empty()) text += (player.empty() ? "" : "; ") + std::string("valet: ") + valet;
    return text;
}

// The game on the headless platform, and what it reported during the current play.
struct Verifier::Game {
    // The touching cars are looked up inside the callback, while their boxes still overlap, and
    // only the first report is kept. The callback holds this, so a Game must stay at one address;
    // the Verifier keeps it behind a pointer.
    explicit Game(const std::string& text) : harness(text, 1) {
        harness.shell->achievementReporter = [this](const std::string& id) {
            if (id == CRASH_ACHIEVEMENT && crash.empty()) crash = describeTouchingCars();
        };
    }

    // A fresh start of the level: first-run progress, no valet tips, nothing heard yet.
    GridMC* start(int number) {
        LevelData& levelData = harness.run.levelData;
        RunFlags& flags = harness.run.flags;
        // Progress is reset because won() reads stars: without it, the valet's play could pass on
        // the stars the player's play had just earned.
        levelData.createLevelCompletedArray();
        levelData.pauseGameStatus = false;
        flags.specialValet1PopUpShown = flags.specialValet2PopUpShown = true;
        flags.specialValet1 = flags.specialValet2 = false;
        // Cleared before booting, since crashed() also counts recorded sound calls and would
        // otherwise see a crash from an earlier play.
        harness.platform.recorder().clear();
        crash.clear();
        harness.shell->bootLevel(number);
        harness.frames(1);
        if (!harness.hasBoard() || harness.board().currentLevelNum != number) return nullptr;
        return &harness.board();
    }

    // Two signs count as a crash, the achievement and the sound, so either one alone is enough.
    // Only the achievement can name the cars.
    bool crashed() const { return !crash.empty() || harness.calls(CRASH_SOUND_CALL) > 0; }
    std::string crashText() const { return crash.empty() ? "a crash sound played" : crash; }

    // Reads saved progress and not the board, so it still answers after the board has gone away.
    bool won(int number) const {
        const LevelData& levelData = harness.run.levelData;
        return levelData.getLevelStars(levelData.currentLotMode, number - 1) > 0;
    }

    // Which cars' crash boxes overlap now: at the moment of a crash, the two that touched.
    std::string describeTouchingCars() const {
        if (!harness.hasBoard()) return "cars touched";
        const GridMC& board = harness.board();
        std::string pairs;
        // The inner loop starts one past the outer, so each pair is tested once and no car against
        // itself.
        for (auto a = board.gameCars.begin(); a != board.gameCars.end(); ++a) {
            for (auto b = std::next(a); b != board.gameCars.end(); ++b) {
                if (!a->second->hitCar || !b->second->hitCar) continue;
                if (!a->second->hitCar->hitTestObject(*b->second->hitCar)) continue;
                pairs += (pairs.empty() ? "" : ", ") + a->first + " and " + b->first;
            }
        }
        return "crashed: " + (pairs.empty() ? std::string("cars touched") : pairs + " touched");
    }

    // Frames until the car stops, a crash happens or the cap runs out; false on the cap.
    bool runUntilStopped(const GridCar& car, double capMs) {
        const double until = harness.clock.now() + capMs;
        while (((harness.hasBoard() && harness.board().isDriving(car.color)) || !harness.tweens.getTweensOf(car).empty()) && !crashed()) {
            if (harness.clock.now() > until) return false;
            harness.frames(1);
        }
        return true;
    }

    // Frames for `ms`, stopping early at a crash.
    void wait(double ms) {
        // The half frame in the loop test rounds to the nearest frame: with frames of 16.67 ms, a
        // wait of 105 ms ends after 6 and one of 110 ms after 7. A zero or negative wait runs
        // none.
        const double until = harness.clock.now() + ms;
        while (harness.clock.now() + FRAME_MS / 2 < until && !crashed()) harness.frames(1);
    }

    TestGame harness;
    std::string crash;
};

Verifier::Verifier(const std::string& levelFileText) {
    // Tried and not waited for, so a busy game becomes a load problem instead of a hang. A
    // std::mutex must be released by the thread that took it, so a Verifier has to be destroyed on
    // the thread that created it.
    if (!gameInUse.try_lock()) {
        loadProblem_ = "another verifier is running in this process";
        return;
    }
    // Set before loading, so the destructor gives the lock back even if the level file is refused.
    ownsTheGame_ = true;
    try {
        game_ = std::make_unique<Game>(levelFileText);
    } catch (const std::exception& e) {
        loadProblem_ = std::string("the game did not take the level file: ") + e.what();
    }
    // A game without levels is dropped, which leaves game_ null for every kind of load failure.
    if (game_ && levelCount() == 0) {
        loadProblem_ = "the level file holds no level the game accepts";
        game_.reset();
    }
}

Verifier::~Verifier() {
    // The game is torn down before the lock is released; otherwise another Verifier could start
    // using the shared display geometry while this one is still in it.
    game_.reset();
    if (ownsTheGame_) gameInUse.unlock();
}

int Verifier::levelCount() const {
    if (!game_) return 0;
    const LevelData& levelData = game_->harness.run.levelData;
    return levelData.levelCount(levelData.currentLotMode);
}

// Returns a null board with the reason in problem. On success records is not empty, which
// playAsValet depends on when it takes the last one.
GridMC* Verifier::startWithSolution(int number, std::vector<SolutionRecord>& records, std::string& problem) {
    if (!game_) {
        problem = "no game: " + loadProblem_;
        return nullptr;
    }
    GridMC* board = game_->start(number);
    if (!board) {
        problem = "the level did not start";
        return nullptr;
    }
    // Copied, because the plays go on reading the records after a win may have removed the board.
    records = board->valetSolutions;
    if (records.empty()) {
        problem = "no stored solution";
        return nullptr;
    }
    return board;
}

// Each move passes the same stages: check the record, wait for its time, draw, compare the drawn
// path, let go, and follow the drive to its end. The first stage to fail ends the play, with the
// move's number and colour in front.
std::string Verifier::playAsPlayer(int number) {
    std::vector<SolutionRecord> records;
    std::string problem;
    GridMC* board = startWithSolution(number, records, problem);
    if (!board) return problem;
    Game& g = *game_;

    const double levelStart = board->timeElapsed;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SolutionRecord& rec = records[i];
        const std::string at = "move " + std::to_string(i + 1) + " (" + rec.colorData + "): ";
        if (!g.harness.hasBoard()) return at + "the board is gone";
        // Fetched again for each move instead of trusting the pointer from the move before.
        board = &g.harness.board();
        const auto found = board->gameCars.find(rec.colorData);
        if (found == board->gameCars.end()) return at + "the level has no car of that colour";
        const std::shared_ptr<GridCar> car = found->second;
        if (car->targetReached) return at + "the car is parked already";

        std::vector<zembra::Cell> cells;
        for (const Point& p : rec.pathData) {
            const zembra::Cell c = GridCore::screenToMapOffset(p.x, p.y);
            // The finger is steered by cells, so a recorded point must be exactly the centre of
            // its cell. Going from point to cell and back shows any offset, for example in a
            // solution made for another grid size.
            const Point centre = GridCore::mapToScreenOffsetPoint(c);
            if (!GridCore::isInsideGrid(c) || std::abs(centre.x - p.x) > 1e-6 || std::abs(centre.y - p.y) > 1e-6) {
                return at + "point " + std::to_string(cells.size() + 1) + " is not a cell centre of this grid";
            }
            cells.push_back(c);
        }
        if (cells.size() < 2) return at + "a path of fewer than two points drives nothing";

        // The recorded player began drawing 0.1 s a point before the drive set off.
        const double drawMs = 1000 * GridMC::VALET_DRAW_SECONDS_PER_POINT * static_cast<double>(cells.size());
        if (i == 0) {
            // For a set-off at 2 s and a path of five points at 0.1 s each, drawing begins 1.5 s
            // after the level start.
            g.wait(levelStart + 1000 * rec.timeData - drawMs - g.harness.clock.now());
        } else {
            const SolutionRecord& prev = records[i - 1];
            const auto speed = board->carSpeeds.find(prev.colorData);
            const double prevDriveMs = 1000 * GridMC::driveDuration(static_cast<int>(prev.pathData.size()),
                                                                     speed == board->carSpeeds.end() ? LevelData::DEFAULT_SPEED
                                                                                                     : speed->second);
            // The delay runs from one set-off to the next, and the previous drive has already been
            // played out, so only the rest is waited for. A delay of 3 s after a 2 s drive leaves
            // 1 s; a negative rest means no wait.
            g.wait(1000 * GridMC::valetDelay(prev, rec) - prevDriveMs);
        }
        if (g.crashed()) return at + "before the move: " + g.crashText();
        if (!board->isAcceptingTouches()) {
            return at + "the board takes no more paths after " + std::to_string(i) + " of " + std::to_string(records.size()) +
                   " moves (budget " + std::to_string(board->gameMaxMoveCounter) + ")";
        }

        g.harness.press(cells[0].x, cells[0].y);
        g.harness.frames(1);
        // One frame per cell lets the game handle each finger position before the next one
        // arrives.
        for (std::size_t k = 1; k < cells.size(); ++k) {
            g.harness.moveTo(cells[k].x, cells[k].y);
            g.harness.frames(1);
        }
        // The check comes before letting go, while the drawing state still shows which car was
        // picked up. The finger is lifted on failure too, so no touch is left hanging.
        if (!board->isDrawing || board->currentCar != car) {
            g.harness.release();
            return at + "touching " + cellText(cells[0]) + " did not pick the car up";
        }
        const std::vector<Point>* drawn = board->pathOf(rec.colorData);
        // The game may draw something other than the finger's cells, so its own path is compared
        // with the record before a move is spent on it.
        if (!drawn || *drawn != rec.pathData) {
            const std::string got = drawn ? pathText(*drawn) : "nothing";
            g.harness.release();
            return at + "the finger drew " + got + " instead of " + pathText(rec.pathData);
        }

        const int movesBefore = board->gameMoveCounter;
        g.harness.release();
        // The counter runs down, and an accepted path must use exactly one move.
        if (board->gameMoveCounter != movesBefore - 1) return at + "letting go started no drive";
        const auto speed = board->carSpeeds.find(rec.colorData);
        const double driveMs = 1000 * GridMC::driveDuration(static_cast<int>(cells.size()),
                                                            speed == board->carSpeeds.end() ? LevelData::DEFAULT_SPEED : speed->second);
        if (!g.runUntilStopped(*car, driveMs + DRIVE_SLACK_MS)) return at + "the car never stopped";
        // Has to follow runUntilStopped directly, which does not tell a crash from a normal stop.
        if (g.crashed()) return at + g.crashText();
        if (g.harness.shell->hasLevelLosePopUp()) return at + "the level was lost";
        if (!g.harness.hasBoard()) continue;   // won already: the checks below have nothing to add
        const GridTarget* target = board->gameTargets.count(rec.colorData) ? board->gameTargets.at(rec.colorData).get() : nullptr;
        if (target && !car->targetReached) {
            const auto& spot = target->occupiedCells;
            // A car fills two cells, so both the last and the next-to-last cell must lie on the
            // spot. A path that ends elsewhere, or only half on the spot, is taken as a step aside
            // and does not have to park.
            const bool endsOnSpot = std::find(spot.begin(), spot.end(), cells.back()) != spot.end() &&
                                    std::find(spot.begin(), spot.end(), cells[cells.size() - 2]) != spot.end();
            if (endsOnSpot) return at + "the car ended its path on its spot but did not park";
        }
    }

    g.wait(WIN_WAIT_MS);
    // A crash is looked at before the win, so it fails the play even if stars were given.
    if (g.crashed()) return "after the last move: " + g.crashText();
    if (g.won(number)) return {};
    if (!g.harness.hasBoard()) return "the board went away without a win";
    std::string unparked;
    for (const auto& [color, car] : g.harness.board().gameCars) {
        if (!car->targetReached) unparked += (unparked.empty() ? "" : ", ") + color;
    }
    return unparked.empty() ? "every car parked but the level was not won" : "after the last move " + unparked + " not parked";
}

// The game drives the cars itself here; this method only works out how long the replay may take
// and then watches for a win.
std::string Verifier::playAsValet(int number) {
    std::vector<SolutionRecord> records;
    std::string problem;
    GridMC* board = startWithSolution(number, records, problem);
    if (!board) return problem;
    Game& g = *game_;

    // The replay's own schedule, then the last drive, then the win's second.
    double totalMs = 1000 * GridMC::VALET_FIRST_MOVE_SECONDS;
    // A negative delay adds nothing, so it cannot shorten the time allowed. Delays of 3 s and 4 s
    // with a last drive of 2 s make 9 s, before the first-move and win times are added.
    for (std::size_t i = 0; i + 1 < records.size(); ++i) totalMs += std::max(0.0, 1000 * GridMC::valetDelay(records[i], records[i + 1]));
    const auto speed = board->carSpeeds.find(records.back().colorData);
    totalMs += 1000 * GridMC::driveDuration(static_cast<int>(records.back().pathData.size()),
                                            speed == board->carSpeeds.end() ? LevelData::DEFAULT_SPEED : speed->second);
    totalMs += 1000 * GridMC::WIN_DELAY_SECONDS + WIN_WAIT_MS;

    board->startAutoValet();
    // The total is a limit and not a fixed wait: the loop ends as soon as the level is won or the
    // board goes away.
    const double until = g.harness.clock.now() + totalMs;
    while (g.harness.clock.now() < until && !g.won(number) && g.harness.hasBoard()) g.harness.frames(1);
    if (g.won(number)) return {};
    if (!g.harness.hasBoard()) return "the board went away without a win";

    std::string unparked;
    for (const auto& [color, car] : g.harness.board().gameCars) {
        if (car->targetReached) continue;
        // Gives the resting cell and facing of each car that is not parked, enough to see where
        // the replay left its recorded path.
        unparked += (unparked.empty() ? "" : ", ") + color + " stopped at " + cellText({car->posGridX, car->posGridY}) +
                    " facing " + facingName(car->angle);
    }
    return unparked.empty() ? "every car parked but the level was not won" : unparked + ", off its spot";
}

// Both plays run even if the first one fails, and each boots the level itself, so neither depends
// on how the other ended.
LevelVerdict Verifier::verifyLevel(int number) {
    LevelVerdict verdict;
    verdict.level = number;
    verdict.player = playAsPlayer(number);
    verdict.valet = playAsValet(number);
    return verdict;
}

// Without a loaded game the count is 0 and the list comes back empty, so isLoaded() must be
// checked before reading that as success. progress may be empty; the verdict it receives sits in a
// growing vector, so it should be copied if kept after the call.
std::vector<LevelVerdict> Verifier::verifyAll(const std::function<void(const LevelVerdict&)>& progress) {
    std::vector<LevelVerdict> verdicts;
    for (int n = 1; n <= levelCount(); ++n) {
        verdicts.push_back(verifyLevel(n));
        if (progress) progress(verdicts.back());
    }
    return verdicts;
}

// The reason goes into both fields, so that neither play looks as if it had passed.
LevelVerdict LevelVerdict::notVerified(const std::string& why) {
    LevelVerdict verdict;
    verdict.level = 1;
    verdict.player = verdict.valet = "not verified: " + why;
    return verdict;
}

// The level is written out as a file of its own, where it becomes number 1, so it also goes
// through the game's file reading. The game is held for this call only; if a Verifier on another
// thread has it, the verdict is "not verified" with that reason.
LevelVerdict Verifier::verify(const Level& level) {
    Verifier verifier(LevelFile::write({level}));
    return verifier.isLoaded() ? verifier.verifyLevel(1) : LevelVerdict::notVerified(verifier.loadProblem());
}

}  // namespace zembra::levelgen
