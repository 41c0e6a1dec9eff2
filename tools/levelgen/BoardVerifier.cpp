#include "levelgen/BoardVerifier.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "board/BoardModel.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "board/LevelFileParser.h"
#include "levelgen/LevelFile.h"

namespace zembra::levelgen {

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
// How long past its nominal length a drive, or the win after the last car, may take.
constexpr double DRIVE_SLACK_MS = 3000;
constexpr double WIN_WAIT_MS = 2000;
// A delayed call is due when its time has passed, give or take the rounding of frame sums.
constexpr double TIME_EPSILON_MS = 1e-6;

std::string pathText(const BoardGeometry& geometry, const std::vector<Point>& path) {
    std::string text;
    for (const Point& p : path) text += cellText(geometry.cellAt(p));
    return text.empty() ? "nothing" : text;
}

// One play of a level on a board of its own, frame by frame at 60 fps as the game runs.
struct Play {
    // The level set up and its first frame shown.
    Play(const LevelRecord& record, const std::map<std::string, double>& speeds) : board(record, speeds) { frame(); }

    // The drives move, then a finger that is down is offered to the path, as a frame of the
    // game does it.
    void frame(const std::optional<Point>& finger = std::nullopt) {
        now += FRAME_MS;
        board.advanceTo(now);
        note();
        if (finger && board.isDrawing()) board.moveTo(*finger);
    }

    void note() {
        for (const BoardEvent& e : board.events()) {
            if (e.kind == BoardEvent::Kind::Crashed && crash.empty()) crash = touchingCars();
            if (e.kind == BoardEvent::Kind::Lost) lost = true;
        }
    }

    bool crashed() const { return !crash.empty(); }
    bool won() const { return board.outcome() == BoardModel::Outcome::Won; }

    // Which cars' crash boxes overlap now: at the moment of a crash, the two that touched.
    std::string touchingCars() const {
        std::vector<const BoardModel::Car*> cars;
        for (const BoardModel::Car& c : board.cars()) cars.push_back(&c);
        std::sort(cars.begin(), cars.end(), [](const auto* a, const auto* b) { return a->color < b->color; });
        std::string pairs;
        for (std::size_t a = 0; a < cars.size(); ++a) {
            for (std::size_t b = a + 1; b < cars.size(); ++b) {
                if (!board.carBox(*cars[a]).intersects(board.carBox(*cars[b]))) continue;
                pairs += (pairs.empty() ? "" : ", ") + cars[a]->color + " and " + cars[b]->color;
            }
        }
        return "crashed: " + (pairs.empty() ? std::string("cars touched") : pairs + " touched");
    }

    // Frames for `ms`, stopping early at a crash.
    void wait(double ms) {
        const double until = now + ms;
        while (now + FRAME_MS / 2 < until && !crashed()) frame();
    }

    // Frames until the car stops, a crash happens or the cap runs out; false on the cap.
    bool runUntilStopped(const std::string& color, double capMs) {
        const double until = now + capMs;
        while (board.isDriving(color) && !crashed()) {
            if (now > until) return false;
            frame();
        }
        return true;
    }

    double driveMs(const SolutionRecord& record) const {
        const BoardModel::Car* car = board.car(record.colorData);
        return 1000 * BoardModel::driveDuration(static_cast<int>(record.pathData.size()),
                                                 car ? car->speed : BoardModel::DEFAULT_SPEED);
    }

