// The sound library on SDL_mixer. Every play starts a new playback on a free mixer channel, so
// quick repeats overlap; the latest playback of each name is remembered as (channel, serial), the
// serial telling a channel reused by a later sound from the one the name started. Fades and
// volumes act on that latest playback. SDL_mixer can only fade out to silence, so ramps between
// any two volumes are done here, applied with Mix_Volume by update(), which the loop calls every
// frame. Paused playbacks hold their fades; master mute sets every channel to 0 while keeping the
// intended volumes, so effects started during the mute are silent and everything comes back at
// its own volume afterwards.
//
// The device is opened as the bare reference program opens it (44.1 kHz, signed 16-bit, stereo,
// 1024-frame buffer). Without an audio device the library logs once and goes on silently,
// tracking playbacks by their length on the clock, so the game behaves the same.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/services/SoundLibrary.h"
#include "runtime/time/Clock.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class MixerSoundLibrary : public SoundLibrary {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr Uint16 FORMAT = AUDIO_S16SYS;
    static constexpr int OUTPUT_CHANNELS = 2;
    static constexpr int CHUNK_SIZE = 1024;
    static constexpr int MIXER_CHANNELS = 32;

    // What the latest playback of a name is doing, for tests and diagnostics.
    struct Playback {
        int channel = -1;
        std::uint64_t serial = 0;
        double volume = 0;      // the intended volume, 0..1, before the mute
        int mixerVolume = 0;    // what the channel is set to, 0..MIX_MAX_VOLUME
        bool playing = false;
        bool paused = false;
        bool fading = false;
    };

    // The clock times the fades; it must outlive the library.
    explicit MixerSoundLibrary(const Clock& clock, LogSink log = {});
    ~MixerSoundLibrary() override;
    MixerSoundLibrary(const MixerSoundLibrary&) = delete;
    MixerSoundLibrary& operator=(const MixerSoundLibrary&) = delete;

    void registerSound(const std::string& name, std::shared_ptr<const SoundAsset> asset) override;
    // Kept as its maker until the first play, which makes it there and then (well under a
    // millisecond for any of the game's sounds, resampling included).
    void registerLazySound(const std::string& name, SoundMaker make) override;
    void playEffect(const std::string& name, double volume) override;
    void fadeFrom(const std::string& name, double from, double to, double ms) override;
    void fadeTo(const std::string& name, double to, double ms) override;
    void setVolume(const std::string& name, double volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void setMasterMute(bool on) override;
    bool masterMute() const override { return muted_; }

    // Moves the fades to the clock's time and notices playbacks that ended. Once a frame.
    void update();
    // Whether a fade is under way, which needs update() at every frame.
    bool anyFading() const;
    // Whether any playback is sounding now (paused ones are not).
    bool anyPlaying() const;

    bool deviceOpen() const { return deviceOpen_; }
    bool isRegistered(const std::string& name) const { return sounds_.contains(name); }
    // Whether the sound's samples have been made (a lazy one: played once).
    bool isMade(const std::string& name) const;
    std::optional<Playback> latest(const std::string& name) const;
    // Playbacks running now (paused ones included).
    int playingCount() const;

private:
    struct Sound {
        SoundMaker make;                 // set until a lazy sound is made
        std::vector<std::int16_t> pcm;   // in the device's rate and channel count
        Mix_Chunk* chunk = nullptr;
        double durationMs = 0;
    };
    struct Voice {
        std::string name;
        std::uint64_t serial = 0;   // 0: nothing started here
        double volume = 0;
        bool paused = false;
        bool fading = false;
        double fadeFrom = 0;
        double fadeTo = 0;
        double fadeStartMs = 0;
        double fadeMs = 0;
        double pausedAtMs = 0;
        double endMs = 0;           // silent mode: when the playback runs out
    };

    bool knownOrLogged(const std::string& name, const char* operation) const;
    // The voice the name's latest playback still occupies, or null.
    Voice* latestVoice(const std::string& name);
    bool channelPlaying(int channel) const;
    double volumeAt(const Voice& v, double nowMs) const;
    void apply(int channel);
    int freeChannel();
    void releaseChunk(Sound& sound);
    void load(const std::string& name, Sound& sound, const SoundAsset& asset);
    // Makes a lazy sound's samples now; false when there is nothing to play.
    bool ready(const std::string& name, Sound& sound);

    const Clock& clock_;
    LogSink log_;
    bool deviceOpen_ = false;
    bool audioStarted_ = false;
    int deviceFrequency_ = FREQUENCY;
    int deviceChannels_ = OUTPUT_CHANNELS;
    std::map<std::string, Sound> sounds_;
    std::array<Voice, MIXER_CHANNELS> voices_{};
    std::map<std::string, std::pair<int, std::uint64_t>> latest_;
    std::uint64_t nextSerial_ = 1;
    int nextSilentChannel_ = 0;
    bool muted_ = false;
};

}  // namespace zembra
