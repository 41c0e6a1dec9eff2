// The board controller: runs one level at a time on the grid. It sets the level up from its
// record (pieces, search map, move budget, bars), turns the player's drags into paths, drives the
// cars along them, tests every driving car against the others, parks, crashes, wins and loses,
// and keeps the move record. It reports to its host (the shell, or a test's fake) only through
// BoardHost, and its tweens and delayed calls are its own group's: its "kill all" and "anything
// still running" never see the shell's flash or a screen's slide.
//
// The shell builds a fresh board for every level start and discards it afterwards (the object
// itself is let go only after the callback that discarded it has returned); a replay or a crash
// tears the pieces down and sets the same record up again on the same board. Every callback the
// board hands to tweens, timers and listeners holds it weakly or is removed in tear-down, so a
// board discarded mid-drive (or while frozen by a pause) is never called back.
//
// The class is split by concern: GridMC.cpp (set-up, bar, pause, level changes, tear-down),
// GridMCDraw.cpp (path drawing), GridMCMotion.cpp (drives, crashes, outcome) and
// GridMCValet.cpp (the move record and the valet).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/AStarMap.h"
#include "board/BoardHost.h"
#include "board/GridCar.h"
#include "board/GridCore.h"
#include "board/GridObstacle.h"
#include "board/GridTarget.h"
#include "board/LevelRecord.h"
#include "board/SolutionRecord.h"
#include "runtime/display/Container.h"
#include "runtime/Signal.h"
#include "runtime/display/Shape.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/TweenGroup.h"

namespace zembra {

struct GameContext;

class GridMC : public Container, public GridCore {
public:
    static constexpr double HINT_DELAY_MS = 10000;
    static constexpr double LINE_THICKNESS = 12;
    static constexpr double MIN_DRIVE_SECONDS = 0.3;
    static constexpr double WIN_DELAY_SECONDS = 1;
    static constexpr double CRASH_SECONDS = 1;
    static constexpr double CRASH_PUSH_DRIVER = 20;
    static constexpr double CRASH_PUSH_STRUCK = 40;
    static constexpr int SPECIAL_VALET_1_LEVEL = 6;
    static constexpr int SPECIAL_VALET_2_LEVEL = 19;

    // One touch-down on a car: its colour, the path text of the drive it started (if any) and
    // when that drive started, in seconds since the level started.
    struct MoveRecordEntry {
        std::string color;
        std::vector<std::string> paths;
        std::optional<double> time;
    };

    GridMC(GameContext& context, BoardHost& host);
    ~GridMC() override;
    static std::shared_ptr<GridMC> create(GameContext& context, BoardHost& host);

    // ---- Set-up and lifecycle (GridMC.cpp) ----
    void initLevel(const std::string& mode, int levelNum);
    void setLevel(const LevelRecord& record);
    void updateHUD();
    void pauseGame();
    void unPauseGame();
    void onPauseClick(Event* event = nullptr);
    void resetGame(Event* event = nullptr);
    // Replays levelData.lastLevelData on this board with its full budget.
    void clearResetLevel();
    void onPrevLevel(Event* event = nullptr);
    void onNextLevel(Event* event = nullptr);
    void onMainMenu(Event* event = nullptr);
    void onLevelSelection(Event* event = nullptr);
    void showStore();
    void resumeFromStore();
    void destroy();

    // ---- Path drawing (GridMCDraw.cpp) ----
    void initDraw();
    void onStartDraw(Event& event);
    void onDraw();
    void onStopDraw();
    // Offers one cell centre to the current car's path; false tells a caller adding a run of
    // cells to stop.
    bool plotLine(Point p);
    void drawLoop();
    void drawPathForCar(const GridCar& car);
    // The touched object as a car that is neither parked nor driving, else null.
    std::shared_ptr<GridCar> checkSelectedCar(const DisplayObject* object) const;
    bool isHittingObstacle(Cell cell) const;
    bool isHittingTarget(Cell cell, const GridCar& car) const;

    // ---- Drives, crashes and outcome (GridMCMotion.cpp) ----
    // Seconds a drive of `points` path points takes at `speed`.
    static double driveDuration(int points, double speed);
    // 3 when the budget divided by the moves left is at least 100 %, else 1.
    static int starsFor(int budget, int movesLeft);
    void moveObject();
    void onAnimationUpdate(GridCar& car);
    void completeAnimation(GridCar& car);
    void carCollisionComplete();
    void setGameOver();
    void setStarLogic();

    // ---- Move record and valet (GridMCValet.cpp) ----
    static constexpr double VALET_FIRST_MOVE_SECONDS = 1;
    // The recorded player spent this long drawing each point of a path; the replay draws none.
    static constexpr double VALET_DRAW_SECONDS_PER_POINT = 0.1;
    static constexpr int BIG_TIPPER_VALETS = 15;

