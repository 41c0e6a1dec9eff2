/*
 * Starts levels and owns the board on screen and the backdrop behind it. A start first passes
 * deferUntilLevelData, which lets it through, drops it or keeps it in pendingStart_ for
 * runWaitingStart; then the old board and the screens go, startGame builds and places a new board,
 * and the start is logged. What to play is read from shared state: levelData.currentLevelNum must
 * be set beforehand, and a lot in runState().guest takes the place of the catalogue mode.
 * startGame itself does not check the level file.
 */
#include "shell/LevelFlow.h"

#include <algorithm>
#include <cctype>

#include "art/ArtLibrary.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "screens/HUD.h"
#include "screens/Navigation.h"
#include "shell/QVR_Stage.h"
#include "shell/ShellStartUp.h"

namespace zembra {

namespace {

std::string lowerCase(std::string s) {
    // The cast through unsigned char matters: std::tolower has undefined behaviour for a negative
    // char, which a non-ASCII byte can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

LevelFlow::LevelFlow(QVR_Stage& shell) : shell_(shell) {
    bg_ = ArtLibrary::create("BG");
    bg_->name = "bg";
}

LevelHost::LevelFile LevelFlow::levelFileState() const { return shell_.startUp_->levelFileState(); }
const std::string& LevelFlow::levelFileProblem() const { return shell_.startUp_->levelFileProblem(); }
std::shared_ptr<BoardControls> LevelFlow::board() const { return gridGame_; }

LevelFlow::~LevelFlow() {
    if (gridGame_) gridGame_->destroy();
}

void LevelFlow::clearGridGame() {
    if (!gridGame_) return;
    // gridGame_ is emptied before destroy, so anything the teardown calls back into finds no board
    // instead of one half gone; the local pointer keeps it alive until retire has it.
    const std::shared_ptr<GridMC> board = std::move(gridGame_);
    gridGame_.reset();
    board->destroy();
    // The board may be the caller (a level change from its own button): it goes next frame.
    shell_.screens().retire(board);
}

void LevelFlow::clearGridGameBG() {
    if (bg_->parent()) bg_->removeFromParent();
}

void LevelFlow::startGame(const std::string& mode, int levelNum) {
    clearGridGameBG();
    clearGridGame();
    auto board = GridMC::create(shell_.context(), shell_);
    Container& gameClip = shell_.gameClip();

    if (bg_->parent() != &gameClip) {
        gameClip.addChild(bg_);
        bg_->visible = true;
        // The clear at the top has just detached bg_, so each start comes through here and moves
        // the frame on: 8 gives 9, and 9 gives 10, which wraps to 1.
        shell_.levelData.bgType += 1;
        if (shell_.levelData.bgType % QVR_Stage::BG_CYCLE == 0) shell_.levelData.bgType = 1;
        bg_->gotoAndStop(shell_.levelData.bgType);
    }

    gameClip.addChild(board);
    gridGame_ = board;
    // A paused level shows a still picture: the board's clips and those of its bars (the
    // last-move warning, the valet button's blink) hold their frames with the tweens.
    board->pauseChanged.add([this, weak = std::weak_ptr<GridMC>(board)](bool paused) {
        if (const auto b = weak.lock()) b->timelinesFrozen = paused;
        if (const auto hud = shell_.hud()) hud->timelinesFrozen = paused;
        if (const auto bar = shell_.navigation()) bar->timelinesFrozen = paused;
    });
    // The board area is 420 units square whatever the grid, so one scale fits it to the width.
    const double scale = QVR_Stage::BOARD_WIDTH / GridMC::baseW;
    board->scaleX = scale;
    board->scaleY = scale;
    board->x = QVR_Stage::BOARD_LEFT;
    board->y = QVR_Stage::BOARD_TOP;

    // Last, because gridGame_ and the board's place must be set by now: the shell's showHUD and
    // showNavigation take their x from gridGame().
    board->initLevel(mode, levelNum);
}

void LevelFlow::logLevelStart() {
    if (const auto& analytics = shell_.context().services.analytics) analytics->logEvent("PlayCount");
    if (!shell_.runState().guest) trackStartLevel();
}

void LevelFlow::trackStartLevel() {
    const int n = shell_.levelData.currentLevelNum;
    if (n == 0) return;
    // While a free-valet offer is up, the offer logs the start of its level itself.
    if (n == GridMC::SPECIAL_VALET_1_LEVEL && shell_.flags.specialValet1) return;
    if (n == GridMC::SPECIAL_VALET_2_LEVEL && shell_.flags.specialValet2) return;
    const auto& analytics = shell_.context().services.analytics;
    if (lowerCase(shell_.levelData.currentLotMode) == LevelData::LOTS_STARTING && analytics) {
        analytics->logEvent("Start Level " + std::to_string(n));
    }
}

void LevelFlow::startLevel() {
    if (deferUntilLevelData([this] { startLevel(); })) return;
    shell_.setBannerVisible(true);
    clearGridGameBG();
    clearGridGame();
    shell_.clearAllScreens();
    bg_->visible = true;
    startGame(modeToStart(), shell_.levelData.currentLevelNum);
    logLevelStart();
}

void LevelFlow::showNextLevel() {
    // In effect this differs from startLevel only in leaving the banner as it is.
    if (deferUntilLevelData([this] { showNextLevel(); })) return;
    clearGridGameBG();
    clearGridGame();
    shell_.clearAllScreens();
    startGame(modeToStart(), shell_.levelData.currentLevelNum);
    logLevelStart();
}

void LevelFlow::bootLevel(int n) {
    // The wait comes first because the range check needs the loaded catalogue. With 50 levels, 0
    // and 51 would both become 1.
    if (deferUntilLevelData([this, n] { bootLevel(n); })) return;
    const int count = shell_.levelData.levelCount(shell_.levelData.currentLotMode);
    if (n < 1 || n > count) {
        shell_.logLine("shell: there is no level " + std::to_string(n) + " (1 to " + std::to_string(count) +
                       "); starting level 1");
        n = 1;
    }
    shell_.levelData.currentLevelNum = n;
    // A guest lot left in place would win over the level in modeToStart.
    leaveGuestLot();
    startLevel();
}

std::string LevelFlow::modeToStart() const {
    return shell_.runState().guest ? std::string(GuestLot::MODE) : lowerCase(shell_.levelData.currentLevelMode);
}

void LevelFlow::startGuestLot(GuestLot lot) {
    shell_.runState().guest = std::move(lot);
    startLevel();
}

void LevelFlow::leaveGuestLot() { shell_.runState().guest.reset(); }

bool LevelFlow::deferUntilLevelData(std::function<void()> start) {
    switch (shell_.levelFileState()) {
        case LevelFile::LOADED:
            return false;
        case LevelFile::FAILED:
            shell_.logLine("shell: no level can start: the level file could not be loaded");
            return true;
        case LevelFile::LOADING:
            break;
    }
    // There is one slot only: a second start asked while the file loads replaces the first, so the
    // last request is the one that runs.
    pendingStart_ = std::move(start);
    shell_.showLoadingScreen();
    return true;
}

void LevelFlow::runWaitingStart() {
    if (!pendingStart_) return;
    // Emptied before the call, so isLevelStartWaiting is false during the start and a start that
    // has to wait again can store itself.
    const std::function<void()> start = std::move(pendingStart_);
    pendingStart_ = nullptr;
    shell_.hideLoadingScreen();
    start();
}

}  // namespace zembra
