// The move record and the valet. Every touch-down on a car opens an entry, every drive adds its
// path and start time, and a won level's record goes to the diagnostic log in exactly the form
// of a level's "solutions", so a played solution can be pasted into the level file.
//
// The valet replays those records: the level is set up afresh, touches are locked until the next
// set-up (a resume from a pause must not unlock them), and each record drives its car with the
// pauses the recorded player took. A replayed drive has no path line, no trim and no crash test,
// and every car snaps onto the grid where it stops, so the next record starts from a clean cell.
#include <cmath>

#include <nlohmann/json.hpp>

#include "assets/SoundManager.h"
#include "assets/SoundTable.h"
#include "board/AchievementNames.h"
#include "board/GridMC.h"
#include "board/LevelData.h"
#include "runtime/GameContext.h"
#include "board/RunFlags.h"
#include "runtime/text/NumberText.h"

namespace zembra {

namespace {

// The shortest decimal text that reads back as the same number: 30, 26.25, 3.2.
std::string shortestNumber(double value) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";   // no "-0"
    return formatShortest(value);
}

}  // namespace

// ---- Valet requests ----

void GridMC::onAskValet(Event*) {
    // Every car parked: the level is solved and its win on the way, so there is nothing to show.
    if (valetInProgress || model_.allParked()) return;
    // Stop the wait but leave the nudge armed: a resume from the no-valets popup starts it again.
    stillValetBlink();
    advTimer.stop();

    if (const std::string problem = valetProblem(); !problem.empty()) {
        // Nothing sound to replay: keep the player's valet rather than spend it on a locked board,
        // say so, and keep nudging as before.
        logLine("board: " + problem + "; no valet is spent");
        host_.showValetRefused();
        if (advertiseValet && !levelData.pauseGameStatus) startHintWait();
        return;
    }
    if (levelData.askValetCount >= 1) {
        levelData.askValetCount -= 1;
        flags.valetUsedCount += 1;
        if (flags.valetUsedCount >= BIG_TIPPER_VALETS) {
            host_.unlockOfflineAchievements(AchievementNames::BIG_TIPPER);
            host_.reportAchievement(std::string(AchievementNames::nameAt(AchievementNames::BIG_TIPPER)));
        }
        if (levelData.askValetCount <= 0) levelData.askValetCount = 0;
        host_.updateSavedState();
        host_.showValetCount();   // the badge hides at 0
        onValetClick();
        return;
    }
    levelData.InGame = false;
    host_.showAskStorePopUp();
    pauseGame();
}

std::string GridMC::valetProblem() const {
    if (valetSolutions.empty()) return "level " + std::to_string(currentLevelNum) + " has no stored solution";
    for (const SolutionRecord& record : valetSolutions) {
        if (!gameCars.contains(record.colorData)) {
            return "a stored move of level " + std::to_string(currentLevelNum) + " names " + record.colorData +
                   ", which has no car on this level";
        }
    }
    return "";
}

void GridMC::onValetClick(Event*) {
    specialValet = false;
    beginValet();
    host_.unlockOfflineAchievements(AchievementNames::ROOKIE);
    host_.reportAchievement(std::string(AchievementNames::nameAt(AchievementNames::ROOKIE)));
    startAutoValet();
    host_.showValetBar();
}

void GridMC::complimentaryValet() {
    specialValet = true;
    beginValet();
    startAutoValet();
    host_.showValetBar();
}

void GridMC::handleSpecialValet() {
    if (flags.specialValet1) {
        host_.clearSpecialValet1BeginPopUp();
    } else if (flags.specialValet2) {
        host_.clearSpecialValet2BeginPopUp();
    }
    complimentaryValet();
}

void GridMC::beginValet() {
    sound.play(SoundTable::BUTTON_TAP);
    disarmHint();
    killAll();
    if (host_.hasLevelLosePopUp()) host_.clearLevelLosePopUp();
    host_.clearLevelWinPopUp();
}

// ---- The replay ----

void GridMC::startAutoValet() {
    clearResetLevel();
    // The replay counts as a touch for the nudge: it must not blink at a board the player
    // cannot touch.
    disarmHint();
    stopListeningForTouches();
    stopListeningForDrawing();
    currentValetMove = 0;
    gameMoveCounter = gameMaxMoveCounter;
    valetInProgress = true;
    valetMoveCall_ = tweens_.delayedCall(VALET_FIRST_MOVE_SECONDS, guarded([this] { doValetMove(); }));
    if (!specialValet && context_.services.analytics) {
        context_.services.analytics->logEvent("Use Valets", {{"level", levelData.currentLevelNum}});
    }
}

