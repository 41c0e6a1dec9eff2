// No dead end anywhere: a seeded random player walks the whole game for a few thousand steps,
// pressing whatever the screen offers (the objects `dump` calls interactive), the back key,
// random drags on the board, answering dialogs and sending the app away and back. After every
// step something visible must take a press, a dialog must be open or a timed change must be
// under way; the board must never have spent more moves than its budget, and the valet stock
// must never go below 0. Saying "Yes" to the quit dialog ends the run, and the walk goes on in a
// new launch on the same saved state.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "app/lib/HeadlessHost.h"
#include "app/lib/Options.h"
#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"
#include "runtime/display/Stage.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int STEPS = 3000;
// The store waits at most 20 s for a video before it gives a free valet.
constexpr int MAX_TIMER_WAIT_MS = 30000;
constexpr std::uint32_t SEED = 19;

struct Target {
    std::string path;
    double x = 0, y = 0;
};

// A listener that acts on a press. Every button shows itself pressed from its own pointer-down
// listener, which does nothing else, so a button counts only by its click.
bool listens(const DisplayObject& o) {
    for (auto type : {EventType::CLICK, EventType::POINTER_UP, EventType::SWIPE}) {
        if (o.hasEventListener(type)) return true;
    }
    const auto* container = dynamic_cast<const Container*>(&o);
    const bool pressedShade = container && container->getChildByName("pressed");
    return !pressedShade && o.hasEventListener(EventType::POINTER_DOWN);
}

// Whether a press at (x, y) lands on the object at `path` (on it, inside it, or on the button
// that holds it) and reaches a listener below the game's root; the stage's own listeners do not
// count, since it hears every touch.
bool pressReaches(Stage& stage, double x, double y, const std::string& path) {
    DisplayObject* hit = stage.hitTarget(x, y);
    std::string hitPath;
    bool heard = false;
    for (DisplayObject* o = hit; o && o != &stage; o = o->parent()) {
        hitPath = hitPath.empty() ? o->name : o->name + "/" + hitPath;
        if (listens(*o) && o->name != "root") heard = true;
    }
    hitPath = "stage/" + hitPath;
    const auto within = [](const std::string& inner, const std::string& outer) {
        return inner == outer || inner.rfind(outer + "/", 0) == 0;
    };
    return heard && (within(hitPath, path) || within(path, hitPath));
}

// The interactive objects of the dump whose centre is on the stage and is not hidden under
// something else, without the sheets that only keep touches from what is below them.
void collect(const json& node, const std::string& path, Stage& stage, std::vector<Target>& out) {
    if (!node.value("visible", false)) return;
    const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
    const json& bounds = node["bounds"];
    if (node.value("interactive", false) && bounds.is_array()) {
        const double w = bounds[2], h = bounds[3];
        const double cx = bounds[0].get<double>() + w / 2, cy = bounds[1].get<double>() + h / 2;
        const bool sheet = w >= 600 && h >= 900;
        if (!sheet && cx >= 0 && cx <= STAGE_WIDTH && cy >= 0 && cy <= STAGE_HEIGHT &&
            pressReaches(stage, cx, cy, here)) {
            out.push_back({here, cx, cy});
        }
    }
    if (node.contains("children")) {
        for (const json& child : node["children"]) collect(child, here, stage, out);
    }
}

class Walk {
public:
    explicit Walk(const fs::path& data) : data_(data) { launch(); }

    void launch() {
        host_.reset();
        AppOptions options;
        options.headless = true;
        options.dataDir = data_.string();
        options.seed = SEED + launches_;
        host_ = std::make_unique<HeadlessHost>(options);
        host_->start();
        ++launches_;
        host_->frames(300);   // the splash plays out by itself
    }

    void note(const std::string& what) {
        history_.push_back(what);
        if (history_.size() > 40) history_.pop_front();
    }

    std::string history() const {
        std::ostringstream out;
        for (const auto& line : history_) out << "  " << line << "\n";
        return out.str();
    }

    void tap(double x, double y) {
        host_->pointer(PointerPhase::Down, x, y);
        host_->frames(1);
        host_->pointer(PointerPhase::Up, x, y);
        host_->frames(1);
    }

    // A drag over a few neighbouring cells from a random car.
    void dragOnBoard(const json& board, std::mt19937& rng) {
        const json& cars = board["cars"];
        if (cars.empty()) return;
        const int n = board["gridXY"];
        const json& car = cars[std::uniform_int_distribution<std::size_t>(0, cars.size() - 1)(rng)];
        const double cell = 420.0 / n;
        int c = std::clamp(static_cast<int>(car["x"].get<double>() / cell), 0, n - 1);
        int r = std::clamp(static_cast<int>(car["y"].get<double>() / cell), 0, n - 1);
        std::vector<Point> points;
        const int length = std::uniform_int_distribution<int>(1, 7)(rng);
        for (int i = 0; i <= length; ++i) {
            if (auto p = host_->cellCentre(c, r)) points.push_back(*p);
            const int dir = std::uniform_int_distribution<int>(0, 3)(rng);
            c = std::clamp(c + (dir == 0) - (dir == 1), 0, n - 1);
            r = std::clamp(r + (dir == 2) - (dir == 3), 0, n - 1);
        }
        if (points.empty()) return;
        host_->pointer(PointerPhase::Down, points[0].x, points[0].y);
        host_->frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            host_->pointer(PointerPhase::Move, points[i].x, points[i].y);
            host_->frames(1);
        }
        host_->pointer(PointerPhase::Up, points.back().x, points.back().y);
        host_->frames(1);
    }

    HeadlessHost& host() { return *host_; }
    int launches() const { return launches_; }

