// Car motion and the outcome of a level: the drive along the soft curve of a path, the crash
// test on every update, the push-apart and replay after a crash, parking, and the win or loss
// when the last drive ends.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <memory>
#include <utility>
#include <vector>

#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/AchievementNames.h"
#include "board/CarColors.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/GameContext.h"
#include "runtime/display/Shape.h"
#include "board/RunFlags.h"

namespace zembra {

namespace {

// The win's celebration, inside the second before the popup.
constexpr double CELEBRATION_SCALE = 1.14;
constexpr double CELEBRATION_HOP_SECONDS = 0.32;
constexpr double CELEBRATION_STAGGER_SECONDS = 0.08;
constexpr double CELEBRATION_GLOW_SECONDS = 0.35;
constexpr double CAR_MIDDLE_UNITS = 30;   // from a car's head-cell centre back to its middle, in its art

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
    SoundManager::callBack().playDrivingSound(car->color, seconds);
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
    if (!path || path->size() < 3) SoundManager::callBack().fadeOutDrivingSound(car.color);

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

    SoundManager::callBack().playCrashSound();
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
    SoundManager::callBack().play(SoundTable::LEVEL_BUTTON_CLICK);
    host_.startFlashing();
}

bool GridMC::allCarsParked() const {
    return std::all_of(gameCars.begin(), gameCars.end(), [](const auto& entry) { return entry.second->targetReached; });
}

void GridMC::parkCar(GridCar& car) {
    const auto target = gameTargets.find(car.color);
    if (target != gameTargets.end() && target->second->glowClip) target->second->glowClip->gotoAndPlay(2);
    SoundManager::callBack().playParkingSound();
    car.targetReached = true;
    updateHUD();
}

void GridMC::showLost() {
    tweens_.killAll();
    SoundManager::callBack().stopAll();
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
        // The second before the win is the player's: the parked cars hop one after another and
        // every spot flashes again. It all ends well inside that second and changes no timing.
        // The hops run on a stand-in clock, so no car counts as moving meanwhile.
        auto beat = std::make_shared<Shape>();
        struct Hopper {
            std::shared_ptr<GridCar> car;
            double scale, x, y, midX, midY;   // at rest; the middle of the car from its origin
        };
        std::vector<Hopper> hoppers;
        for (const std::string& colour : carOrder_) {
            const auto found = gameCars.find(colour);
            if (found == gameCars.end()) continue;
            const GridCar& c = *found->second;
            // The car's origin is its head cell; it grows about its middle, half a car behind.
            const double back = -c.scaleX * CAR_MIDDLE_UNITS, turn = c.rotation * std::numbers::pi / 180;
            hoppers.push_back({found->second, c.scaleX, c.x, c.y, back * std::cos(turn), back * std::sin(turn)});
        }
        const auto hopAll = [beat, hoppers] {
            for (std::size_t i = 0; i < hoppers.size(); ++i) {
                const Hopper& h = hoppers[i];
                const double u = (beat->x - CELEBRATION_STAGGER_SECONDS * static_cast<double>(i)) / CELEBRATION_HOP_SECONDS;
                const double f = 1 + (CELEBRATION_SCALE - 1) * (u > 0 && u < 1 ? std::sin(std::numbers::pi * u) : 0);
                h.car->scaleX = h.car->scaleY = h.scale * f;
                h.car->x = h.x + h.midX * (1 - f);
                h.car->y = h.y + h.midY * (1 - f);
            }
        };
        const double lasts = CELEBRATION_HOP_SECONDS + CELEBRATION_STAGGER_SECONDS * static_cast<double>(hoppers.size());
        tweens_.to(beat, lasts, {.x = lasts}, Ease::Linear, guarded([beat, hopAll] {
                       beat->x = 1e9;   // every hop done: each car back at its own scale
                       hopAll();
                   }),
                   guarded(hopAll));
        tweens_.delayedCall(CELEBRATION_GLOW_SECONDS, guarded([this] {
            for (const auto& [colour, spot] : gameTargets)
                if (spot->glowClip) spot->glowClip->gotoAndPlay(2);
        }));
    } else if (!tweens_.anyRunning() && gameMoveCounter <= 0 && !crashing_) {
        showLost();   // nothing else is driving and no move is left for the cars still out
    }
}

void GridMC::setGameOver() {
    tweens_.killAll();
    SoundManager::callBack().stopAll();
    const std::string& lot = LevelData::currentLotMode;
    if (currentLevelNum + 1 <= LevelData::levelCount(lot)) {
        if (ProgressRecord* next = LevelData::findProgress(lot, currentLevelNum)) next->locked = false;
    }
    host_.updateSavedState();
    setStarLogic();
    host_.showLevelWinTrans();
}

void GridMC::setStarLogic() {
    const int stars = starsFor(gameMaxMoveCounter, gameMoveCounter);
    if (ProgressRecord* record = LevelData::findProgress(LevelData::currentLotMode, currentLevelNum - 1)) {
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