    BoardModel board;
    double now = 0;
    std::string crash;
    bool lost = false;
};

// The stored solution played as a player would play it; what went wrong, or nothing.
std::string playerPlay(const LevelRecord& level, const std::map<std::string, double>& speeds) {
    const std::vector<SolutionRecord>& records = level.solutions;
    Play g(level, speeds);
    BoardModel& board = g.board;
    const BoardGeometry& geometry = board.geometry();

    for (std::size_t i = 0; i < records.size(); ++i) {
        const SolutionRecord& rec = records[i];
        const std::string at = "move " + std::to_string(i + 1) + " (" + rec.colorData + "): ";
        const BoardModel::Car* car = board.car(rec.colorData);
        if (!car) return at + "the level has no car of that colour";
        if (car->parked) return at + "the car is parked already";

        std::vector<zembra::Cell> cells;
        for (const Point& p : rec.pathData) {
            const zembra::Cell c = geometry.cellAt(p);
            const Point centre = geometry.centre(c);
            if (!geometry.contains(c) || std::abs(centre.x - p.x) > 1e-6 || std::abs(centre.y - p.y) > 1e-6) {
                return at + "point " + std::to_string(cells.size() + 1) + " is not a cell centre of this grid";
            }
            cells.push_back(c);
        }
        if (cells.size() < 2) return at + "a path of fewer than two points drives nothing";

        // The recorded player began drawing 0.1 s a point before the drive set off.
        const double drawMs = 1000 * GridMC::VALET_DRAW_SECONDS_PER_POINT * static_cast<double>(cells.size());
        if (i == 0) {
            g.wait(1000 * rec.timeData - drawMs - g.now);
        } else {
            g.wait(1000 * GridMC::valetDelay(records[i - 1], rec) - g.driveMs(records[i - 1]));
        }
        if (g.crashed()) return at + "before the move: " + g.crash;
        if (board.outOfMoves()) {
            return at + "the board takes no more paths after " + std::to_string(i) + " of " + std::to_string(records.size()) +
                   " moves (budget " + std::to_string(board.budget) + ")";
        }

        board.setTime(g.now);
        board.press(cells[0]);
        g.frame(geometry.centre(cells[0]));
        for (std::size_t k = 1; k < cells.size(); ++k) g.frame(geometry.centre(cells[k]));
        if (!board.isDrawing() || board.currentCar() != rec.colorData) return at + "touching " + cellText(cells[0]) + " did not pick the car up";
        const std::vector<Point>* drawn = board.pathOf(rec.colorData);
        if (!drawn || *drawn != rec.pathData) {
            return at + "the finger drew " + (drawn ? pathText(geometry, *drawn) : "nothing") + " instead of " +
                   pathText(geometry, rec.pathData);
        }

        const int movesBefore = board.movesLeft;
        board.setTime(g.now);
        board.release();
        if (board.movesLeft != movesBefore - 1) return at + "letting go started no drive";
        if (!g.runUntilStopped(rec.colorData, g.driveMs(rec) + DRIVE_SLACK_MS)) return at + "the car never stopped";
        if (g.crashed()) return at + g.crash;
        if (g.lost) return at + "the level was lost";
        if (g.won()) continue;
        const BoardModel::Spot* spot = board.spot(rec.colorData);
        if (spot && !board.car(rec.colorData)->parked) {
            const auto& c = spot->cells;
            const bool endsOnSpot = std::find(c.begin(), c.end(), cells.back()) != c.end() &&
                                    std::find(c.begin(), c.end(), cells[cells.size() - 2]) != c.end();
            if (endsOnSpot) return at + "the car ended its path on its spot but did not park";
        }
    }

    g.wait(WIN_WAIT_MS);
    if (g.crashed()) return "after the last move: " + g.crash;
    if (g.won()) return {};
    std::string unparked;
    for (const BoardModel::Car& car : board.cars()) {
        if (!car.parked) unparked += (unparked.empty() ? "" : ", ") + car.color;
    }
    return unparked.empty() ? "every car parked but the level was not won" : "after the last move " + unparked + " not parked";
}

// The stored solution replayed by the valet with its own timing; what went wrong, or nothing.
std::string valetReplay(const LevelRecord& level, const std::map<std::string, double>& speeds) {
    const std::vector<SolutionRecord>& records = level.solutions;
    Play g(level, speeds);
    BoardModel& board = g.board;

    // The replay's own schedule, then the last drive, then the win's second.
    double totalMs = 1000 * GridMC::VALET_FIRST_MOVE_SECONDS;
    for (std::size_t i = 0; i + 1 < records.size(); ++i) totalMs += std::max(0.0, 1000 * GridMC::valetDelay(records[i], records[i + 1]));
    totalMs += g.driveMs(records.back()) + 1000 * GridMC::WIN_DELAY_SECONDS + WIN_WAIT_MS;

    // The valet's moves come as delayed calls: each is due its delay after the one before ran,
    // and runs at a frame after the one it was scheduled in.
    std::size_t next = 0;
    double scheduledAt = g.now;
    double delayMs = 1000 * GridMC::VALET_FIRST_MOVE_SECONDS;
    bool pending = true;
    const double until = g.now + totalMs;
    while (g.now < until && !g.won()) {
        g.now += FRAME_MS;
        if (pending && g.now - scheduledAt + TIME_EPSILON_MS >= delayMs) {
            pending = false;
            board.spendMove();
            board.setTime(g.now);
            board.replay(records[next].colorData, records[next].pathData);
            if (next + 1 < records.size()) {
                scheduledAt = g.now;
                delayMs = std::max(0.0, 1000 * GridMC::valetDelay(records[next], records[next + 1]));
                pending = true;
                ++next;
            }
        }
        board.advanceTo(g.now);
    }
    if (g.won()) return {};

    std::string unparked;
    for (const BoardModel::Car& car : board.cars()) {
        if (car.parked) continue;
        unparked += (unparked.empty() ? "" : ", ") + car.color + " stopped at " + cellText(car.head) + " facing " +
                    facingName(car.angle);
    }
    return unparked.empty() ? "every car parked but the level was not won" : unparked + ", off its spot";
}

}  // namespace

