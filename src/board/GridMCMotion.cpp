// Car motion and the outcome of a level: the drive along the soft curve of a path, the crash
// test on every update, the push-apart and replay after a crash, parking, and the win or loss
// when the last drive ends.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/AchievementNames.h"
#include "board/CarColors.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/GameContext.h"
#include "board/RunFlags.h"

namespace zembra {

namespace {

std::string upperCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

double GridMC::driveDuration(int points, double speed) {
    if (!std::isfinite(speed) || speed <= 0) speed = LevelData::DEFAULT_SPEED;
    const double length = points > 3 ? points : 2;
    return std::max(length / speed, MIN_DRIVE_SECONDS);
}

int GridMC::starsFor(int budget, int movesLeft) {
    // A real division on purpose: no moves left gives infinity (3 stars), a budget of 0 gives no
    // number at all, which compares false (1 star).
    const double ratio = static_cast<double>(budget) / static_cast<double>(movesLeft) * 100.0;
    return ratio >= 100.0 ? 3 : 1;
}

void GridMC::moveObject() {
    if (!currentCar) return;
    const std::shared_ptr<GridCar> car = currentCar;
    const std::vector<Point> path = movePath[car->color];
    const auto speed = carSpeeds.find(car->color);
    const double seconds =
        driveDuration(static_cast<int>(path.size()), speed == carSpeeds.end() ? LevelData::DEFAULT_SPEED : speed->second);
    if (path.size() < 2) return;   // a tap: nothing moves, nothing is spent

    --gameMoveCounter;
    if (gameMoveCounter <= 0) {
        // The last move: no further path until the next set-up.
        outOfMoves = true;
        stopListeningForTouches();
        stopListeningForDrawing();
    }
    recordMove(path);
    updateHUD();

    const std::string color = upperCase(car->color);
    const bool linear = color == CarColors::COLOR_PURPLE || color == CarColors::COLOR_BLUE;
    const std::weak_ptr<GridCar> weakCar = car;
    tweens_.bezierTo(
        car, seconds, path, linear ? Ease::Linear : Ease::QuadOut, true,
        guarded([this, weakCar] {
            if (const auto c = weakCar.lock()) completeAnimation(*c);
        }),
        guarded([this, weakCar] {
            if (const auto c = weakCar.lock()) onAnimationUpdate(*c);
        }));
    sound.playDrivingSound(car->color, seconds);
}

void GridMC::trimPath(GridCar& car) {
    const auto found = movePath.find(car.color);
    if (found == movePath.end()) return;
    std::vector<Point>& path = found->second;
    const Point here = screenToGridOffset(car.x, car.y);
    const auto at = std::find(path.begin(), path.end(), here);
    if (at != path.end()) path.erase(path.begin(), at);
}

void GridMC::onAnimationUpdate(GridCar& car) {
    trimPath(car);
    const auto* path = pathOf(car.color);
    if (!path || path->size() < 3) sound.fadeOutDrivingSound(car.color);

    if (car.hitCar) {
        for (const std::string& color : std::vector<std::string>(carOrder_)) {
            const auto other = gameCars.find(color);
            if (other == gameCars.end() || other->second.get() == &car || !other->second->hitCar) continue;
            if (car.hitCar->hitTestObject(*other->second->hitCar)) crash(car, *other->second);
        }
    }
    drawLoop();
}

void GridMC::crash(GridCar& driver, GridCar& struck) {
    const auto driverPtr = gameCars.find(driver.color);
    const auto struckPtr = gameCars.find(struck.color);
    if (driverPtr == gameCars.end() || struckPtr == gameCars.end()) return;

    const double dx = driver.x - struck.posCenterX;
    const double dy = driver.y - struck.y;
    const double theta = std::atan2(dy, dx);
    const double theta2 = std::atan2(-dy, -dx);
    const double theta2Degrees = theta2 * 180.0 / std::numbers::pi;

    sound.playCrashSound();
    crashing_ = true;
    movePath[driver.color].clear();
    movePath[struck.color].clear();
    tweens_.killTweensOf(driver);
    tweens_.killTweensOf(struck);

    TweenProps driverEnd;
    driverEnd.x = driver.x + CRASH_PUSH_DRIVER * std::cos(theta);
    driverEnd.y = driver.y + CRASH_PUSH_DRIVER * std::sin(theta);
    TweenProps struckEnd;
    struckEnd.x = struck.x + CRASH_PUSH_STRUCK * std::cos(theta2);
    struckEnd.y = struck.y + CRASH_PUSH_STRUCK * std::sin(theta2);
    struckEnd.rotation = -theta2Degrees;
    // Whichever push ends first replays the level, and the replay kills the other.
    tweens_.to(driverPtr->second, CRASH_SECONDS, driverEnd, Ease::QuadOut, guarded([this] { carCollisionComplete(); }));
    tweens_.to(struckPtr->second, CRASH_SECONDS, struckEnd, Ease::QuadOut, guarded([this] { carCollisionComplete(); }));

    host_.unlockOfflineAchievements(AchievementNames::ATTENTION_SEEKER);
    host_.reportAchievement("ID_ATTENTION_SEEKER");
}

void GridMC::carCollisionComplete() {
    clearResetLevel();
    if (context_.services.analytics) context_.services.analytics->logEvent("PlayCount");
    sound.play(SoundTable::LEVEL_BUTTON_CLICK);
    host_.startFlashing();
}

bool GridMC::allCarsParked() const {
    return std::all_of(gameCars.begin(), gameCars.end(), [](const auto& entry) { return entry.second->targetReached; });
}

void GridMC::parkCar(GridCar& car) {
    const auto target = gameTargets.find(car.color);
    if (target != gameTargets.end() && target->second->glowClip) target->second->glowClip->gotoAndPlay(2);
    sound.playParkingSound();
    car.targetReached = true;
    updateHUD();
}

void GridMC::showLost() {
    tweens_.killAll();
    sound.stopAll();
    host_.showLevelLosePopUp();
}

void GridMC::completeAnimation(GridCar& car) {
    const auto target = gameTargets.find(car.color);
    const bool onTarget = target != gameTargets.end() && car.hitCar && car.hitCar->hitTestObject(*target->second);
    if (!onTarget) {
        // Off its spot: with moves left it stays where it stopped and can be given a new path.
        // A crash under way replays the level, which is never a lost one.
        if (gameMoveCounter <= 0 && !crashing_) showLost();
        return;
    }
    parkCar(car);
    if (allCarsParked()) {
        currentValetMove = 0;
        movePath[car.color].clear();
        drawLoop();
        writeMoveRecord();
        if (!host_.hasLevelLosePopUp()) tweens_.delayedCall(WIN_DELAY_SECONDS, guarded([this] { setGameOver(); }));
    } else if (!tweens_.anyRunning() && gameMoveCounter <= 0 && !crashing_) {
        showLost();   // nothing else is driving and no move is left for the cars still out
    }
}

void GridMC::setGameOver() {
    tweens_.killAll();
    sound.stopAll();
    const std::string& lot = levelData.currentLotMode;
    if (currentLevelNum + 1 <= levelData.levelCount(lot)) {
        if (ProgressRecord* next = levelData.findProgress(lot, currentLevelNum)) next->locked = false;
    }
    host_.updateSavedState();
    setStarLogic();
    host_.showLevelWinTrans();
}

void GridMC::setStarLogic() {
    const int stars = starsFor(gameMaxMoveCounter, gameMoveCounter);
    if (ProgressRecord* record = levelData.findProgress(levelData.currentLotMode, currentLevelNum - 1)) {
        record->moves = gameMoveCounter;
        // A worse result never overwrites a better one.
        if (record->stars <= stars) {
            record->bestMoves = gameMaxMoveCounter;
            record->stars = stars;
        }
    } else {
        logLine("board: no progress record for level " + std::to_string(currentLevelNum) + "; the result is not kept");
    }
    host_.updateSavedState();
}

}  // namespace zembra