private:
    fs::path data_;
    std::unique_ptr<HeadlessHost> host_;
    int launches_ = 0;
    std::deque<std::string> history_;
};

TEST(NoDeadEnd, ASeededRandomPlayerNeverGetsStuckNorBreaksTheBudgetOrTheValetStock) {
    const TempFolder temp{"zembra-walk"};
    const fs::path& data = temp.path();
    std::mt19937 rng(SEED);
    const auto chance = [&rng](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    const double waits[] = {0, 16, 100, 400, 1200, 2500};

    Walk walk(data);
    std::map<std::string, int> screensSeen;
    for (int step = 0; step < STEPS; ++step) {
        HeadlessHost& host = walk.host();
        const json state = host.state();
        std::vector<Target> targets;
        collect(host.dump(""), "", *host.session().stage(), targets);
        const json& alerts = state["alerts"];

        // The checks, before each step: something leads on, the budget and the stock hold.
        bool timed = host.session().tweens().anyMoving();
        // A wait on a timer (the store waiting for a video) leads on by itself: give it the
        // longest wait the game has, half a second at a time, before calling it a dead end.
        for (int wait = 0; targets.empty() && alerts.empty() && !timed && host.session().timers().runningCount() > 0 &&
                           wait < MAX_TIMER_WAIT_MS / 500;
             ++wait) {
            host.advance(500);
            targets.clear();
            collect(host.dump(""), "", *host.session().stage(), targets);
            timed = host.session().tweens().anyMoving() || !host.state()["alerts"].empty();
        }
        ASSERT_TRUE(!targets.empty() || !alerts.empty() || timed)
            << "step " << step << ": nothing takes input and nothing is under way; shown: "
            << state["shell"]["screens"].dump() << "\nlast steps:\n" << walk.history();
        ASSERT_GE(state["LevelData"]["askValetCount"].get<int>(), 0) << "step " << step << "\n" << walk.history();
        if (state.contains("board")) {
            const int left = state["board"]["gameMoveCounter"], budget = state["board"]["gameMaxMoveCounter"];
            ASSERT_GE(left, 0) << "step " << step << ": a move beyond the budget\n" << walk.history();
            ASSERT_LE(left, budget) << "step " << step << "\n" << walk.history();
        }
        for (const auto& [slot, up] : state["shell"]["screens"].items()) {
            if (up.get<bool>()) ++screensSeen[slot];
        }

        if (!alerts.empty()) {
            const json& buttons = alerts.back()["buttons"];
            const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng);
            walk.note("alert " + buttons[pick].get<std::string>() + " (" + alerts.back()["message"].get<std::string>() + ")");
            host.pressAlert(std::to_string(pick));
        } else if (chance(0.1)) {
            walk.note("key back");
            host.backKey();
        } else if (chance(0.02)) {
            walk.note("deactivate, activate");
            host.deactivate();
            host.advance(500);
            host.activate();
        } else if (state.contains("board") && !state["LevelData"]["pauseGameStatus"].get<bool>() && chance(0.35)) {
            walk.note("drag on the board");
            walk.dragOnBoard(state["board"], rng);
        } else if (!targets.empty()) {
            const Target& t = targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(rng)];
            walk.note("tap " + t.path);
            walk.tap(t.x, t.y);
        } else {
            walk.note("wait");
        }
        const double wait = waits[std::uniform_int_distribution<std::size_t>(0, std::size(waits) - 1)(rng)];
        if (wait > 0) host.advance(wait);

        if (host.exitRequested()) {
            walk.note("-- the game ended; launched again --");
            walk.launch();
        }
    }
    // The walk went everywhere a player can go, not round one screen.
    for (const char* slot : {"introScreen", "gameModeScreen", "levelMapScreen", "setting", "helpScreen",
                             "helpScreen2", "store", "pauseMenu", "hud", "levelWin", "levelLosePopUp", "askStorePopUp",
                             "lotEditorScreen", "codeFieldScreen"}) {
        EXPECT_GT(screensSeen[slot], 0) << slot << " was never reached";
    }
    EXPECT_GT(walk.launches(), 1) << "the quit dialog's Yes was never reached";
}

}  // namespace
}  // namespace zembra
