// Named sounds and what the sound manager does with them: play an effect at a volume, fade,
// set a volume, pause / resume / stop everything, and a master mute. Operations on a name
// that was never registered are logged and ignored. Volumes are 0..1; out-of-range or
// non-finite values are clamped (non-finite becomes 0).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zembra {

// One sound's samples: mono 16-bit PCM, synthesised by the art library.
struct SoundAsset {
    std::string className;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;
};

class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;

    // Registering a name again replaces its asset.
    virtual void registerSound(const std::string& name, std::shared_ptr<const SoundAsset> asset) = 0;
    // A sound whose samples are made when the library first needs them (a library may make them
    // at once, as this default does). A maker that gives null leaves the name unregistered here.
    using SoundMaker = std::function<std::shared_ptr<const SoundAsset>()>;
    virtual void registerLazySound(const std::string& name, SoundMaker make) {
        if (!make) return;
        if (auto asset = make()) registerSound(name, std::move(asset));
    }
    // Starts a new playback of the sound; it becomes the one that fades and volumes address.
    virtual void playEffect(const std::string& name, double volume) = 0;
    // Fades the latest playback of the sound from one volume to another over ms milliseconds.
    virtual void fadeFrom(const std::string& name, double from, double to, double ms) = 0;
    // Fades the latest playback from its current volume.
    virtual void fadeTo(const std::string& name, double to, double ms) = 0;
    virtual void setVolume(const std::string& name, double volume) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;
    // Mute silences what plays and what starts later; playbacks keep running underneath.
    virtual void setMasterMute(bool on) = 0;
    virtual bool masterMute() const = 0;
};

}  // namespace zembra