    // A valet request: spends one from the stock and replays, or opens the no-valets popup.
    void onAskValet(Event* event = nullptr);
    // Starts a valet that has already been paid for (or needs no payment).
    void onValetClick(Event* event = nullptr);
    // The free demonstration of a valet tip: the same replay, then the level starts over.
    void complimentaryValet();
    void handleSpecialValet();
    // Sets the level up afresh, locks touches and schedules the stored solution's moves.
    void startAutoValet();
    // Drives the record at the cursor and schedules the next one.
    void doValetMove();
    void moveRecordObject(const SolutionRecord& record);
    void completeRecording(GridCar& car);
    // Seconds between replayed moves i and i + 1: the recorded gap less the drawing time of the
    // next path; zero or less means the next frame.
    static double valetDelay(const SolutionRecord& current, const SolutionRecord& next);
    // Every point as {"x":..,"y":..}, joined by "," with no brackets.
    static std::string createObjString(const std::vector<Point>& path);
    // The record as a level's "solutions" member, for the diagnostic log.
    static std::string createRecordString(const std::vector<MoveRecordEntry>& pathData);

    // ---- For the scenario runner and tests ----
    nlohmann::json toStateJson() const;
    // Stage position of the centre of a cell.
    Point cellToStage(int col, int row) const;
    bool isAcceptingTouches() const { return touchListener_ != 0; }
    bool hintTimerRunning() const { return advTimer.running(); }
    // The board's own tweens and delayed calls.
    TweenGroup& tweens() { return tweens_; }
    const TweenGroup& tweens() const { return tweens_; }
    // Two cars are being pushed apart; the replay that follows decides, never a lost level.
    bool isCrashing() const { return crashing_; }
    const std::vector<Point>* pathOf(const std::string& color) const;

    // ---- Board state ----
    std::string currentMode;
    int currentLevelNum = 0;
    int masterLevelNum = 0;
    std::map<std::string, std::shared_ptr<GridCar>> gameCars;
    std::map<std::string, std::shared_ptr<GridTarget>> gameTargets;
    std::vector<std::shared_ptr<GridObstacle>> gameObstacles;
    std::map<std::string, double> carSpeeds;
    std::map<std::string, std::vector<Point>> movePath;   // by car colour: one car per colour
    std::shared_ptr<GridCar> currentCar;
    bool isDrawing = false;
    int gameMaxMoveCounter = 0;
    int gameMoveCounter = 0;
    int totalCars = 0;
    int totalCompleted = 0;
    std::unique_ptr<AStarMap> astarMap;
    std::shared_ptr<Clip> gridBG;
    std::shared_ptr<Shape> canvas;
    std::vector<SolutionRecord> valetSolutions;
    std::vector<MoveRecordEntry> moveRecordPath;
    int currentValetMove = 0;
    bool valetInProgress = false;
    // The last move of the budget is spent: the board takes no path until the next set-up,
    // and a resume from pause must not open it again.
    bool outOfMoves = false;
    bool specialValet = false;
    bool advertiseValet = false;
    double timeElapsed = 0;
    std::map<std::string, std::uint32_t> colorValues;
    // The hint-nudge timer: one wait of HINT_DELAY_MS, started by every set-up.
    Timer advTimer;
    // Every pause and resume of the board (true: paused), for what must hold with it, such as the
    // valet bar's slide.
    Signal<bool> pauseChanged;
    // Why a valet cannot replay this level ("" when it can): no stored solution, or a record that
    // names a colour without a car.
    std::string valetProblem() const;

    const char* typeName() const override { return "GridMC"; }

private:
    // What leaving for the main menu and for the level map share.
    void leaveLevel();
    // Set-up helpers.
    void clearLevelState();
    void createPieces(const LevelRecord& record);
    void createPlus(int i, int j);
    // Hint nudge.
    void startHintWait();
    void onHintTimer();
    void disarmHint();
    void stillValetBlink();
    // Touches, frame ticks and release.
    void listenForTouches();
    void stopListeningForTouches();
    void listenForDrawing();
    void stopListeningForDrawing();
    // Cars above the pieces and the drawing layer.
    void raiseCars();
    // Plots the search route between the last point and the finger's cell.
    void fillGap(Cell from, Cell to);
    // Motion helpers.
    void crash(GridCar& driver, GridCar& struck);
    void parkCar(GridCar& car);
    void showLost();
    bool allCarsParked() const;
    void trimPath(GridCar& car);
    // The move record: a new entry at a touch-down, its path text when the drive starts.
    void openMoveRecordEntry(const std::string& color);
    void recordMove(const std::vector<Point>& path);
    void writeMoveRecord() const;
    // The valet start shared by the stock and the free valet.
    void beginValet();
    // A callback that runs only while this board lives.
    template <typename Fn>
    auto guarded(Fn fn);
    void logLine(const std::string& line) const;

    GameContext& context_;
    BoardHost& host_;
    // The run's, through the host.
    LevelData& levelData;
    RunFlags& flags;
    SoundManager& sound;
    TweenGroup tweens_;
    std::vector<std::shared_ptr<Clip>> cellMarkers_;
    std::vector<std::string> carOrder_;   // colours in record order, for the state
    bool crashing_ = false;
    ListenerId touchListener_ = 0;
    ListenerId frameListener_ = 0;
    ListenerId releaseListener_ = 0;
    TweenId valetMoveCall_ = 0;   // the pending doValetMove
};

template <typename Fn>
auto GridMC::guarded(Fn fn) {
    return [weak = weak_from_this(), fn = std::move(fn)](auto&&... args) {
        if (const auto self = weak.lock()) fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace zembra
