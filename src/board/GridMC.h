// The board on screen: the view and conductor of one level in play. The rules live in its
// BoardModel (cells, paths, budget, drives, crashes, outcome); the board feeds it the player's
// touches and the frame time, and draws, animates, plays sounds and reports to the shell from
// what the model says happened. It sets the level up from its record (pieces, model, bars), keeps
// the move record and runs the valet. It reports to its host (the shell, or a test's fake) only
// through BoardHost, and its tweens and delayed calls are its own group's: its "kill all" and
// "anything still running" never see the shell's flash or a screen's slide.
//
// The shell builds a fresh board for every level start and discards it afterwards (the object
// itself is let go only after the callback that discarded it has returned); a replay or a crash
// tears the pieces down and sets the same record up again on the same board. Every callback the
// board hands to tweens, timers and listeners holds it weakly or is removed in tear-down, so a
// board discarded mid-drive (or while frozen by a pause) is never called back.
//
// The drives are the model's: while one runs, the board advances the model once a frame, on the
// board's own clock (the session's, less the time spent paused), and moves the car pieces to
// where the model has them. Crash push-aparts, the spot's glow and the path line are the view's.
//
// The class is split by concern: GridMC.cpp (set-up, bar, pause, level changes, tear-down),
// GridMCDraw.cpp (path drawing), GridMCKeys.cpp (paths laid from the keyboard), GridMCMotion.cpp
// (drives, crashes, outcome) and GridMCValet.cpp (the move record and the valet).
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
#include "board/BoardControls.h"
#include "board/BoardModel.h"
#include "board/BoardHost.h"
#include "board/BoardCursor.h"
#include "board/BoardKey.h"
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

class GridMC : public Container, public GridCore, public BoardControls {
    // First of all fields: the budget fields below are views of it.
    BoardModel model_;

public:
    static constexpr double HINT_DELAY_MS = 10000;
    static constexpr double LINE_THICKNESS = 12;
    // The marks on each cell of a path laid by keys: white on a dark edge, on any line colour.
    static constexpr double HELD_CELL_RADIUS = 5;
    static constexpr double HELD_CELL_EDGE = 2;
    static constexpr std::uint32_t HELD_CELL_COLOUR = 0xFFFFFF;
    static constexpr std::uint32_t HELD_CELL_EDGE_COLOUR = 0x000000;
    static constexpr double MIN_DRIVE_SECONDS = BoardModel::MIN_DRIVE_SECONDS;
    static constexpr double WIN_DELAY_SECONDS = 1;
    static constexpr double CRASH_SECONDS = 1;
    static constexpr double CRASH_PUSH_DRIVER = 20;
    static constexpr double CRASH_PUSH_STRUCK = 40;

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
    // Mode GuestLot::MODE plays the run state's guest lot (levelNum unused).
    void initLevel(const std::string& mode, int levelNum);
    bool playsGuestLot() const;
    void setLevel(const LevelRecord& record);
    void updateHUD();
    void pauseGame();
    void unPauseGame() override;
    void onPauseClick(Event* event = nullptr);
    void resetGame(Event* event = nullptr) override;
    // Replays levelData.lastLevelData on this board with its full budget.
    void clearResetLevel();
    void onPrevLevel(Event* event = nullptr) override;
    void onNextLevel(Event* event = nullptr) override;
    void onMainMenu(Event* event = nullptr) override;
    void onLevelSelection(Event* event = nullptr) override;
    void showStore() override;
    void resumeFromStore() override;
    void destroy();

    // ---- Path drawing (GridMCDraw.cpp) ----
    void initDraw();
    void onStartDraw(Event& event);
    void onDraw();
    void onStopDraw();
    // Offers one cell centre to the current car's path; false tells a caller adding a run of
    // cells to stop.
    bool plotLine(Point p);
    // The rules of the level on the board.
    const BoardModel& model() const { return model_; }
    void drawLoop();
    void drawPathForCar(const GridCar& car);
    // The touched object as a car that is neither parked nor driving, else null.
    std::shared_ptr<GridCar> checkSelectedCar(const DisplayObject* object) const;
    bool isHittingObstacle(Cell cell) const;
    bool isHittingTarget(Cell cell, const GridCar& car) const;

    // ---- Paths from the keyboard (GridMCKeys.cpp) ----
    // A cell cursor that the first arrow key calls up and a touch sends away. The arrows move
    // it; Enter on a car picks the car up as a touch there would, the arrows then lay its path a
    // cell at a time under the finger's rules (the cursor stays on the path's end), and Enter or
    // reaching its spot lets go as a lifted finger does. Escape drops the path being laid,
    // spending nothing. Keys do nothing a finger could not: none while the board takes no touches
    // (paused, a valet replay, no move left), is off the stage or hidden, or something covers
    // the cursor's cell. True when the board took the key: every arrow while it answers keys,
    // Enter once the cursor is up, Escape only while a path is being laid.
    bool keyboardKey(BoardKey key);
    // The cursor's cell as [column, row]; none while the board shows no cursor.
    std::optional<std::pair<int, int>> cursorCell() const;

    // ---- Drives, crashes and outcome (GridMCMotion.cpp) ----
    // Seconds a drive of `points` path points takes at `speed`.
    static double driveDuration(int points, double speed);
    // 3 when the budget divided by the moves left is at least 100 %, else 1.
    static int starsFor(int budget, int movesLeft);
    // Lets the finger go: a drawn path sets the car off and spends a move.
    void moveObject();
    // One step of a drive: the piece goes where the model has the car.
    void onAnimationUpdate(GridCar& car);
    void carCollisionComplete();
    void setGameOver();
    void setStarLogic();

