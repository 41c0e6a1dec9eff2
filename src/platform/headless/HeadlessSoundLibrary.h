// The sound library without a sound card: it keeps a model of what would be heard so tests can
// ask about it. Each play starts a playback that runs for its asset's length on the game Clock;
// fades move its volume linearly in playback time; pause halts playbacks where they are (and
// their fades with them); stop ends them; mute silences everything, including playbacks started
// while muted, which go on running and are heard again once unmuted. Volumes and durations from
// callers are clamped into range, so a bad value never poisons the model.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Log.h"
#include "runtime/services/SoundLibrary.h"
#include "runtime/time/Clock.h"

namespace zembra {

class HeadlessSoundLibrary : public SoundLibrary {
public:
    // One playback as it stands at the clock's current time.
    struct Playback {
        int id = 0;                // increasing with every play
        std::string name;
        double volume = 0;         // 0..1, before the master mute
        double positionMs = 0;     // time played so far
        double durationMs = 0;     // the asset's length
        bool paused = false;
        bool ended = false;        // ran to its end or was stopped
        bool fading = false;
        bool audible = false;      // running, not paused, volume above 0 and not muted
    };

    HeadlessSoundLibrary(const Clock& clock, std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log);

    void registerSound(const std::string& name, std::shared_ptr<const SoundAsset> asset) override;
    void playEffect(const std::string& name, double volume) override;
    void fadeFrom(const std::string& name, double from, double to, double ms) override;
    void fadeTo(const std::string& name, double to, double ms) override;
    void setVolume(const std::string& name, double volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void setMasterMute(bool on) override;
    bool masterMute() const override { return muted_; }

    bool isRegistered(const std::string& name) const { return assets_.contains(name); }
    // In registration order; a name registered again keeps its first place.
    const std::vector<std::string>& registeredNames() const { return order_; }
    // The most recent playback of the sound, ended or not; none if it was never played.
    std::optional<Playback> latest(const std::string& name) const;
    // Playbacks that have not ended, oldest first.
    std::vector<Playback> running() const;
    // How many times the sound was played (the calls, heard or not).
    std::size_t playCount(const std::string& name) const;
    // Some playback of the sound is heard now.
    bool isAudible(const std::string& name) const;
    // Anything at all is heard now.
    bool anyAudible() const;

private:
    struct Voice {
        int id = 0;
        std::string name;
        double durationMs = 0;
        double positionMs = 0;
        double volume = 1;
        bool paused = false;
        bool ended = false;
        bool fading = false;
        double fadeFrom = 0;
        double fadeTo = 0;
        double fadeStartMs = 0;   // playback position where the fade began
        double fadeMs = 0;
    };

    // Brings every playback up to the clock's time.
    void sync() const;
    static void advanceVoice(Voice& v, double ms);
    static double volumeAt(const Voice& v);
    Voice* latestVoice(const std::string& name);
    bool knownOrLogged(const std::string& name, const char* operation) const;
    void prune();
    Playback describe(const Voice& v) const;
    void logLine(const std::string& line) const;

    const Clock& clock_;
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    std::map<std::string, std::shared_ptr<const SoundAsset>> assets_;
    std::vector<std::string> order_;
    std::map<std::string, std::size_t> playCounts_;
    mutable std::vector<Voice> voices_;
    mutable double syncedMs_;
    int nextId_ = 1;
    bool muted_ = false;
};

}  // namespace zembra