BoardVerifier::BoardVerifier(const std::string& levelFileText) {
    const LevelFileParser::Result parsed =
        LevelFileParser::parse(levelFileText, LevelData::MAX_LEVELS, [](const std::string&) {});
    if (!parsed.ok) {
        problem_ = "the level file is no JSON object";
        return;
    }
    levels_ = parsed.starting;
    speeds_ = parsed.speeds;
    if (levels_.empty()) problem_ = "the level file holds no level the game accepts";
}

const LevelRecord* BoardVerifier::record(int number, std::string& problem) const {
    if (!isLoaded()) {
        problem = "no game: " + problem_;
        return nullptr;
    }
    if (number < 1 || number > levelCount()) {
        problem = "the level did not start";
        return nullptr;
    }
    const LevelRecord& r = levels_[static_cast<std::size_t>(number - 1)];
    if (r.solutions.empty()) {
        problem = "no stored solution";
        return nullptr;
    }
    return &r;
}

std::string BoardVerifier::playAsPlayer(int number) const {
    std::string problem;
    const LevelRecord* level = record(number, problem);
    return level ? playerPlay(*level, speeds_) : problem;
}

std::string BoardVerifier::playAsValet(int number) const {
    std::string problem;
    const LevelRecord* level = record(number, problem);
    return level ? valetReplay(*level, speeds_) : problem;
}

LevelVerdict BoardVerifier::verifyLevel(int number) const {
    LevelVerdict verdict;
    verdict.level = number;
    verdict.player = playAsPlayer(number);
    verdict.valet = playAsValet(number);
    return verdict;
}

std::vector<LevelVerdict> BoardVerifier::verifyAll(int threads, const std::function<void(const LevelVerdict&)>& progress) const {
    const std::size_t count = levels_.size();
    std::vector<LevelVerdict> verdicts(count);
    std::vector<char> done(count, 0);
    std::mutex mutex;
    std::condition_variable reached;
    std::atomic<std::size_t> nextLevel{0};
    auto worker = [&] {
        for (std::size_t i = nextLevel++; i < count; i = nextLevel++) {
            LevelVerdict v = verifyLevel(static_cast<int>(i) + 1);
            const std::lock_guard<std::mutex> lock(mutex);
            verdicts[i] = std::move(v);
            done[i] = 1;
            reached.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(worker);
    // The verdicts are reported in order as they come in, while this thread verifies too.
    std::thread reporter;
    if (progress) {
        reporter = std::thread([&] {
            for (std::size_t i = 0; i < count; ++i) {
                std::unique_lock<std::mutex> lock(mutex);
                reached.wait(lock, [&] { return done[i] != 0; });
                const LevelVerdict v = verdicts[i];
                lock.unlock();
                progress(v);
            }
        });
    }
    worker();
    for (std::thread& t : pool) t.join();
    if (reporter.joinable()) reporter.join();
    return verdicts;
}

LevelVerdict BoardVerifier::verify(const Level& level) {
    const BoardVerifier verifier(LevelFile::write({level}));
    return verifier.isLoaded() ? verifier.verifyLevel(1) : LevelVerdict::notVerified(verifier.loadProblem());
}

}  // namespace zembra::levelgen
