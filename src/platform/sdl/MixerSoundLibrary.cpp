/*
 * Plays registered sounds through SDL_mixer while keeping its own record of each channel's
 * playback, so that without an audio device the same calls still run against the clock. A sound is
 * converted to the device's rate and channels when loaded; playEffect() puts it on a channel and
 * notes channel and serial in latest_, and later fades and volume changes reach it by name through
 * that note. Fades are computed here, not by the mixer, so update() must be called regularly for
 * them to be heard. Pausing shifts the stored times, and the mute acts only on the volume handed
 * to the mixer.
 */
#include "platform/sdl/MixerSoundLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/QuietSoundErrors.h"

namespace zembra {

namespace {

// SDL_mixer has one device per process; a second library stays silent.
bool deviceTaken = false;

// Infinity and NaN both become silence; an infinite volume is not taken as full.
double clampVolume(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
double clampDuration(double ms) { return std::isfinite(ms) && ms > 0 ? ms : 0.0; }

}  // namespace

// Each early return leaves deviceOpen_ false, and the rest of the class then skips the mixer and
// goes by the clock.
MixerSoundLibrary::MixerSoundLibrary(const Clock& clock, LogSink log) : clock_(clock), log_(std::move(log)) {
    if (deviceTaken) {
        logTo(log_, "sound: the audio device is in use by another sound library; this one is silent");
        return;
    }
    quietSoundSystemErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logTo(log_, std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
        return;
    }
    // Kept apart from deviceOpen_ so the destructor shuts the audio subsystem down even when no
    // device could be opened.
    audioStarted_ = true;
    if (Mix_OpenAudio(FREQUENCY, FORMAT, OUTPUT_CHANNELS, CHUNK_SIZE) != 0) {
        logTo(log_, std::string("sound: no audio device (") + Mix_GetError() + "); playing silently");
        return;
    }
    Uint16 format = 0;
    // The rate and channel count may differ from those asked for, since load() converts to them,
    // but it writes 16-bit samples, so the format must match.
    if (Mix_QuerySpec(&deviceFrequency_, &format, &deviceChannels_) == 0 || format != FORMAT ||
        deviceFrequency_ <= 0 || deviceChannels_ <= 0) {
        logTo(log_, "sound: the audio device opened in an unexpected format; playing silently");
        Mix_CloseAudio();
        // load() still divides by the rate and sizes its buffer by the channels, so the values
        // queried are replaced by usable ones.
        deviceFrequency_ = FREQUENCY;
        deviceChannels_ = OUTPUT_CHANNELS;
        return;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    deviceOpen_ = true;
    deviceTaken = true;
}

MixerSoundLibrary::~MixerSoundLibrary() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
        // Chunks are freed while the mixer is still open, and before the map destroys the samples
        // they point to.
        for (auto& [name, sound] : sounds_) releaseChunk(sound);
        Mix_CloseAudio();
        deviceTaken = false;
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundLibrary::releaseChunk(Sound& sound) {
    // Freeing a chunk halts the channels playing it; the samples stay ours (quick-loaded).
    if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
    sound.chunk = nullptr;
}

bool MixerSoundLibrary::knownOrLogged(const std::string& name, const char* operation) const {
    if (sounds_.contains(name)) return true;
    logTo(log_, std::string("sound: ") + operation + " of unregistered sound \"" + name + "\" ignored");
    return false;
}

void MixerSoundLibrary::registerSound(const std::string& name, std::shared_ptr<const SoundAsset> asset) {
    if (name.empty() || !asset) {
        logTo(log_, "sound: refused to register " +
                        (name.empty() ? std::string("a sound without a name") : "\"" + name + "\" without an asset"));
        return;
    }
    if (asset->sampleRate <= 0) {
        logTo(log_, "sound: refused to register \"" + name + "\": sample rate " + std::to_string(asset->sampleRate));
        return;
    }
    Sound& sound = sounds_[name];
    // The old chunk reads straight from sound.pcm, so it has to go before the assignment below
    // discards those samples.
    releaseChunk(sound);
    sound = Sound{};
    load(name, sound, *asset);
}

void MixerSoundLibrary::registerLazySound(const std::string& name, SoundMaker make) {
    if (name.empty() || !make) {
        logTo(log_, "sound: refused to register " +
                        (name.empty() ? std::string("a sound without a name") : "\"" + name + "\" without a maker"));
        return;
    }
    Sound& sound = sounds_[name];
    releaseChunk(sound);
    sound = Sound{};
    // Nothing is made or loaded yet; ready() runs the maker at the first play.
    sound.make = std::move(make);
}

// Turns true once the maker has been run, whatever it returned, because ready() clears it first.
bool MixerSoundLibrary::isMade(const std::string& name) const {
    const auto it = sounds_.find(name);
    return it != sounds_.end() && !it->second.make;
}

bool MixerSoundLibrary::ready(const std::string& name, Sound& sound) {
    if (sound.make) {
        // The maker is taken out before it runs, so it runs once only: if it yields nothing
        // usable, the duration stays 0 and the sound is silent until registered again.
        const SoundMaker make = std::move(sound.make);
        sound.make = nullptr;
        const std::shared_ptr<const SoundAsset> asset = make();
        if (!asset || asset->sampleRate <= 0) {
            if (asset) logTo(log_, "sound: \"" + name + "\" made with sample rate " + std::to_string(asset->sampleRate) + "; it stays silent");
            return false;
        }
        load(name, sound, *asset);
    }
    // A sound without samples has duration 0 and is never started; with a device open, a chunk is
    // needed too.
    return sound.durationMs > 0 && (!deviceOpen_ || sound.chunk != nullptr);
}

void MixerSoundLibrary::load(const std::string& name, Sound& sound, const SoundAsset& asset) {
    // Uses the asset's own rate, so resampling does not alter the length: 22050 samples at 44100
    // per second last 500 ms.
    sound.durationMs = static_cast<double>(asset.samples.size()) * 1000.0 / asset.sampleRate;
    const std::size_t in = asset.samples.size();
    const auto channels = static_cast<std::size_t>(deviceChannels_);
    if (asset.sampleRate == deviceFrequency_) {
        // Already at the device's rate: each sample only goes to every channel.
        sound.pcm.resize(in * channels);
        for (std::size_t i = 0; i < in; ++i)
            for (std::size_t c = 0; c < channels; ++c) sound.pcm[i * channels + c] = asset.samples[i];
    } else {
        // Mono samples at the asset's rate become the device's rate (linear resampling) and channels.
        const double ratio = static_cast<double>(asset.sampleRate) / deviceFrequency_;
        // 100 samples at 22050 for a 44100 device have a ratio of 0.5 and become 200.
        const auto out = in == 0 ? std::size_t{0} : static_cast<std::size_t>(std::llround(static_cast<double>(in) / ratio));
        sound.pcm.assign(out * channels, 0);
        for (std::size_t i = 0; i < out; ++i) {
            // Place of this output sample in the source. With a ratio of 0.5, sample 3 falls at
            // 1.5, halfway between source samples 1 and 2.
            const double pos = static_cast<double>(i) * ratio;
            const auto k = static_cast<std::size_t>(pos);
            const double f = pos - static_cast<double>(k);
            // Past the last sample the last one is repeated: of 100 samples, position 99.5 would
            // need number 100 and takes 99 again.
            const double a = asset.samples[std::min(k, in - 1)], b = asset.samples[std::min(k + 1, in - 1)];
            const auto s = static_cast<std::int16_t>(std::lround(a + (b - a) * f));
            for (std::size_t c = 0; c < channels; ++c) sound.pcm[i * channels + c] = s;
        }
    }
    if (deviceOpen_ && !sound.pcm.empty()) {
        // The mixer plays from this buffer without copying it, so pcm must not be resized or
        // replaced while the chunk exists. The length is in bytes.
        sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.pcm.data()),
                                        static_cast<Uint32>(sound.pcm.size() * sizeof(std::int16_t)));
        if (sound.chunk == nullptr)
            logTo(log_, "sound: cannot load \"" + name + "\" into the mixer: " + Mix_GetError());
    }
}

// Serial 0 marks a channel with no playback. A paused one counts as playing in both modes:
// Mix_Playing ignores pauses, and the clock branch checks paused first because endMs is not moved
// on until resumeAll().
bool MixerSoundLibrary::channelPlaying(int channel) const {
    const Voice& v = voices_[static_cast<std::size_t>(channel)];
    if (v.serial == 0) return false;
    if (deviceOpen_) return Mix_Playing(channel) != 0;
    return v.paused || clock_.now() < v.endMs;
}

MixerSoundLibrary::Voice* MixerSoundLibrary::latestVoice(const std::string& name) {
    const auto it = latest_.find(name);
    if (it == latest_.end()) return nullptr;
    // Channels are reused, so the serial tells whether this one still holds the playback noted
    // under the name.
    const auto [channel, serial] = it->second;
    Voice& v = voices_[static_cast<std::size_t>(channel)];
    if (v.serial != serial || !channelPlaying(channel)) return nullptr;   // ended, or the channel moved on
    return &v;
}

// A fade from 1 to 0 over 1000 ms gives 0.75 after 250 ms. While paused, the time stays at the
// moment of the pause, which holds the fade where it was.
double MixerSoundLibrary::volumeAt(const Voice& v, double nowMs) const {
    if (!v.fading) return v.volume;
    const double at = v.paused ? v.pausedAtMs : nowMs;
    const double t = v.fadeMs > 0 ? std::clamp((at - v.fadeStartMs) / v.fadeMs, 0.0, 1.0) : 1.0;
    return v.fadeFrom + (v.fadeTo - v.fadeFrom) * t;
}

void MixerSoundLibrary::apply(int channel) {
    if (!deviceOpen_) return;
    const Voice& v = voices_[static_cast<std::size_t>(channel)];
    // Muting leaves the voice's own volume alone, so unmuting brings it back at the level its fade
    // has reached by then. A volume of 0.5 is sent as 64 of the mixer's 128.
    const double volume = muted_ ? 0.0 : volumeAt(v, clock_.now());
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

// A channel with nothing on it, or else the one whose playback started longest ago, cut off.
int MixerSoundLibrary::freeChannel() {
    int oldest = 0;
    for (int c = 0; c < MIXER_CHANNELS; ++c) {
        if (!channelPlaying(c)) return c;
        // Serials grow with each play, so the smallest belongs to the oldest playback. Paused
        // playbacks count as busy and can be cut off as well.
        if (voices_[static_cast<std::size_t>(c)].serial < voices_[static_cast<std::size_t>(oldest)].serial) oldest = c;
    }
    if (deviceOpen_) Mix_HaltChannel(oldest);
    Voice& v = voices_[static_cast<std::size_t>(oldest)];
    v.paused = false;
    v.endMs = clock_.now();
    return oldest;
}

void MixerSoundLibrary::playEffect(const std::string& name, double volume) {
    if (!knownOrLogged(name, "playEffect")) return;
    Sound& sound = sounds_.at(name);
    if (!ready(name, sound)) return;
    const int channel = freeChannel();
    Voice& v = voices_[static_cast<std::size_t>(channel)];
    // Starts from a fresh Voice so no fade or pause of the channel's last playback carries over.
    v = Voice{};
    v.name = name;
    v.serial = nextSerial_++;
    v.volume = clampVolume(volume);
    v.endMs = clock_.now() + sound.durationMs;
    latest_[name] = {channel, v.serial};
    // The volume is set before the start, so a muted effect never sounds for a moment.
    apply(channel);
    if (deviceOpen_ && Mix_PlayChannel(channel, sound.chunk, 0) < 0) {
        logTo(log_, "sound: cannot play \"" + name + "\": " + Mix_GetError());
        // Undoes the record: the channel counts as empty again, and the name has no latest
        // playback.
        v.serial = 0;
        latest_.erase(name);
    }
}

void MixerSoundLibrary::fadeFrom(const std::string& name, double from, double to, double ms) {
    if (!knownOrLogged(name, "fadeFrom")) return;
    Voice* v = latestVoice(name);
    if (v == nullptr) return;   // nothing playing: a fade has nothing to act on
    const double duration = clampDuration(ms);
    v->fadeFrom = clampVolume(from);
    v->fadeTo = clampVolume(to);
    // Without a usable duration the volume jumps straight to the target.
    v->fading = duration > 0;
    v->volume = v->fading ? v->fadeFrom : v->fadeTo;
    // A fade set during a pause starts at the moment of the pause; resumeAll() then shifts it
    // along with everything else, so none of it is lost.
    v->fadeStartMs = v->paused ? v->pausedAtMs : clock_.now();
    v->fadeMs = duration;
    // The voice's index in voices_ is its mixer channel number.
    apply(static_cast<int>(v - voices_.data()));
}

void MixerSoundLibrary::fadeTo(const std::string& name, double to, double ms) {
    if (!knownOrLogged(name, "fadeTo")) return;
    Voice* v = latestVoice(name);
    if (v == nullptr) return;
    // Read before the fade fields are overwritten, so a new fade goes on from the level now heard:
    // halfway from 1 to 0, it starts at 0.5.
    const double current = volumeAt(*v, clock_.now());
    const double duration = clampDuration(ms);
    v->fadeFrom = current;
    v->fadeTo = clampVolume(to);
    v->fading = duration > 0;
    v->volume = v->fading ? current : v->fadeTo;
    v->fadeStartMs = v->paused ? v->pausedAtMs : clock_.now();
    v->fadeMs = duration;
    apply(static_cast<int>(v - voices_.data()));
}

void MixerSoundLibrary::setVolume(const std::string& name, double volume) {
    if (!knownOrLogged(name, "setVolume")) return;
    Voice* v = latestVoice(name);
    if (v == nullptr) return;
    v->volume = clampVolume(volume);
    // A running fade would otherwise override the new volume, since volumeAt() looks at it first.
    v->fading = false;
    apply(static_cast<int>(v - voices_.data()));
}

void MixerSoundLibrary::pauseAll() {
    const double now = clock_.now();
    for (int c = 0; c < MIXER_CHANNELS; ++c) {
        Voice& v = voices_[static_cast<std::size_t>(c)];
        // A voice already paused keeps its first pausedAtMs, so a second pauseAll() does not
        // shorten the time held.
        if (v.paused || !channelPlaying(c)) continue;
        v.paused = true;
        v.pausedAtMs = now;
    }
    if (deviceOpen_) Mix_Pause(-1);
}

void MixerSoundLibrary::resumeAll() {
    const double now = clock_.now();
    for (Voice& v : voices_) {
        if (!v.paused) continue;
        // The time spent paused does not count towards fades or the playback's end.
        const double held = now - v.pausedAtMs;
        // A fade begun at 1000, paused at 1200 and resumed at 1700 is moved to 1500, so it still
        // has 200 ms behind it.
        v.fadeStartMs += held;
        v.endMs += held;
        v.paused = false;
    }
    if (deviceOpen_) Mix_Resume(-1);
}

void MixerSoundLibrary::stopAll() {
    if (deviceOpen_) Mix_HaltChannel(-1);
    const double now = clock_.now();
    for (Voice& v : voices_) {
        v.paused = false;
        v.fading = false;
        // A playback that had already ended keeps its earlier end.
        v.endMs = std::min(v.endMs, now);
    }
}

void MixerSoundLibrary::setMasterMute(bool on) {
    muted_ = on;
    // Every channel is set at once, so playbacks without a fade, which update() passes over,
    // change too.
    for (int c = 0; c < MIXER_CHANNELS; ++c) apply(c);
}

void MixerSoundLibrary::update() {
    const double now = clock_.now();
    for (int c = 0; c < MIXER_CHANNELS; ++c) {
        Voice& v = voices_[static_cast<std::size_t>(c)];
        if (v.serial == 0 || !v.fading) continue;
        // The playback ended before its fade did; the flag is cleared so the voice is not visited
        // again.
        if (!channelPlaying(c)) {
            v.fading = false;
            continue;
        }
        if (v.paused) continue;
        if (now - v.fadeStartMs >= v.fadeMs) {
            // The target has to be stored before the flag is cleared, because volumeAt() returns
            // the plain volume from then on; apply() below sends it once more.
            v.volume = v.fadeTo;
            v.fading = false;
        }
        apply(c);
    }
}

bool MixerSoundLibrary::anyFading() const {
    for (int c = 0; c < MIXER_CHANNELS; ++c) {
        const Voice& v = voices_[static_cast<std::size_t>(c)];
        // Paused fades do not count, as they stand still until resumed.
        if (v.serial != 0 && v.fading && !v.paused && channelPlaying(c)) return true;
    }
    return false;
}

bool MixerSoundLibrary::anyPlaying() const {
    for (int c = 0; c < MIXER_CHANNELS; ++c) {
        const Voice& v = voices_[static_cast<std::size_t>(c)];
        // Unlike playingCount(), this leaves paused playbacks out.
        if (v.serial != 0 && !v.paused && channelPlaying(c)) return true;
    }
    return false;
}

std::optional<MixerSoundLibrary::Playback> MixerSoundLibrary::latest(const std::string& name) const {
    const auto it = latest_.find(name);
    if (it == latest_.end()) return std::nullopt;
    const auto [channel, serial] = it->second;
    const Voice& v = voices_[static_cast<std::size_t>(channel)];
    Playback p;
    p.channel = channel;
    p.serial = serial;
    // Only channel and serial are filled in here; the other fields keep their defaults, since the
    // voice's state belongs to another playback.
    if (v.serial != serial) return p;   // the channel has since played something else
    p.volume = volumeAt(v, clock_.now());
    p.playing = channelPlaying(channel);
    p.paused = v.paused && p.playing;
    p.fading = v.fading && p.playing;
    // A volume of -1 asks the mixer for its present value without changing it; with no device, the
    // value apply() would have sent is worked out instead.
    p.mixerVolume = deviceOpen_ ? Mix_Volume(channel, -1)
                                : static_cast<int>(std::lround((muted_ ? 0.0 : p.volume) * MIX_MAX_VOLUME));
    return p;
}

int MixerSoundLibrary::playingCount() const {
    int n = 0;
    for (int c = 0; c < MIXER_CHANNELS; ++c) n += channelPlaying(c) ? 1 : 0;
    return n;
}

}  // namespace zembra
