/*
 * Models playback as a list of voices in play order, advanced lazily: no timer runs, and sync()
 * moves the voices by the clock time elapsed since the last sync. Operations that change or query
 * voices therefore sync first, so past time is counted under the state that held then. Fades are
 * stored as a start position, a length and two end levels, and the current level is computed from
 * them on demand. describe() turns a voice into the snapshot that callers see.
 */
#include "platform/headless/HeadlessSoundLibrary.h"

#include <algorithm>
#include <cmath>

namespace zembra {

namespace {

// NaN and both infinities become silence, so positive infinity gives 0 rather than 1. Finite
// values are cut to the range, such as 1.5 to 1.
double clampVolume(double v) {
    if (!std::isfinite(v)) return 0;
    return std::clamp(v, 0.0, 1.0);
}

// An infinite, NaN or negative length becomes 0, which the fades treat as an immediate jump to the
// target level.
double clampDuration(double ms) {
    if (!std::isfinite(ms) || ms < 0) return 0;
    return ms;
}

}  // namespace

HeadlessSoundLibrary::HeadlessSoundLibrary(const Clock& clock, std::shared_ptr<CallRecorder> recorder,
                                           std::shared_ptr<Log> log)
    : clock_(clock), recorder_(std::move(recorder)), log_(std::move(log)), syncedMs_(clock.now()) {}

void HeadlessSoundLibrary::logLine(const std::string& line) const {
    if (log_) log_->write(line);
}

bool HeadlessSoundLibrary::knownOrLogged(const std::string& name, const char* operation) const {
    if (assets_.contains(name)) return true;
    logLine(std::string("sound: ") + operation + " of unregistered sound \"" + name + "\" ignored");
    return false;
}

// A paused voice keeps its position, which also holds its fade. A fade that outlasts the sound is
// left unfinished: one from 1 to 0 over 1000 ms, begun at 800 in a 1000 ms sound, ends at level
// 0.8.
void HeadlessSoundLibrary::advanceVoice(Voice& v, double ms) {
    if (v.ended || v.paused || ms <= 0) return;
    v.positionMs += ms;
    if (v.fading && v.positionMs >= v.fadeStartMs + v.fadeMs) {
        v.volume = v.fadeTo;
        v.fading = false;
    }
    if (v.positionMs >= v.durationMs) {
        v.positionMs = v.durationMs;
        v.ended = true;
    }
}

// During a fade the volume field still holds the starting level, so read the level through here. A
// fade from 0.2 to 1 over 400 ms, begun at position 100, gives t = 0.5 and level 0.6 at position
// 300.
double HeadlessSoundLibrary::volumeAt(const Voice& v) {
    if (!v.fading) return v.volume;
    const double t = v.fadeMs > 0 ? std::clamp((v.positionMs - v.fadeStartMs) / v.fadeMs, 0.0, 1.0) : 1.0;
    return v.fadeFrom + (v.fadeTo - v.fadeFrom) * t;
}

void HeadlessSoundLibrary::sync() const {
    const double now = clock_.now();
    const double dt = now - syncedMs_;
    // Stored even when the clock has gone back, so counting restarts from the new time: after a
    // sync at 500 and one at 300, a sync at 400 advances voices by 100 ms.
    syncedMs_ = now;
    if (dt <= 0) return;
    for (auto& v : voices_) advanceVoice(v, dt);
}

HeadlessSoundLibrary::Voice* HeadlessSoundLibrary::latestVoice(const std::string& name) {
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

// Ended playbacks are dropped except the latest of each name, which answers latest().
void HeadlessSoundLibrary::prune() {
    // Voices are appended with rising ids, so the last write for a name leaves its newest id.
    std::map<std::string, int> newest;
    for (const auto& v : voices_) newest[v.name] = v.id;
    std::erase_if(voices_, [&newest](const Voice& v) { return v.ended && newest[v.name] != v.id; });
}

void HeadlessSoundLibrary::registerSound(const std::string& name, std::shared_ptr<const SoundAsset> asset) {
    if (recorder_) recorder_->record("sound.register", name, asset ? asset->className : std::string());
    if (name.empty() || !asset) {
        logLine("sound: refused to register " + (name.empty() ? std::string("a sound without a name")
                                                               : "\"" + name + "\" without an asset"));
        return;
    }
    if (asset->sampleRate <= 0) {
        logLine("sound: refused to register \"" + name + "\": sample rate " + std::to_string(asset->sampleRate));
        return;
    }
    // Tested before the assignment below, which would make the name look known. Replacing an asset
    // leaves running voices alone, since each holds its own copy of the duration.
    if (!assets_.contains(name)) order_.push_back(name);
    assets_[name] = std::move(asset);
}

void HeadlessSoundLibrary::playEffect(const std::string& name, double volume) {
    if (recorder_) recorder_->record("sound.playEffect", name, volume);
    if (!knownOrLogged(name, "playEffect")) return;
    // Existing voices are brought up to date before the new one joins, or the next sync would also
    // charge it for time before it started.
    sync();
    const auto& asset = *assets_.at(name);
    Voice v;
    v.id = nextId_++;
    v.name = name;
    // 22050 samples at a rate of 44100 give 500 ms. The rate is above 0 because registerSound()
    // refuses others. An asset without samples gives a voice that has already ended, though the
    // play is still counted.
    v.durationMs = static_cast<double>(asset.samples.size()) * 1000.0 / asset.sampleRate;
    v.volume = clampVolume(volume);
    v.ended = v.durationMs <= 0;
    voices_.push_back(std::move(v));
    ++playCounts_[name];
    prune();
}

// Acts on the newest playback of the name only; older ones still overlapping it keep their own
// levels and fades.
void HeadlessSoundLibrary::fadeFrom(const std::string& name, double from, double to, double ms) {
    if (recorder_) recorder_->record("sound.fadeFrom", name, from, to, ms);
    if (!knownOrLogged(name, "fadeFrom")) return;
    sync();
    Voice* v = latestVoice(name);
    if (v == nullptr || v->ended) return;   // nothing playing: a fade has nothing to act on
    const double duration = clampDuration(ms);
    v->fadeFrom = clampVolume(from);
    v->fadeTo = clampVolume(to);
    if (duration <= 0) {
        v->volume = v->fadeTo;
        v->fading = false;
        return;
    }
    v->volume = v->fadeFrom;
    v->fading = true;
    v->fadeStartMs = v->positionMs;
    v->fadeMs = duration;
}

void HeadlessSoundLibrary::fadeTo(const std::string& name, double to, double ms) {
    if (recorder_) recorder_->record("sound.fadeTo", name, to, ms);
    if (!knownOrLogged(name, "fadeTo")) return;
    sync();
    Voice* v = latestVoice(name);
    if (v == nullptr || v->ended) return;
    // Taken before the fade fields are overwritten, so a new fade continues from the level reached
    // without a jump: 400 ms into a fade from 1 to 0 over 1000 ms, it starts at 0.6.
    const double current = volumeAt(*v);
    const double duration = clampDuration(ms);
    v->fadeFrom = current;
    v->fadeTo = clampVolume(to);
    if (duration <= 0) {
        v->volume = v->fadeTo;
        v->fading = false;
        return;
    }
    v->volume = current;
    v->fading = true;
    v->fadeStartMs = v->positionMs;
    v->fadeMs = duration;
}

void HeadlessSoundLibrary::setVolume(const std::string& name, double volume) {
    if (recorder_) recorder_->record("sound.setVolume", name, volume);
    if (!knownOrLogged(name, "setVolume")) return;
    sync();
    Voice* v = latestVoice(name);
    if (v == nullptr || v->ended) return;
    v->volume = clampVolume(volume);
    // Without this, the running fade would go on deciding the level and hide the new volume.
    v->fading = false;
}

void HeadlessSoundLibrary::pauseAll() {
    if (recorder_) recorder_->record("sound.pauseAll");
    // Time up to now still counts as played. Only voices present at this moment are paused; one
    // started afterwards runs.
    sync();
    for (auto& v : voices_)
        if (!v.ended) v.paused = true;
}

void HeadlessSoundLibrary::resumeAll() {
    if (recorder_) recorder_->record("sound.resumeAll");
    // Must come before the flags are cleared: voices are still paused during this sync, so the
    // time spent paused is skipped rather than added to their positions.
    sync();
    for (auto& v : voices_) v.paused = false;
}

void HeadlessSoundLibrary::stopAll() {
    if (recorder_) recorder_->record("sound.stopAll");
    sync();
    for (auto& v : voices_) {
        if (v.ended) continue;
        // Freezes the level reached before the fade flag is cleared; otherwise latest() would
        // report the level the fade began at. Stopping 250 ms into a fade from 1 to 0 over 1000 ms
        // leaves 0.75.
        v.volume = volumeAt(v);
        v.fading = false;
        v.paused = false;
        v.ended = true;
    }
    prune();
}

void HeadlessSoundLibrary::setMasterMute(bool on) {
    if (recorder_) recorder_->record("sound.setMasterMute", on);
    sync();
    muted_ = on;
}

// Does not sync, so callers do that first. The reported volume ignores the mute, which affects
// only audible.
HeadlessSoundLibrary::Playback HeadlessSoundLibrary::describe(const Voice& v) const {
    Playback p;
    p.id = v.id;
    p.name = v.name;
    p.volume = volumeAt(v);
    p.positionMs = v.positionMs;
    p.durationMs = v.durationMs;
    p.paused = v.paused;
    p.ended = v.ended;
    p.fading = v.fading;
    p.audible = !v.ended && !v.paused && !muted_ && p.volume > 0;
    return p;
}

std::optional<HeadlessSoundLibrary::Playback> HeadlessSoundLibrary::latest(const std::string& name) const {
    sync();
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->name == name) return describe(*it);
    return std::nullopt;
}

std::vector<HeadlessSoundLibrary::Playback> HeadlessSoundLibrary::running() const {
    sync();
    std::vector<Playback> out;
    for (const auto& v : voices_)
        if (!v.ended) out.push_back(describe(v));
    return out;
}

std::size_t HeadlessSoundLibrary::playCount(const std::string& name) const {
    const auto it = playCounts_.find(name);
    return it == playCounts_.end() ? 0 : it->second;
}

// Looks at every voice of the name, so an older playback can make this true even when the newest
// is silent or has ended.
bool HeadlessSoundLibrary::isAudible(const std::string& name) const {
    sync();
    return std::any_of(voices_.begin(), voices_.end(),
                       [this, &name](const Voice& v) { return v.name == name && describe(v).audible; });
}

bool HeadlessSoundLibrary::anyAudible() const {
    sync();
    return std::any_of(voices_.begin(), voices_.end(), [this](const Voice& v) { return describe(v).audible; });
}

}  // namespace zembra
