/*
 * Turns the game's sound requests into calls on the attached sound library, and checks for a
 * missing library before each use. Colours and variant prefixes become effect names, and playbacks
 * are then addressed by name. The mute flag changes together with the library's master mute.
 */
#include "assets/SoundManager.h"

#include <cmath>

#include "assets/SoundTable.h"

namespace zembra {

void SoundManager::attach(std::shared_ptr<SoundLibrary> library, std::shared_ptr<Random> random,
                          std::shared_ptr<Log> log) {
    library_ = std::move(library);
    random_ = std::move(random);
    log_ = std::move(log);
    muteStatus = false;
    if (library_) library_->setMasterMute(false);
}

// Only the references are dropped: the library gets no call, so its playbacks and master mute stay
// as they are.
void SoundManager::detach() {
    library_.reset();
    random_.reset();
    log_.reset();
    muteStatus = false;
}

void SoundManager::muteAllMusic() {
    muteStatus = true;
    if (library_) library_->setMasterMute(true);
}

void SoundManager::unMuteAllMusic() {
    muteStatus = false;
    if (library_) library_->setMasterMute(false);
}

// The flag belongs to the caller and records whose mute it is. A second call finds muteStatus
// already true and returns, leaving the flag set for the way back.
void SoundManager::muteForBackground(bool& pauseMuteStatus) {
    if (muteStatus) return;   // the player's own mute stays the player's
    muteAllMusic();
    pauseMuteStatus = true;
}

void SoundManager::unmuteAfterBackground(bool& pauseMuteStatus) {
    if (!pauseMuteStatus) return;
    unMuteAllMusic();
    pauseMuteStatus = false;
}

void SoundManager::play(std::string_view name) {
    if (library_) library_->playEffect(std::string(name), 1.0);
}

void SoundManager::playDrivingSound(std::string_view colorName, double driveSeconds) {
    const std::string name = SoundTable::drivingSoundOf(colorName);
    if (name.empty() || !library_) return;
    // A drive of 2.5 seconds gives 2500 ms; a negative, infinite or NaN time becomes 0.
    const double ms = std::isfinite(driveSeconds) && driveSeconds > 0 ? driveSeconds * 1000.0 : 0.0;
    // Playback starts first, because the fade finds it by name.
    library_->playEffect(name, DRIVE_START_VOLUME);
    library_->fadeFrom(name, DRIVE_START_VOLUME, DRIVE_HOLD_VOLUME, ms);
}

void SoundManager::fadeOutDrivingSound(std::string_view colorName) {
    const std::string name = SoundTable::drivingSoundOf(colorName);
    if (name.empty() || !library_) return;
    // Setting the hold volume first makes the closing fade start from 0.3, wherever the earlier
    // fade had got to.
    library_->setVolume(name, DRIVE_HOLD_VOLUME);
    library_->fadeTo(name, 0.0, name == SoundTable::PURPLE_SOUND ? PURPLE_END_FADE_MS : DRIVE_END_FADE_MS);
}

// Prefix and number form the effect name, such as "crash" and 3 for "crash3". Without a random
// source variant 1 still plays.
void SoundManager::playRandomVariant(std::string_view prefix) {
    if (!library_) return;
    int n = 1;
    if (random_) {
        n = random_->nextInt(1, SoundTable::VARIANTS);
    } else if (log_) {
        log_->write("sound: no random source; playing variant 1 of " + std::string(prefix));
    }
    library_->playEffect(std::string(prefix) + std::to_string(n), 1.0);
}

void SoundManager::playParkingSound() { playRandomVariant(SoundTable::SUCCESS_PREFIX); }

void SoundManager::playCrashSound() { playRandomVariant(SoundTable::CRASH_PREFIX); }

void SoundManager::pauseAll() {
    if (library_) library_->pauseAll();
}

void SoundManager::resumeAll() {
    if (library_) library_->resumeAll();
}

void SoundManager::stopAll() {
    if (library_) library_->stopAll();
}

}  // namespace zembra