double GridMC::valetDelay(const SolutionRecord& current, const SolutionRecord& next) {
    return next.timeData - current.timeData - VALET_DRAW_SECONDS_PER_POINT * static_cast<double>(next.pathData.size());
}

void GridMC::doValetMove() {
    gameMoveCounter -= 1;
    if (valetMoveCall_ != 0) tweens_.killDelayedCall(valetMoveCall_);
    valetMoveCall_ = 0;

    const auto i = static_cast<std::size_t>(currentValetMove < 0 ? 0 : currentValetMove);
    if (i >= valetSolutions.size()) {
        logLine("board: the valet has no record " + std::to_string(i + 1) + " to play");
        updateHUD();
        return;
    }
    moveRecordObject(valetSolutions[i]);
    updateHUD();
    if (i + 1 < valetSolutions.size()) {
        // delayedCall runs a delay of zero or less at the next frame.
        const double delay = valetDelay(valetSolutions[i], valetSolutions[i + 1]);
        valetMoveCall_ = tweens_.delayedCall(delay, guarded([this] { doValetMove(); }));
        currentValetMove += 1;
    }
}

void GridMC::moveRecordObject(const SolutionRecord& record) {
    if (record.pathData.size() < 2) return;   // still a move: the caller has counted it
    const auto found = gameCars.find(record.colorData);
    if (found == gameCars.end()) {
        logLine("board: the valet's record names " + record.colorData + ", which has no car on this level; it moves nothing");
        return;
    }
    model_.setTime(boardNow());
    if (!model_.replay(record.colorData, record.pathData)) return;
    startDriveTicks();
    sound.playDrivingSound(record.colorData, model_.events().back().seconds);
}

void GridMC::completeRecording(GridCar& car) {
    const BoardModel::Car* state = model_.car(car.color);
    if (state) car.updateObject(state->head.x, state->head.y, state->angle);
    sound.removeAllSounds();
}

void GridMC::replayCompleted() {
    currentValetMove = 0;
    drawLoop();
    if (host_.hasLevelLosePopUp()) return;
    if (specialValet) {
        // The demonstration is over: the player now plays the level from the start.
        clearResetLevel();
        host_.startFlashing();
        host_.showSpecialValetEndPopUp();
        specialValet = false;
        return;
    }
    tweens_.delayedCall(WIN_DELAY_SECONDS, guarded([this] { setGameOver(); }));
}

void GridMC::openMoveRecordEntry(const std::string& color) {
    if (currentValetMove < 0) currentValetMove = 0;
    if (static_cast<std::size_t>(currentValetMove) < moveRecordPath.size()) {
        moveRecordPath.resize(static_cast<std::size_t>(currentValetMove));
    }
    moveRecordPath.push_back({color, {}, std::nullopt});
    currentValetMove = static_cast<int>(moveRecordPath.size());
}

void GridMC::recordMove(const std::vector<Point>& path) {
    if (moveRecordPath.empty()) {
        logLine("board: a drive without a touch-down entry is left out of the move record");
        return;
    }
    MoveRecordEntry& entry = moveRecordPath.back();
    entry.paths.push_back(createObjString(path));
    // Whole milliseconds since the level started, as the clock of a device counts them.
    const double ms = std::floor(context_.clock.now()) - std::floor(timeElapsed);
    entry.time = ms / 1000.0;
}

void GridMC::writeMoveRecord() const { logLine(createRecordString(moveRecordPath)); }

std::string GridMC::createObjString(const std::vector<Point>& path) {
    std::string text;
    for (const Point& p : path) {
        if (!text.empty()) text += ',';
        text += "{\"x\":" + shortestNumber(p.x) + ",\"y\":" + shortestNumber(p.y) + "}";
    }
    return text;
}

std::string GridMC::createRecordString(const std::vector<MoveRecordEntry>& pathData) {
    std::string text = "{\"solutions\":[";
    bool first = true;
    for (const MoveRecordEntry& entry : pathData) {
        if (!first) text += ',';
        first = false;
        text += "{\"colorData\":" + nlohmann::json(entry.color).dump() + ",\"pathData\":[";
        bool firstPath = true;
        for (const std::string& path : entry.paths) {
            if (path.empty()) continue;
            if (!firstPath) text += ',';
            firstPath = false;
            text += path;
        }
        text += ']';
        if (entry.time) text += ",\"timeData\":" + nlohmann::json(shortestNumber(*entry.time)).dump();
        text += '}';
    }
    text += "]}";
    return text;
}

}  // namespace zembra
