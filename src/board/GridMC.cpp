#include "board/GridMC.h"

#include <string>

#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "assets/VolumeControl.h"
#include "board/CarColors.h"
#include "board/GridObject.h"
#include "board/LevelData.h"
#include "board/PieceFactory.h"
#include "runtime/display/EventType.h"
#include "screens/HUD.h"
#include "screens/Navigation.h"
#include "shell/GameContext.h"
#include "shell/QVR_Stage.h"

namespace zembra {

GridMC::GridMC(GameContext& context, QVR_Stage& shell)
    : advTimer(context.timers, HINT_DELAY_MS), context_(context), shell_(shell) {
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
}

GridMC::~GridMC() {
    stopListeningForTouches();
    stopListeningForDrawing();
    if (astarMap && GridObject::searchMap() == astarMap.get()) GridObject::setSearchMap(nullptr);
}

std::shared_ptr<GridMC> GridMC::create(GameContext& context, QVR_Stage& shell) {
    auto board = std::make_shared<GridMC>(context, shell);
    _instance = board;
    return board;
}

void GridMC::logLine(const std::string& line) const { context_.log(line); }

// ---- Level start and set-up ----

void GridMC::initLevel(const std::string& mode, int levelNum) {
    currentMode = mode;
    currentLevelNum = levelNum;
    LevelData::currentLevelMode = mode;
    LevelData::currentLevelNum = levelNum;
    if (auto vc = shell_.vc()) vc->hideVolumeControl();
    currentCar.reset();

    // The parked cars and trucks change their look at every level start, never on a replay.
    if (++LevelData::obstacleOneCount > 1) LevelData::obstacleOneCount = 1;
    if (++LevelData::obstacleTwoCount > 3) LevelData::obstacleTwoCount = 1;
    if (++LevelData::obstacleThreeCount > 5) LevelData::obstacleThreeCount = 1;

    const LevelRecord* record = LevelData::getLevelData(levelNum);
    if (!record) {
        logLine("board: level " + std::to_string(levelNum) + " is not in the catalogue; the board stays empty");
        return;
    }
    masterLevelNum = record->masterLevelNum;
    if (ProgressRecord* progress = LevelData::findProgress(LevelData::currentLotMode, levelNum - 1)) {
        progress->locked = false;
    }
    shell_.updateSavedState();

    timeElapsed = context_.clock.now();
    moveRecordPath.clear();
    setLevel(*record);

    if (LevelData::pauseGameStatus) unPauseGame();

    if (levelNum == SPECIAL_VALET_1_LEVEL && !QVR_Stage::specialValet1PopUpShown) {
        shell_.showSpecialValet1BeginPopUp();
        QVR_Stage::specialValet1PopUpShown = true;
        shell_.updateSavedState();
    } else if (levelNum == SPECIAL_VALET_2_LEVEL && !QVR_Stage::specialValet2PopUpShown) {
        shell_.showSpecialValet2BeginPopUp();
        QVR_Stage::specialValet2PopUpShown = true;
        shell_.updateSavedState();
    }
}

void GridMC::clearLevelState() {
    gameMoveCounter = 0;
    currentValetMove = 0;
    totalCars = 0;
    totalCompleted = 0;
    gameCars.clear();
    gameTargets.clear();
    gameObstacles.clear();
    carOrder_.clear();
    carSpeeds.clear();
    movePath.clear();
    valetSolutions.clear();
    advertiseValet = true;
    valetInProgress = false;
    outOfMoves = false;
}

void GridMC::setLevel(const LevelRecord& record) {
    LevelData::lastLevelData = record;
    clearLevelState();

    gameMaxMoveCounter = record.hasConfig ? record.bestMoves : 0;
    gameMoveCounter = gameMaxMoveCounter;
    GridCore::setGridSize(record.hasConfig ? record.gridXY : DEFAULT_GRID_SIZE);

    context_.tweens.killAll();
    LevelData::InGame = true;

    shell_.clearHUD();
    shell_.showHUD();
    shell_.clearNavigation();
    shell_.showNavigation();
    updateHUD();
    if (auto navigation = shell_.navigation()) navigation->updateNavigation();

    astarMap = std::make_unique<AStarMap>(mapW, mapH);
    GridObject::setSearchMap(astarMap.get());
    for (int i = 0; i < mapW; ++i) {
        for (int j = 0; j < mapH; ++j) createPlus(i, j);
    }

    carSpeeds = LevelData::speeds;
    createPieces(record);
    valetSolutions = record.solutions;

    startHintWait();
    hookPauseButton();
    if (auto hud = shell_.hud()) hud->parkedTxt().text = "0/" + std::to_string(totalCars);

    initDraw();
}

void GridMC::createPieces(const LevelRecord& record) {
    const bool numbers = LevelData::carNumberStatus;
    for (const PieceRecord& entry : record.targets) {
        auto target = PieceFactory::createTarget(entry, numbers);
        addChild(target);
        gameTargets[target->color] = target;
    }
    for (const PieceRecord& entry : record.cars) {
        auto car = PieceFactory::createCar(entry, numbers);
        addChild(car);
        ++totalCars;
        if (!gameCars.contains(car->color)) carOrder_.push_back(car->color);
        gameCars[car->color] = car;
    }
    for (const PieceRecord& entry : record.obstacles) {
        auto obstacle = PieceFactory::createObstacle(entry);
        addChild(obstacle);
        gameObstacles.push_back(obstacle);
    }
}

void GridMC::createPlus(int i, int j) {
    auto marker = PieceFactory::createPlus(i, j);
    gridBG->addChild(marker);
    cellMarkers_.push_back(std::move(marker));
}

void GridMC::hookPauseButton() {
    auto hud = shell_.hud();
    if (!hud || hookedHud_.lock() == hud) return;
    hookedHud_ = hud;
    pauseListener_ = hud->pauseBtn().addEventListener(EventType::CLICK, guarded([this](Event& e) { onPauseClick(&e); }));
}

// ---- The in-game bar ----

void GridMC::updateHUD() {
    totalCars = static_cast<int>(gameCars.size());
    totalCompleted = 0;
    for (const auto& [color, car] : gameCars) {
        if (car->targetReached) ++totalCompleted;
    }
    if (gameMoveCounter < 0) gameMoveCounter = 0;

    auto hud = shell_.hud();
    if (!hud) return;
    hud->effect().gotoAndStop(HUD::EFFECT_STILL);
    hud->levelNumTxt().text = std::to_string(masterLevelNum);
    hud->parkedTxt().text = std::to_string(totalCompleted) + "/" + std::to_string(totalCars);
    // Restarts at every update while one move is left, so the warning never goes stale.
    if (gameMoveCounter == 1) hud->effect().gotoAndPlay(HUD::EFFECT_WARNING);
    hud->moveTxt().text = std::to_string(gameMoveCounter);
}

// ---- Hint nudge ----

void GridMC::startHintWait() {
    advTimer.reset();
    advTimer.start();
}

void GridMC::onHintTimer() {
    advTimer.stop();
    if (!advertiseValet) return;
    advertiseValet = false;   // at most one nudge per set-up
    if (auto navigation = shell_.navigation()) navigation->blink().gotoAndPlay(Navigation::BLINK_ON);
}

void GridMC::disarmHint() {
    advertiseValet = false;
    advTimer.stop();
    stillValetBlink();
}

void GridMC::stillValetBlink() {
    if (auto navigation = shell_.navigation()) navigation->blink().gotoAndStop(Navigation::BLINK_STILL);
}

// ---- Pause ----

void GridMC::pauseGame() {
    LevelData::pauseGameStatus = true;
    advTimer.stop();
    SoundManager::callBack().pauseAll();
    context_.tweens.pauseAll();
    stopListeningForTouches();
}

void GridMC::unPauseGame() {
    LevelData::pauseGameStatus = false;
    if (advertiseValet) startHintWait();   // a full new wait, not what was left of the old one
    SoundManager::callBack().unmuteAfterBackground(QVR_Stage::pauseMuteStatus);
    SoundManager::callBack().resumeAll();
    context_.tweens.resumeAll();
    if (!valetInProgress && !outOfMoves) listenForTouches();
}

void GridMC::onPauseClick(Event*) {
    SoundManager::callBack().play(SoundTable::BUTTON_TAP);
    pauseGame();
    shell_.showPauseMenu();
}

// ---- Replay and level changes ----

void GridMC::resetGame(Event*) {
    const auto keep = shared_from_this();
    SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
    clearResetLevel();
    if (context_.services.analytics) context_.services.analytics->logEvent("PlayCount");
    shell_.startFlashing();
}

void GridMC::clearResetLevel() {
    context_.tweens.killAll();
    destroy();
    if (!LevelData::lastLevelData) {
        logLine("board: no level to replay");
        return;
    }
    const LevelRecord record = *LevelData::lastLevelData;   // setLevel stores it again
    setLevel(record);
}

void GridMC::onNextLevel(Event*) {
    const auto keep = shared_from_this();   // the shell discards this board on the way
    SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
    context_.tweens.killAll();
    LevelData::currentLevelNum += 1;
    shell_.showNextLevel();
}

void GridMC::onPrevLevel(Event*) {
    const auto keep = shared_from_this();
    context_.tweens.killAll();
    LevelData::currentLevelNum -= 1;
    SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
    shell_.showPrevLevel();
}

void GridMC::leaveLevel() {
    context_.tweens.killAll();
    SoundManager::callBack().removeAllSounds();
    LevelData::InGame = false;
    shell_.clearValetBar();
    shell_.clearLevelWinPopUp();
    SoundManager::callBack().unmuteAfterBackground(QVR_Stage::pauseMuteStatus);
}

void GridMC::onMainMenu(Event*) {
    const auto keep = shared_from_this();
    leaveLevel();
    shell_.showGameModeScreen();
}

void GridMC::onLevelSelection(Event*) {
    const auto keep = shared_from_this();
    leaveLevel();
    // The board stays, hidden and paused, until the next level start discards it.
    shell_.showLevelMapScreen();
}

// ---- The store detour ----

void GridMC::showStore() {
    const auto keep = shared_from_this();
    SoundManager::callBack().play(SoundTable::BUTTON_TAP);
    if (shell_.hasLevelLosePopUp()) {
        shell_.clearLevelLosePopUp();
        context_.tweens.killAll();
        SoundManager::callBack().removeAllSounds();
        LevelData::InGame = false;
        clearResetLevel();
        if (context_.services.analytics) context_.services.analytics->logEvent("PlayCount");
    } else {
        pauseGame();
    }
    shell_.storeOpenedFromLevel = true;
    visible = false;
    shell_.bg().visible = false;
    shell_.setScreenVisible(QVR_Stage::HUD_SLOT, false);
    shell_.setScreenVisible(QVR_Stage::NAVIGATION_SLOT, false);
    shell_.setScreenVisible(QVR_Stage::GAME_BG_SLOT, true);
    shell_.showStoreScreen2();
}

void GridMC::resumeFromStore() {
    const auto keep = shared_from_this();
    unPauseGame();
    LevelData::InGame = true;
    if (auto navigation = shell_.navigation()) navigation->showValetCount();
    shell_.storeOpenedFromLevel = false;
    shell_.setBannerVisible(true);
    visible = true;
    shell_.bg().visible = true;
    shell_.setScreenVisible(QVR_Stage::HUD_SLOT, true);
    shell_.setScreenVisible(QVR_Stage::NAVIGATION_SLOT, true);
    shell_.setScreenVisible(QVR_Stage::GAME_BG_SLOT, false);
    shell_.clearStoreScreen();
}

// ---- Tear-down ----

void GridMC::destroy() {
    gameMoveCounter = 0;
    LevelData::InGame = false;
    disarmHint();
    shell_.clearHUD();
    shell_.clearNavigation();
    hookedHud_.reset();
    pauseListener_ = 0;

    for (const auto& marker : cellMarkers_) gridBG->removeChild(marker.get());
    cellMarkers_.clear();

    currentCar.reset();
    isDrawing = false;
    for (const auto& obstacle : gameObstacles) removeChild(obstacle.get());
    for (const auto& [color, car] : gameCars) removeChild(car.get());
    for (const auto& [color, target] : gameTargets) removeChild(target.get());
    gameObstacles.clear();
    gameCars.clear();
    gameTargets.clear();
    carOrder_.clear();

    movePath.clear();
    if (canvas) {
        removeChild(canvas.get());
        canvas.reset();
    }
    moveRecordPath.clear();
    shell_.clearValetBar();

    stopListeningForTouches();
    stopListeningForDrawing();
    if (astarMap && GridObject::searchMap() == astarMap.get()) GridObject::setSearchMap(nullptr);
}

// ---- State for the runner ----

nlohmann::json GridMC::toStateJson() const {
    nlohmann::json cars = nlohmann::json::array();
    int parked = 0;
    for (const std::string& color : carOrder_) {
        const auto found = gameCars.find(color);
        if (found == gameCars.end()) continue;
        const GridCar& car = *found->second;
        if (car.targetReached) ++parked;
        nlohmann::json path = nlohmann::json::array();
        if (const auto* points = pathOf(color)) {
            for (const Point& p : *points) {
                const Cell c = screenToMapOffset(p.x, p.y);
                path.push_back({c.x, c.y});
            }
        }
        cars.push_back({
            {"color", car.color},
            {"posGridX", car.posGridX},
            {"posGridY", car.posGridY},
            {"angle", car.angle},
            {"targetReached", car.targetReached},
            {"driving", !context_.tweens.getTweensOf(car).empty()},
            {"x", car.x},
            {"y", car.y},
            {"rotation", car.rotation},
            {"movePath", std::move(path)},
        });
    }
    return {
        {"gridXY", mapW},
        {"gameMoveCounter", gameMoveCounter},
        {"gameMaxMoveCounter", gameMaxMoveCounter},
        {"parked", parked},
        {"isDrawing", isDrawing},
        {"cars", std::move(cars)},
    };
}

Point GridMC::cellToStage(int col, int row) const { return localToGlobal(mapToScreenOffset(col, row)); }

const std::vector<Point>* GridMC::pathOf(const std::string& color) const {
    const auto found = movePath.find(color);
    return found == movePath.end() ? nullptr : &found->second;
}

}  // namespace zembra
