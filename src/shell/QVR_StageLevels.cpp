// Level starts: a fresh board for every start, placed on the design area over the board
// backdrop, whose frame moves on by one at each start. The start event of level 6 or 19 is held
// back while that level's free-valet offer is up, since the offer logs it itself; the second
// offer is tied to level 19, the level where the board opens it.
#include <algorithm>
#include <cctype>

#include "board/GridMC.h"
#include "board/LevelData.h"
#include "shell/QVR_Stage.h"

namespace zembra {

namespace {

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void QVR_Stage::clearGridGame() {
    if (!gridGame_) return;
    const std::shared_ptr<GridMC> board = std::move(gridGame_);
    gridGame_.reset();
    board->destroy();
    if (board->parent()) board->removeFromParent();
    GridMC::clearInstance();
}

void QVR_Stage::clearGridGameBG() {
    if (bg_->parent()) bg_->removeFromParent();
}

void QVR_Stage::startGame(const std::string& mode, int levelNum) {
    clearGridGameBG();
    clearGridGame();
    auto board = GridMC::create(context_, *this);

    if (bg_->parent() != gameClip_.get()) {
        gameClip_->addChild(bg_);
        bg_->visible = true;
        LevelData::bgType += 1;
        if (LevelData::bgType % BG_CYCLE == 0) LevelData::bgType = 1;
        bg_->gotoAndStop(LevelData::bgType);
    }

    gameClip_->addChild(board);
    gridGame_ = board;
    // The board area is 420 units square whatever the grid, so one scale fits it to the width.
    const double scale = BOARD_WIDTH / GridMC::baseW;
    board->scaleX = scale;
    board->scaleY = scale;
    board->x = BOARD_LEFT;
    board->y = BOARD_TOP;

    board->initLevel(mode, levelNum);
}

void QVR_Stage::logLevelStart() {
    if (context_.services.analytics) context_.services.analytics->logEvent("PlayCount");
    trackStartLevel();
}

void QVR_Stage::trackStartLevel() {
    const int n = LevelData::currentLevelNum;
    if (n == 0) return;
    // While a free-valet offer is up, the offer logs the start of its level itself.
    if (n == GridMC::SPECIAL_VALET_1_LEVEL && specialValet1) return;
    if (n == GridMC::SPECIAL_VALET_2_LEVEL && specialValet2) return;
    if (lowerCase(LevelData::currentLotMode) == LevelData::LOTS_STARTING && context_.services.analytics) {
        context_.services.analytics->logEvent("Start Level " + std::to_string(n));
    }
}

void QVR_Stage::startLevel() {
    if (deferUntilLevelData([this] { startLevel(); })) return;
    setBannerVisible(true);
    clearGridGameBG();
    clearGridGame();
    clearAllScreens();
    bg_->visible = true;
    startGame(lowerCase(LevelData::currentLevelMode), LevelData::currentLevelNum);
    logLevelStart();
}

void QVR_Stage::showNextLevel() {
    if (deferUntilLevelData([this] { showNextLevel(); })) return;
    clearGridGameBG();
    clearGridGame();
    clearAllScreens();
    startGame(lowerCase(LevelData::currentLevelMode), LevelData::currentLevelNum);
    logLevelStart();
}

void QVR_Stage::showPrevLevel() { showNextLevel(); }

void QVR_Stage::startLevelTransition() { showNextLevel(); }

void QVR_Stage::bootLevel(int n) {
    if (deferUntilLevelData([this, n] { bootLevel(n); })) return;
    const int count = LevelData::levelCount(LevelData::currentLotMode);
    if (n < 1 || n > count) {
        logLine("shell: there is no level " + std::to_string(n) + " (1 to " + std::to_string(count) +
                "); starting level 1");
        n = 1;
    }
    LevelData::currentLevelNum = n;
    startLevel();
}

}  // namespace zembra
