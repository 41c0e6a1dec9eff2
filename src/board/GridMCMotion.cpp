// Car motion and the outcome of a level, as the board shows them: the model drives the cars and
// decides crashes, parking and the outcome; here the pieces follow it frame by frame, two cars
// that crashed are pushed apart and the level replays, a parked car's spot glows, and the win or
// the loss reaches the shell.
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
#include "runtime/display/EventType.h"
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

}  // namespace

double GridMC::driveDuration(int points, double speed) { return BoardModel::driveDuration(points, speed); }

int GridMC::starsFor(int budget, int movesLeft) {
    // A real division on purpose: no moves left gives infinity (3 stars), a budget of 0 gives no
    // number at all, which compares false (1 star).
    const double ratio = static_cast<double>(budget) / static_cast<double>(movesLeft) * 100.0;
    return ratio >= 100.0 ? 3 : 1;
}

// ---- The board's clock and the drives ----

double GridMC::boardNow() const {
    const double now = drivesPaused_ ? pauseStartMs_ : context_.clock.now();
    return now - pausedMs_;
}

void GridMC::killAll() {
    tweens_.killAll();
    model_.haltDrives();
    stopDriveTicks();
    // Nothing is left frozen: what starts next runs, as a tween started after a pause does.
    if (drivesPaused_) {
        drivesPaused_ = false;
        pausedMs_ += context_.clock.now() - pauseStartMs_;
    }
}

void GridMC::startDriveTicks() {
    if (driveListener_ != 0 || drivesPaused_) return;
    // Ahead of the drawing: a frame's path sees the cars where they are this frame.
    driveListener_ = addEventListener(EventType::ENTER_FRAME, [this](Event&) { onDriveFrame(); }, false, 1);
}

void GridMC::stopDriveTicks() {
    if (driveListener_ != 0) removeEventListener(driveListener_);
    driveListener_ = 0;
}

void GridMC::onDriveFrame() {
    model_.advanceTo(boardNow());
    handleModelEvents();
    if (!model_.anyDriving()) stopDriveTicks();
}

GridCar* GridMC::pieceOf(const std::string& color) const {
    const auto found = gameCars.find(color);
    return found == gameCars.end() ? nullptr : found->second.get();
}

void GridMC::handleModelEvents() {
    const std::vector<BoardEvent> events = model_.events();
    const unsigned generation = levelGeneration_;
    bool redraw = false;
    for (const BoardEvent& e : events) {
        // A handler that set the level up again (a finished demonstration) ends the rest.
        if (generation != levelGeneration_) return;
        GridCar* car = pieceOf(e.color);
        switch (e.kind) {
            case BoardEvent::Kind::PathChanged:
            case BoardEvent::Kind::DriveStarted:
                break;
            case BoardEvent::Kind::NoRoute:
                logLine("board: no route from " + std::to_string(e.from.x) + "," + std::to_string(e.from.y) + " to " +
                        std::to_string(e.to.x) + "," + std::to_string(e.to.y) + "; the gap stays");
                break;
            case BoardEvent::Kind::Moved:
                if (!car) break;
                onAnimationUpdate(*car);
                // A replay's sound ends with its drive; a drawn drive's fades over its last cells.
                if (!e.replay && e.pathLeft < 3) sound.fadeOutDrivingSound(car->color);
                redraw = redraw || !e.replay;
                break;
            case BoardEvent::Kind::Crashed:
                if (GridCar* struck = pieceOf(e.other); car && struck) crash(*car, *struck);
                break;
            case BoardEvent::Kind::Stopped:
                if (car && e.replay) completeRecording(*car);
                break;
            case BoardEvent::Kind::Parked:
                if (car) parkCar(*car);
                break;
            case BoardEvent::Kind::Won:
                if (!car) break;
                if (e.replay) replayCompleted(); else levelCompleted(*car);
                break;
            case BoardEvent::Kind::Lost:
                showLost();
                return;   // everything stopped with it
        }
    }
    if (redraw) drawLoop();
}

void GridMC::moveObject() {
    if (!currentCar) {
        model_.pressNothing();
        return;
    }
    const std::shared_ptr<GridCar> car = currentCar;
    model_.setTime(boardNow());
    if (!model_.release()) return;   // a tap: nothing moves, nothing is spent
    const BoardEvent& started = model_.events().back();
    const double seconds = started.seconds;
    if (model_.outOfMoves()) {
        // The last move: no further path until the next set-up.
        stopListeningForTouches();
        stopListeningForDrawing();
    }
    recordMove(*model_.pathOf(car->color));
    updateHUD();
    startDriveTicks();
    sound.playDrivingSound(car->color, seconds);
}

void GridMC::onAnimationUpdate(GridCar& car) {
    const BoardModel::Car* state = model_.car(car.color);
    if (!state) return;
    car.x = state->position.x;
    car.y = state->position.y;
    car.rotation = state->rotation;
    car.keepMarksUpright();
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
    const std::shared_ptr<GridCar> turned = struckPtr->second;
    tweens_.to(turned, CRASH_SECONDS, struckEnd, Ease::QuadOut, guarded([this] { carCollisionComplete(); }),
               [weak = std::weak_ptr<GridCar>(turned)] {
                   if (const auto car = weak.lock()) car->keepMarksUpright();
               });

    host_.unlockOfflineAchievements(AchievementNames::ATTENTION_SEEKER);
    host_.reportAchievement(std::string(AchievementNames::nameAt(AchievementNames::ATTENTION_SEEKER)));
}

void GridMC::carCollisionComplete() {
    clearResetLevel();
    if (context_.services.analytics) context_.services.analytics->logEvent("PlayCount");
    sound.play(SoundTable::LEVEL_BUTTON_CLICK);
    host_.startFlashing();
}

void GridMC::parkCar(GridCar& car) {
    const auto target = gameTargets.find(car.color);
    if (target != gameTargets.end() && target->second->glowClip) target->second->glowClip->gotoAndPlay(2);
    sound.playParkingSound();
    car.targetReached = true;
    updateHUD();
}

void GridMC::levelCompleted(GridCar&) {
    currentValetMove = 0;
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
}

void GridMC::showLost() {
    killAll();
    sound.stopAll();
    host_.showLevelLosePopUp();
}

void GridMC::setGameOver() {
    killAll();
    sound.stopAll();
    const std::string& lot = levelData.currentLotMode;
    if (!playsGuestLot() && currentLevelNum + 1 <= levelData.levelCount(lot)) {
        if (ProgressRecord* next = levelData.findProgress(lot, currentLevelNum)) next->locked = false;
    }
    host_.updateSavedState();
    setStarLogic();
    host_.showLevelWinTrans();
}

void GridMC::setStarLogic() {
    const int stars = starsFor(gameMaxMoveCounter, gameMoveCounter);
    if (playsGuestLot()) {
        // Kept beside the guest lot; the catalogue's records are not this lot's.
        if (auto& guest = host_.runState().guest) guest->won = GuestLot::Win{gameMaxMoveCounter - gameMoveCounter, stars};
        return;
    }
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