    // ---- Move record and valet (GridMCValet.cpp) ----
    static constexpr double VALET_FIRST_MOVE_SECONDS = 1;
    // The recorded player spent this long drawing each point of a path; the replay draws none.
    static constexpr double VALET_DRAW_SECONDS_PER_POINT = 0.1;
    static constexpr int BIG_TIPPER_VALETS = 15;

    // A valet request: spends one from the stock and replays, or opens the no-valets popup.
    void onAskValet(Event* event = nullptr) override;
    // Starts a valet that has already been paid for (or needs no payment).
    void onValetClick(Event* event = nullptr);
    // The free demonstration of a valet tip: the same replay, then the level starts over.
    void complimentaryValet();
    void handleSpecialValet() override;
    // Sets the level up afresh, locks touches and schedules the stored solution's moves.
    void startAutoValet();
    // Drives the record at the cursor and schedules the next one.
    void doValetMove();
    void moveRecordObject(const SolutionRecord& record);
    // A replayed drive ended: the piece snaps onto the grid as the model did.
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
    bool isCrashing() const { return model_.crashing(); }
    // The car drives a path now (a crash's push-apart is no drive).
    bool isDriving(const std::string& color) const { return model_.isDriving(color); }
    const std::vector<Point>* pathOf(const std::string& color) const;

    // ---- Board state ----
    std::string currentMode;
    int currentLevelNum = 0;
    int masterLevelNum = 0;
    std::map<std::string, std::shared_ptr<GridCar>> gameCars;
    std::map<std::string, std::shared_ptr<GridTarget>> gameTargets;
    std::vector<std::shared_ptr<GridObstacle>> gameObstacles;
    std::map<std::string, double> carSpeeds;
    std::shared_ptr<GridCar> currentCar;
    bool isDrawing = false;
    // The model's budget and moves left.
    int& gameMaxMoveCounter = model_.budget;
    int& gameMoveCounter = model_.movesLeft;
    int totalCars = 0;
    int totalCompleted = 0;
    // The model's search map.
    AStarMap* astarMap = &model_.searchMap();
    std::shared_ptr<Clip> gridBG;
    std::shared_ptr<Shape> canvas;
    std::vector<SolutionRecord> valetSolutions;
    std::vector<MoveRecordEntry> moveRecordPath;
    int currentValetMove = 0;
    bool valetInProgress = false;
    bool specialValet = false;
    bool advertiseValet = false;
    double timeElapsed = 0;
    std::map<std::string, std::uint32_t> colorValues;
    // The hint-nudge timer: one wait of HINT_DELAY_MS, started by every set-up.
    Timer advTimer;
    // Every pause and resume of the board (true: paused), for what must hold with it, such as the
    // valet bar's slide.
    Signal<bool> pauseChanged;
    // What the screens see of the board (BoardControls).
    int boardLevelNum() const override { return currentLevelNum; }
    void setBoardShown(bool shown) override { visible = shown; }
    Signal<bool>& pauseSignal() override { return pauseChanged; }
    // Why a valet cannot replay this level ("" when it can): no stored solution, or a record that
    // names a colour without a car.
    std::string valetProblem() const;

    const char* typeName() const override { return "GridMC"; }

private:
    // What leaving for the main menu and for the level map share.
    void leaveLevel();
    // Set-up helpers.
    void initGuestLot();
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
    // A touch or Enter on a car: the hint stops, and the car's path starts at that board point.
    void startPath(const std::shared_ptr<GridCar>& car, Point local);
    // Keyboard helpers.
    bool answersKeys() const;
    void callCursor();
    void pickUpAtCursor();
    void layHeldPath(BoardKey key);
    void letGoHeld();
    void dropHeld();
    // The cursor as the board stands now: where, whether, and what it holds. Called where that
    // changes (keys, touches, touches switched on or off), never once a frame: an idle board
    // must let the window sleep.
    void syncCursor();
    // The held path's cells, marked along its line so each step shows.
    void drawHeldCells();
    // Motion helpers.
    // The board's clock: the session's, less the time spent paused.
    double boardNow() const;
    void startDriveTicks();
    void stopDriveTicks();
    void onDriveFrame();
    // What the model reported of its last call, as drawing, sound and the shell's popups.
    void handleModelEvents();
    GridCar* pieceOf(const std::string& color) const;
    void crash(GridCar& driver, GridCar& struck);
    void parkCar(GridCar& car);
    void levelCompleted(GridCar& car);
    void replayCompleted();
    void showLost();
    // Every tween, delayed call and drive of the board stops.
    void killAll();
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
    ListenerId touchListener_ = 0;
    ListenerId driveListener_ = 0;
    bool drivesPaused_ = false;
    double pausedMs_ = 0;        // clock time spent paused, left out of the board's clock
    double pauseStartMs_ = 0;
    // Counts set-ups and tear-downs: what the model reported of the pieces before one is stale.
    unsigned levelGeneration_ = 0;
    ListenerId frameListener_ = 0;
    ListenerId releaseListener_ = 0;
    TweenId valetMoveCall_ = 0;   // the pending doValetMove
    BoardCursor cursor_;
    // The path being drawn was started by Enter, not a touch.
    bool keyHeld_ = false;
};

template <typename Fn>
auto GridMC::guarded(Fn fn) {
    return [weak = weak_from_this(), fn = std::move(fn)](auto&&... args) {
        if (const auto self = weak.lock()) fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace zembra
