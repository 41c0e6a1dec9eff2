/*
 * Takes the board through a level's life: set-up, pause and resume, replay, the store detour and
 * tear-down. initLevel() notes which level is current and hands its record to setLevel(), which
 * rebuilds the model first and the pieces after it; clearResetLevel() runs destroy() and feeds the
 * stored record back into setLevel(). gameMoveCounter and gameMaxMoveCounter are references into
 * model_, so writing them here changes the model, and replacing the model changes what they read.
 */
#include "board/GridMC.h"

#include <string>

#include "assets/SoundTable.h"
#include "board/CarColors.h"
#include "board/ColourAid.h"
#include "board/GridObject.h"
#include "board/PieceFactory.h"
#include "runtime/display/EventType.h"
#include "runtime/GameContext.h"

namespace zembra {

GridMC::GridMC(GameContext& context, BoardHost& host)
    : advTimer(context.timers, HINT_DELAY_MS),
      context_(context),
      host_(host),
      levelData(host.runState().levelData),
      flags(host.runState().flags),
      sound(host.runState().sound),
      tweens_(context.tweens) {
    name = "gridGame";
    colorValues = CarColors::colorValues();
    gridBG = PieceFactory::createBackground();
    gridBG->name = "gridBG";
    addChild(gridBG);
    // Nothing of the level is drawn outside the lot: a car turning on an edge cell or pushed
    // apart in a crash is cut at the border instead of showing over the bars.
    clipRect = Rect{0, 0, static_cast<double>(baseW), static_cast<double>(baseH)};
    // The timer dies with the board, so its slot may hold the board plainly.
    advTimer.tick.add([this] { onHintTimer(); });
    addChild(cursor_.clip());
}

GridMC::~GridMC() {
    if (touchListener_ != 0) removeEventListener(touchListener_);
    stopListeningForDrawing();
    stopDriveTicks();
    // The search map is shared by the whole class, and another board may have set its own by now,
    // so it is cleared only while it is still this board's.
    if (GridObject::searchMap() == astarMap) GridObject::setSearchMap(nullptr);
}

std::shared_ptr<GridMC> GridMC::create(GameContext& context, BoardHost& host) {
    return std::make_shared<GridMC>(context, host);
}

void GridMC::logLine(const std::string& line) const { context_.log(line); }

// ---- Level start and set-up ----

void GridMC::initLevel(const std::string& mode, int levelNum) {
    if (mode == GuestLot::MODE) {
        initGuestLot();
        return;
    }
    currentMode = mode;
    currentLevelNum = levelNum;
    levelData.currentLevelMode = mode;
    levelData.currentLevelNum = levelNum;
    host_.hideVolumeControl();
    currentCar.reset();

    // The parked cars and trucks change their look at every level start, never on a replay.
    if (++levelData.obstacleOneCount > 1) levelData.obstacleOneCount = 1;
    // The look cycles 1, 2, 3 and back to 1: a count of 3 becomes 4 here and wraps.
    if (++levelData.obstacleTwoCount > 3) levelData.obstacleTwoCount = 1;
    if (++levelData.obstacleThreeCount > 5) levelData.obstacleThreeCount = 1;

    const LevelRecord* record = levelData.getLevelData(levelNum);
    if (!record) {
        logLine("board: level " + std::to_string(levelNum) + " is not in the catalogue; the board stays empty");
        return;
    }
    masterLevelNum = record->masterLevelNum;
    // Progress is looked up one below the level number, so level 1 asks for index 0. Starting a
    // level is what unlocks it.
    if (ProgressRecord* progress = levelData.findProgress(levelData.currentLotMode, levelNum - 1)) {
        progress->locked = false;
    }
    host_.updateSavedState();

    timeElapsed = context_.clock.now();
    moveRecordPath.clear();
    setLevel(*record);

    // A pause left over from before is lifted only after setLevel(), because unPauseGame() asks
    // the new model whether moves are left before it takes touches again.
    if (levelData.pauseGameStatus) unPauseGame();

    // The host marks a tip as shown (and saves that) once it is really on screen.
    if (levelNum == SPECIAL_VALET_1_LEVEL && !flags.specialValet1PopUpShown) {
        host_.showSpecialValet1BeginPopUp();
    } else if (levelNum == SPECIAL_VALET_2_LEVEL && !flags.specialValet2PopUpShown) {
        host_.showSpecialValet2BeginPopUp();
    }
}

void GridMC::initGuestLot() {
    // The catalogue's current level and progress stay as they are: the player returns to them.
    auto& guest = host_.runState().guest;
    currentMode = GuestLot::MODE;
    currentLevelNum = 0;
    masterLevelNum = 0;
    host_.hideVolumeControl();
    currentCar.reset();
    if (!guest) {
        logLine("board: no lot from outside the catalogue to play; the board stays empty");
        return;
    }
    guest->won.reset();
    timeElapsed = context_.clock.now();
    moveRecordPath.clear();
    const LevelRecord record = guest->record;   // setLevel keeps its own copy
    // This also stores the guest record as the last level, so a replay goes through
    // clearResetLevel() like that of a catalogue level.
    setLevel(record);
    if (levelData.pauseGameStatus) unPauseGame();
}

bool GridMC::playsGuestLot() const { return currentMode == GuestLot::MODE; }

void GridMC::clearLevelState() {
    // This writes the model's moves left. setLevel() replaces the model straight afterwards, and
    // the same reference then reads the new level's moves.
    gameMoveCounter = 0;
    currentValetMove = 0;
    totalCars = 0;
    totalCompleted = 0;
    gameCars.clear();
    gameTargets.clear();
    gameObstacles.clear();
    carOrder_.clear();
    carSpeeds.clear();
    valetSolutions.clear();
    advertiseValet = true;
    valetInProgress = false;
}

void GridMC::setLevel(const LevelRecord& record) {
    // Kept as a copy for clearResetLevel(), which sets the same level up again from it.
    levelData.lastLevelData = record;
    clearLevelState();

    // Tweens, delayed calls and drives of the earlier set-up must end before the model they refer
    // to is replaced.
    killAll();
    // The speeds are filled in before the model is built, since its constructor takes them;
    // clearLevelState() has just emptied them.
    carSpeeds = levelData.speeds;
    // The rules of the level; the pieces below show them. The geometry on screen is the model's.
    model_ = BoardModel(record, carSpeeds);
    // Anything the former model reported about its pieces is stale from here on.
    ++levelGeneration_;
    isDrawing = false;
    keyHeld_ = false;
    // The class-wide grid has to match the new model before the loops below read mapW and mapH and
    // before pieces are created.
    GridCore::setGridSize(model_.geometry().cells());
    cursor_.setGrid(model_.geometry());

    levelData.InGame = true;

    host_.clearHUD();
    host_.showHUD();
    host_.clearNavigation();
    host_.showNavigation();
    updateHUD();
    host_.updateNavigation();

    GridObject::setSearchMap(astarMap);
    for (int i = 0; i < mapW; ++i) {
        for (int j = 0; j < mapH; ++j) createPlus(i, j);
    }

    createPieces(record);
    valetSolutions = record.solutions;

    startHintWait();
    // The earlier call ran with no pieces and reported 0 cars; this one reports the real count.
    updateHUD();

    initDraw();
}

void GridMC::createPieces(const LevelRecord& record) {
    const bool numbers = levelData.carNumberStatus;
    // The log is held, not the board: a piece may be let go after it.
    const PieceSettings settings{flags.colourAidStatus, levelData.obstacleTwoCount, levelData.obstacleThreeCount,
                                 [log = context_.services.log](const std::string& line) {
                                     if (log) log->write(line);
                                 }};
    // Children draw in the order they are added, so spots lie under cars, and cars under
    // obstacles.
    for (const PieceRecord& entry : record.targets) {
        auto target = PieceFactory::createTarget(entry, numbers, settings);
        addChild(target);
        gameTargets[target->color] = target;
    }
    for (const PieceRecord& entry : record.cars) {
        auto car = PieceFactory::createCar(entry, numbers, settings);
        addChild(car);
        ++totalCars;
        // A colour enters the order once even if the record names it twice, matching the map,
        // which holds one car per colour.
        if (!gameCars.contains(car->color)) carOrder_.push_back(car->color);
        gameCars[car->color] = car;
    }
    for (const PieceRecord& entry : record.obstacles) {
        auto obstacle = PieceFactory::createObstacle(entry, settings);
        addChild(obstacle);
        gameObstacles.push_back(obstacle);
    }
    // The spots' shapes once more, above the cars: a car on a spot never hides whose spot it is.
    auto marks = std::make_shared<Container>();
    marks->name = ColourAid::SPOT_MARKS;
    // The marks lie over the cars, so they must not catch the touches meant for them.
    marks->mouseEnabled = false;
    marks->mouseChildren = false;
    for (const PieceRecord& entry : record.targets) {
        if (const auto found = gameTargets.find(entry.color); found != gameTargets.end())
            marks->addChild(PieceFactory::createSpotMark(*found->second, settings));
    }
    addChild(marks);
}

void GridMC::createPlus(int i, int j) {
    auto marker = PieceFactory::createPlus(i, j);
    // The markers belong to the background, which keeps them under the pieces. The list is what
    // lets destroy() find them again, as the background itself outlives a replay.
    gridBG->addChild(marker);
    cellMarkers_.push_back(std::move(marker));
}

// ---- The in-game bar ----

void GridMC::updateHUD() {
    // Both totals are counted afresh from the cars, so a caller needs only to set targetReached
    // before calling this.
    totalCars = static_cast<int>(gameCars.size());
    totalCompleted = 0;
    for (const auto& [color, car] : gameCars) {
        if (car->targetReached) ++totalCompleted;
    }
    // The floor of zero is written into the model too, not just shown.
    if (gameMoveCounter < 0) gameMoveCounter = 0;

    // The last value is true at exactly one move left, not at zero.
    host_.updateHUD({masterLevelNum, totalCompleted, totalCars, gameMoveCounter, gameMoveCounter == 1});
}

// ---- Hint nudge ----

void GridMC::startHintWait() {
    advTimer.reset();
    advTimer.start();
}

void GridMC::onHintTimer() {
    advTimer.stop();
    // The flag may have been cleared since the wait began, for instance by disarmHint().
    if (!advertiseValet) return;
    advertiseValet = false;   // at most one nudge per set-up
    host_.setValetBlink(true);
}

void GridMC::disarmHint() {
    // Stopping the timer alone would not be enough: unPauseGame() starts a new wait whenever this
    // flag is still set.
    advertiseValet = false;
    advTimer.stop();
    stillValetBlink();
}

void GridMC::stillValetBlink() {
    host_.setValetBlink(false);
}

// ---- Pause ----

void GridMC::pauseGame() {
    levelData.pauseGameStatus = true;
    advTimer.stop();
    sound.pauseAll();
    tweens_.pauseAll();
    // A second pause must not move the start time. Paused at 1000 ms, again at 3000 and resumed at
    // 5000, the board counts 4000 ms as paused, not 2000.
    if (!drivesPaused_) {
        drivesPaused_ = true;
        pauseStartMs_ = context_.clock.now();
        stopDriveTicks();
    }
    stopListeningForTouches();
    pauseChanged.dispatch(true);
}

void GridMC::unPauseGame() {
    levelData.pauseGameStatus = false;
    if (advertiseValet) startHintWait();   // a full new wait, not what was left of the old one
    sound.unmuteAfterBackground(flags.pauseMuteStatus);
    sound.resumeAll();
    tweens_.resumeAll();
    if (drivesPaused_) {
        drivesPaused_ = false;
        // The paused time is added before the drive ticks restart; otherwise the first frame would
        // count the pause as driving time and the cars would jump ahead.
        pausedMs_ += context_.clock.now() - pauseStartMs_;
        if (model_.anyDriving()) startDriveTicks();
    }
    // Touches stay off while a valet replays or when no move is left, so resuming cannot give the
    // player control the level withholds.
    if (!valetInProgress && !model_.outOfMoves()) listenForTouches();
    pauseChanged.dispatch(false);
}

void GridMC::onPauseClick(Event*) {
    sound.play(SoundTable::BUTTON_TAP);
    pauseGame();
    host_.showPauseMenu();
}

// ---- Replay and level changes ----

void GridMC::resetGame(Event*) {
    sound.play(SoundTable::LEVEL_BUTTON_CLICK);
    clearResetLevel();
    if (context_.services.analytics) context_.services.analytics->logEvent("PlayCount");
    host_.startFlashing();
}

void GridMC::clearResetLevel() {
    // Everything running is stopped while the pieces still exist, and only then are they removed.
    killAll();
    destroy();
    if (!levelData.lastLevelData) {
        logLine("board: no level to replay");
        return;
    }
    const LevelRecord record = *levelData.lastLevelData;   // setLevel stores it again
    setLevel(record);
}

void GridMC::onNextLevel(Event*) {
    sound.play(SoundTable::LEVEL_BUTTON_CLICK);
    killAll();
    // The run state holds the new number before the host is asked to show the level.
    levelData.currentLevelNum += 1;
    host_.showNextLevel();
}

void GridMC::onPrevLevel(Event*) {
    killAll();
    levelData.currentLevelNum -= 1;
    sound.play(SoundTable::LEVEL_BUTTON_CLICK);
    host_.showPrevLevel();
}

void GridMC::leaveLevel() {
    killAll();
    sound.removeAllSounds();
    levelData.InGame = false;
    host_.clearValetBar();
    host_.clearLevelWinPopUp();
    sound.unmuteAfterBackground(flags.pauseMuteStatus);
}

void GridMC::onMainMenu(Event*) {
    leaveLevel();
    host_.showGameModeScreen();
}

void GridMC::onLevelSelection(Event*) {
    leaveLevel();
    // The board stays, hidden and paused, until the next level start discards it.
    host_.showLevelMapScreen();
}

// ---- The store detour ----

void GridMC::showStore() {
    sound.play(SoundTable::BUTTON_TAP);
    // A lost level is set up afresh before the store opens, so the player comes back to a playable
    // board. clearResetLevel() turns InGame on again through setLevel().
    if (host_.hasLevelLosePopUp()) {
        host_.clearLevelLosePopUp();
        killAll();
        sound.removeAllSounds();
        levelData.InGame = false;
        clearResetLevel();
        if (context_.services.analytics) context_.services.analytics->logEvent("PlayCount");
    }
    // The level waits under the store, its hint nudge too, until the player comes back to it.
    pauseGame();
    host_.setStoreOpenedFromLevel(true);
    visible = false;
    host_.setLevelLayersVisible(false);
    host_.showStoreScreen2();
}

void GridMC::resumeFromStore() {
    unPauseGame();
    levelData.InGame = true;
    host_.showValetCount();
    host_.setStoreOpenedFromLevel(false);
    host_.setBannerVisible(true);
    visible = true;
    host_.setLevelLayersVisible(true);
    host_.clearStoreScreen();
    syncCursor();   // the board shows again only now
}

// ---- Tear-down ----

void GridMC::destroy() {
    gameMoveCounter = 0;
    levelData.InGame = false;
    // Clears the nudge flag as well as the blink; the next setLevel() sets the flag again.
    disarmHint();
    host_.clearHUD();
    host_.clearNavigation();

    for (const auto& marker : cellMarkers_) gridBG->removeChild(marker.get());
    cellMarkers_.clear();

    currentCar.reset();
    isDrawing = false;
    keyHeld_ = false;
    stopDriveTicks();
    {
        // The rules go with the pieces; the budget stays as it was.
        const int budget = model_.budget;
        // A fresh model brings its own budget, which gameMaxMoveCounter would then read, so the
        // old one is put back below.
        model_ = BoardModel();
        model_.budget = budget;
        ++levelGeneration_;
    }
    // Pieces leave the display through these containers, so they are emptied only after the
    // removals.
    for (const auto& obstacle : gameObstacles) removeChild(obstacle.get());
    for (const auto& [color, car] : gameCars) removeChild(car.get());
    for (const auto& [color, target] : gameTargets) removeChild(target.get());
    gameObstacles.clear();
    gameCars.clear();
    gameTargets.clear();
    carOrder_.clear();

    if (canvas) {
        removeChild(canvas.get());
        canvas.reset();
    }
    moveRecordPath.clear();
    host_.clearValetBar();

    stopListeningForTouches();
    stopListeningForDrawing();
    if (GridObject::searchMap() == astarMap) GridObject::setSearchMap(nullptr);
}

// ---- State for the runner ----

nlohmann::json GridMC::toStateJson() const {
    nlohmann::json cars = nlohmann::json::array();
    int parked = 0;
    // The cars follow the record's order; walking the map would sort them by colour name.
    for (const std::string& color : carOrder_) {
        const auto found = gameCars.find(color);
        if (found == gameCars.end()) continue;
        const GridCar& car = *found->second;
        if (car.targetReached) ++parked;
        nlohmann::json path = nlohmann::json::array();
        if (const auto* points = pathOf(color)) {
            for (const Point& p : *points) {
                // Path points are board units and are reported as cells: with 60-unit cells, (150,
                // 30) becomes [2, 0].
                const Cell c = screenToMapOffset(p.x, p.y);
                path.push_back({c.x, c.y});
            }
        }
        // A car reads as driving while the model drives it or while any tween still holds its
        // piece, which is wider than isDriving(). Frame 2 of its clip means its number is showing.
        cars.push_back({
            {"color", car.color},
            {"posGridX", car.posGridX},
            {"posGridY", car.posGridY},
            {"angle", car.angle},
            {"targetReached", car.targetReached},
            {"driving", model_.isDriving(color) || !tweens_.getTweensOf(car).empty()},
            {"x", car.x},
            {"y", car.y},
            {"rotation", car.rotation},
            {"movePath", std::move(path)},
            {"numbers", car.clip && car.clip->currentFrame() == 2},
        });
    }
    nlohmann::json targets = nlohmann::json::array();
    // Spots are listed by the cars' colours, so a spot whose colour has no car is left out.
    for (const std::string& color : carOrder_) {
        const auto found = gameTargets.find(color);
        if (found == gameTargets.end()) continue;
        const GridTarget& target = *found->second;
        targets.push_back({{"color", target.color}, {"posGridX", target.posGridX}, {"posGridY", target.posGridY},
                           {"angle", target.angle}, {"numbers", target.numClip && target.numClip->visible}});
    }
    return {
        {"gridXY", mapW},
        {"gameMoveCounter", gameMoveCounter},
        {"gameMaxMoveCounter", gameMaxMoveCounter},
        {"parked", parked},
        {"isDrawing", isDrawing},
        {"cars", std::move(cars)},
        {"targets", std::move(targets)},
    };
}

// The cell centre is in board units; localToGlobal() carries it through the board's own position
// and scale to the stage.
Point GridMC::cellToStage(int col, int row) const { return localToGlobal(mapToScreenOffset(col, row)); }

const std::vector<Point>* GridMC::pathOf(const std::string& color) const { return model_.pathOf(color); }

}  // namespace zembra
