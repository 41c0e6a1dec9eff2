// The one place the game's sound calls go through: button taps, the driving sound of a car with
// its fades, the random parking and crash sounds, pause / resume / stop of everything, and the
// mute. One per run, in the run's RunState; the shell attaches the run's sound library and random
// source to it at start-up. Without them every call is a quiet no-op, so a screen built in a test
// without sound cannot crash on a tap.
//
// muteStatus is the truth for every mute button; keep it and the library's master mute in step
// by going through muteAllMusic / unMuteAllMusic only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/services/Log.h"
#include "runtime/services/Random.h"
#include "runtime/services/SoundLibrary.h"

namespace zembra {

class SoundManager {
public:
    static constexpr double DRIVE_START_VOLUME = 1.0;
    static constexpr double DRIVE_HOLD_VOLUME = 0.3;
    static constexpr double DRIVE_END_FADE_MS = 500;
    static constexpr double PURPLE_END_FADE_MS = 1000;

    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // True while sound is muted, by the player or by the background mute.
    bool muteStatus = false;

    // A new run: its library and random source; sound starts unmuted.
    void attach(std::shared_ptr<SoundLibrary> library, std::shared_ptr<Random> random, std::shared_ptr<Log> log);
    void detach();
    SoundLibrary* library() const { return library_.get(); }

    void muteAllMusic();
    void unMuteAllMusic();
    // The manager keeps no playbacks of its own, so this has nothing to release; effects already
    // playing go on until they end.
    void removeAllSounds() {}

    // Background mute: on deactivation mute unless the player already did, remembering that we
    // did it in the flag; on the way back (activation, resume, leaving the level) undo only our own.
    void muteForBackground(bool& pauseMuteStatus);
    void unmuteAfterBackground(bool& pauseMuteStatus);

    // One playback of a named effect at full volume.
    void play(std::string_view name);
    // The colour's engine at full volume, brought down to the hold volume over the drive.
    void playDrivingSound(std::string_view colorName, double driveSeconds);
    // The last stretch of a player's drive: hold, then fade out (slower for the purple car).
    void fadeOutDrivingSound(std::string_view colorName);
    // "success1".."success4" / "crash1".."crash4", one drawn at random, each equally likely.
    void playParkingSound();
    void playCrashSound();

    void pauseAll();
    void resumeAll();
    void stopAll();

private:
    void playRandomVariant(std::string_view prefix);

    std::shared_ptr<SoundLibrary> library_;
    std::shared_ptr<Random> random_;
    std::shared_ptr<Log> log_;
};

}  // namespace zembra
