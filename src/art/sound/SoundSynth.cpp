/*
 * Computes sounds from formulas and returns them as 16-bit samples. build finds a name in the
 * builders table and runs its recipe to fill a buffer of doubles, which finish then scales to the
 * common peak. Recipes mix noise, wave tables, decaying sines and low-passes into one buffer and
 * fade its ends last. Noise seeds are fixed, so a name gives the same sound on each call. The
 * shared tables are built on first use and only read afterwards.
 */
#include "art/sound/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace zembra {

namespace {

constexpr double SR = SoundSynth::SAMPLE_RATE;
constexpr double TWO_PI = 6.283185307179586;

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * SR)); }

// xorshift32: the same noise everywhere, unlike the standard distributions.
class Noise {
public:
    // A state of 0 would stay 0 for good, since shifts and xors of zero give zero, so a zero seed
    // is replaced.
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // The state runs from 1 to 2^32 - 1, so the result lies strictly between -1 and 1; a state
        // of 2^31 gives 0.
        return static_cast<double>(s_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t s_;
};

// One period of a sine, for the wave tables below and for the slow oscillators.
const std::vector<double>& sinePeriod() {
    static const std::vector<double> period = [] {
        // The length has to equal WaveTable::SIZE, because the table's constructor takes indices
        // modulo SIZE and reads this vector without a bounds check.
        std::vector<double> v(2048);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::sin(TWO_PI * static_cast<double>(i) / 2048.0);
        return v;
    }();
    return period;
}

// One period of a waveform, read with linear interpolation. Built from the shared sine period,
// so no sin() runs per table entry.
class WaveTable {
public:
    static constexpr int SIZE = 2048;
    static constexpr int INDEX_SHIFT = 21;   // 32 - log2(SIZE)
    static constexpr std::uint32_t FRACTION_MASK = (1u << INDEX_SHIFT) - 1;
    explicit WaveTable(const std::vector<double>& harmonics) {
        const std::vector<double>& sine = sinePeriod();
        for (int i = 0; i < SIZE; ++i) {
            double v = 0;
            // Entry h is the strength of harmonic h + 1, read by stepping through the sine h + 1
            // times as fast and wrapping: i = 1500 with h = 1 reads 3000 % 2048 = 952.
            for (std::size_t h = 0; h < harmonics.size(); ++h)
                v += harmonics[h] * sine[(static_cast<std::size_t>(i) * (h + 1)) % SIZE];
            table_[static_cast<std::size_t>(i)] = v;
        }
        // Repeats the first entry past the end, so at() can read i + 1 for i = 2047 without a wrap
        // test.
        table_[SIZE] = table_[0];
    }
    // The phase is 32-bit fixed point (a full turn is 2^32), so it wraps by itself.
    double at(std::uint32_t phase) const {
        // The top 11 bits pick the entry, the low 21 say how far to lean towards the next. A
        // quarter turn, 2^30, gives entry 512 with no fraction, the crest of a sine.
        const std::uint32_t i = phase >> INDEX_SHIFT;
        const double f = static_cast<double>(phase & FRACTION_MASK) * (1.0 / (FRACTION_MASK + 1.0));
        const double a = table_[i], b = table_[i + 1];
        return a + (b - a) * f;
    }
    static std::uint32_t increment(double cycles) {
        // The argument is in turns and must not be negative, as converting a negative double to an
        // unsigned type is undefined. The mask drops whole turns: 1.25 steps the phase by a
        // quarter.
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(cycles * 4294967296.0) & 0xFFFFFFFFu);
    }

private:
    std::array<double, SIZE + 1> table_{};
};

const WaveTable& sineTable() {
    static const WaveTable table({1.0});
    return table;
}

// An exponentially decaying sine by recurrence: amp * r^n * sin(w n), one multiply-add a sample.
class Partial {
public:
    Partial(double hz, double amp, double decaySeconds) {
        const double w = TWO_PI * hz / SR;
        const double r = std::exp(-1.0 / (decaySeconds * SR));
        // The next value is k1_ times the last minus k2_ times the one before. y2_ starts at 0,
        // the value for n = 0, so the first call returns n = 1. decaySeconds must be above zero;
        // it is the time to fall to 1/e.
        k1_ = 2 * r * std::cos(w);
        k2_ = r * r;
        y1_ = amp * r * std::sin(w);
    }
    double next() {
        const double out = y1_;
        const double y = k1_ * y1_ - k2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return out;
    }

private:
    double k1_ = 0, k2_ = 0, y1_ = 0, y2_ = 0;
};

class LowPass {
public:
    explicit LowPass(double cutoffHz) : a_(1 - std::exp(-TWO_PI * cutoffHz / SR)) {}
    // Moves a fraction a_ of the way to the input and remembers the result, so one filter serves
    // one signal, in order. With a_ = 0.25, a step from 0 to 1 gives 0.25, then 0.4375.
    double next(double x) { return y_ += a_ * (x - y_); }

private:
    double a_;
    double y_ = 0;
};

// Scales to the common peak and rounds; the clamp only guards rounding at the very peak.
std::shared_ptr<const SoundAsset> finish(const char* className, const std::vector<double>& buf) {
    auto asset = std::make_shared<SoundAsset>();
    asset->className = className;
    asset->sampleRate = SoundSynth::SAMPLE_RATE;
    double peak = 0;
    for (double v : buf) peak = std::max(peak, std::abs(v));
    // A silent buffer comes out as zeros instead of dividing by 0. As the loudest sample sets the
    // scale, a recipe's amplitudes balance its layers and do not make one sound louder than
    // another.
    const double scale = peak > 0 ? SoundSynth::PEAK * 32767.0 / peak : 0;
    asset->samples.resize(buf.size());
    // Adding and taking away 1.5 * 2^52 rounds to the nearest integer, and vectorises.
    constexpr double ROUND = 6755399441055744.0;
    for (std::size_t i = 0; i < buf.size(); ++i) {
        const double v = std::clamp(buf[i] * scale, -32767.0, 32767.0);
        // 1.6 becomes 2 here, where the cast alone would cut it to 1. Fast-math compiler options
        // that regroup the two operations would undo the rounding.
        asset->samples[i] = static_cast<std::int16_t>((v + ROUND) - ROUND);
    }
    return asset;
}

// Short linear ramps at both ends so no sound starts or stops with a click.
void applyEdges(std::vector<double>& buf, double attackSeconds, double releaseSeconds) {
    const int n = static_cast<int>(buf.size());
    const int a = std::min(n, samplesFor(attackSeconds));
    const int r = std::min(n, samplesFor(releaseSeconds));
    // With a = 4 the factors are 0, 0.25, 0.5 and 0.75. A ramp of no samples skips its loop, so
    // nothing is divided by zero.
    for (int i = 0; i < a; ++i) buf[static_cast<std::size_t>(i)] *= static_cast<double>(i) / a;
    for (int i = 0; i < r; ++i) buf[static_cast<std::size_t>(n - 1 - i)] *= static_cast<double>(i) / r;
}

// ---- engine hums -----------------------------------------------------------------------------

struct EngineVoice {
    double baseHz;                  // idle pitch
    std::vector<double> harmonics;  // timbre
    double pulseRatio;              // firing pulse rate as a multiple of the pitch
    // The gain swings between 1 - pulseDepth and 1, so 0.35 dips to 0.65.
    double pulseDepth;
    double noise;                   // intake rumble
    double noiseCutoffHz;
    double rev;                     // pitch rise as the car pulls away, fraction of the base
    double seconds;
    std::uint32_t seed;
};

std::vector<double> engine(const EngineVoice& v) {
    const WaveTable wave(v.harmonics);
    const WaveTable& sine = sineTable();
    Noise noise(v.seed);
    LowPass rumble(v.noiseCutoffHz);
    std::vector<double> buf(static_cast<std::size_t>(samplesFor(v.seconds)));
    // Pitch moves slowly, so it is worked out once per block of samples.
    constexpr std::size_t BLOCK = 32;
    const double settle = std::exp(-static_cast<double>(BLOCK) / (0.35 * SR));
    double away = 1;   // exp(-t / 0.35): the pull-away still to come
    std::uint32_t phase = 0, pulsePhase = 0, wobblePhase = 0;
    const std::uint32_t wobbleStep = WaveTable::increment(0.9 * BLOCK / SR);
    const double noiseGain = v.noise * 6, halfDepth = v.pulseDepth / 2;
    double pulse = 1 - halfDepth - halfDepth * sine.at(pulsePhase);
    for (std::size_t start = 0; start < buf.size(); start += BLOCK) {
        wobblePhase += wobbleStep;
        // The pitch climbs from baseHz towards baseHz * (1 + rev), wobbling 1.2 percent either
        // way: 52 with a rev of 0.35 heads for 70.2 Hz.
        const double hz = v.baseHz * (1 + v.rev * (1 - away)) * (1 + 0.012 * sine.at(wobblePhase));
        away *= settle;
        const std::uint32_t cycles = WaveTable::increment(hz / SR);
        // The firing pulse is slow against a block too: its value at the block's end, reached linearly.
        pulsePhase += WaveTable::increment(hz * v.pulseRatio * BLOCK / SR);
        const double pulseEnd = 1 - halfDepth - halfDepth * sine.at(pulsePhase);
        const double pulseStep = (pulseEnd - pulse) / BLOCK;
        const std::size_t end = std::min(buf.size(), start + BLOCK);
        for (std::size_t i = start; i < end; ++i) {
            // Adding to a running phase, rather than computing it from the time, keeps the wave
            // unbroken when the pitch changes between blocks.
            phase += cycles;
            buf[i] = (wave.at(phase) + noiseGain * rumble.next(noise.next())) * pulse;
            pulse += pulseStep;
        }
        // Puts back the exact value, so rounding in the repeated additions does not build up over
        // the blocks.
        pulse = pulseEnd;
    }
    applyEdges(buf, 0.06, 0.35);
    return buf;
}

// ---- chimes ----------------------------------------------------------------------------------

struct Note {
    double at;    // seconds from the start
    double hz;
    double amp;
};

// Bell-like notes: a fundamental with a quicker octave and twelfth above it.
std::vector<double> chime(const std::vector<Note>& notes, double seconds, double decay) {
    std::vector<double> buf(static_cast<std::size_t>(samplesFor(seconds)));
    for (const Note& n : notes) {
        Partial parts[] = {Partial(n.hz, n.amp, decay), Partial(n.hz * 2.0, n.amp * 0.35, decay * 0.5),
                           Partial(n.hz * 3.0, n.amp * 0.12, decay * 0.3)};
        // Run until the slowest partial has died away to a ten-thousandth.
        const std::size_t begin = static_cast<std::size_t>(samplesFor(n.at));
        const std::size_t end = std::min(buf.size(), begin + static_cast<std::size_t>(samplesFor(decay * 9.3)));
        // Adding lets notes overlap. In the table's chimes the buffer ends before the notes do: a
        // decay of 0.28 would run for 2.6 seconds and gets at most 1.
        for (std::size_t i = begin; i < end; ++i) buf[i] += parts[0].next() + parts[1].next() + parts[2].next();
    }
    applyEdges(buf, 0.002, 0.05);
    return buf;
}

// ---- crashes ---------------------------------------------------------------------------------

// A noise hit whose colour comes from a low-pass and whose length from its decay.
void addNoiseHit(std::vector<double>& buf, double at, double amp, double decay, double cutoffHz, std::uint32_t seed) {
    Noise noise(seed);
    LowPass lp(cutoffHz);
    double env = amp;
    // The loop below stops once the level is under 1e-5: with amp 0.3 and decay 0.003 that is
    // after about 0.03 seconds.
    const double k = std::exp(-1.0 / (decay * SR));
    for (std::size_t i = static_cast<std::size_t>(samplesFor(at)); i < buf.size() && env > 1e-5; ++i) {
        buf[i] += env * lp.next(noise.next()) * 2.5;
        env *= k;
    }
}

// A body blow: a low sine falling in pitch.
void addThump(std::vector<double>& buf, double at, double amp, double fromHz, double toHz, double decay) {
    const WaveTable& sine = sineTable();
    std::uint32_t phase = 0;
    double env = amp, drop = 1;
    // Two separate fades: env sets the length of the blow, drop how fast the pitch falls. From 110
    // to 38 Hz, the pitch after 0.06 seconds is 38 + 72 * 0.368, about 64.5.
    const double k = std::exp(-1.0 / (decay * SR)), dropK = std::exp(-1.0 / (0.06 * SR));
    for (std::size_t i = static_cast<std::size_t>(samplesFor(at)); i < buf.size() && env > 1e-5; ++i) {
        phase += WaveTable::increment((toHz + (fromHz - toHz) * drop) / SR);
        buf[i] += env * sine.at(phase);
        env *= k;
        drop *= dropK;
    }
}

void addRing(std::vector<double>& buf, double at, const std::vector<Note>& partials, double decay) {
    // A partial's own time counts from `at`, not from the start of the sound: 0.18 with at = 0.06
    // begins at 0.24 seconds.
    for (const Note& n : partials) {
        Partial p(n.hz, n.amp, decay);
        for (std::size_t i = static_cast<std::size_t>(samplesFor(at + n.at)); i < buf.size(); ++i) buf[i] += p.next();
    }
}

std::vector<double> crash1() {   // a heavy bang
    std::vector<double> buf(static_cast<std::size_t>(samplesFor(0.7)));
    addNoiseHit(buf, 0, 1.0, 0.12, 2500, 11);
    addThump(buf, 0, 1.2, 110, 38, 0.22);
    // Has to follow the layers, since it fades what the buffer holds at that moment.
    applyEdges(buf, 0.001, 0.05);
    return buf;
}

std::vector<double> crash2() {   // a metal clank
    std::vector<double> buf(static_cast<std::size_t>(samplesFor(0.8)));
    addNoiseHit(buf, 0, 0.7, 0.05, 6000, 22);
    // The pitches are not whole multiples of 420 Hz, which makes this ring like struck metal and
    // not like a note.
    addRing(buf, 0, {{0, 420, 0.5}, {0, 1130, 0.35}, {0, 1790, 0.3}, {0.004, 2650, 0.2}, {0.008, 3710, 0.12}}, 0.22);
    addThump(buf, 0, 0.5, 160, 70, 0.08);
    applyEdges(buf, 0.001, 0.05);
    return buf;
}

std::vector<double> crash3() {   // a crunch of several quick impacts
    std::vector<double> buf(static_cast<std::size_t>(samplesFor(0.65)));
    const double hits[][2] = {{0, 1.0}, {0.045, 0.6}, {0.11, 0.75}, {0.19, 0.4}, {0.27, 0.25}};
    std::uint32_t seed = 33;
    // The seed moves on from 33 to 37, so the five impacts differ in their noise and not just in
    // level.
    for (const auto& h : hits) addNoiseHit(buf, h[0], h[1], 0.035, 3500, seed++);
    addThump(buf, 0, 0.7, 90, 45, 0.12);
    applyEdges(buf, 0.001, 0.05);
    return buf;
}

std::vector<double> crash4() {   // a thud with glass tinkling after it
    std::vector<double> buf(static_cast<std::size_t>(samplesFor(0.9)));
    addThump(buf, 0, 1.2, 80, 34, 0.18);
    addNoiseHit(buf, 0, 0.5, 0.08, 1200, 44);
    addRing(buf, 0.06, {{0, 3150, 0.18}, {0.03, 4420, 0.14}, {0.07, 3730, 0.12}, {0.12, 5070, 0.1}, {0.18, 4110, 0.08}},
            0.09);
    addNoiseHit(buf, 0.06, 0.25, 0.05, 9000, 45);
    applyEdges(buf, 0.001, 0.05);
    return buf;
}

// ---- clicks ----------------------------------------------------------------------------------

std::vector<double> tickTock() {
    std::vector<double> buf(static_cast<std::size_t>(samplesFor(1.0)));
    addRing(buf, 0, {{0, 2400, 0.8}, {0, 3900, 0.3}}, 0.018);
    addNoiseHit(buf, 0, 0.3, 0.003, 8000, 55);
    // The second beat is lower and rings a little longer. With 1.0 seconds in all, playing the
    // sound end to end keeps the beats half a second apart.
    addRing(buf, 0.5, {{0, 1350, 0.8}, {0, 2100, 0.3}}, 0.028);
    addNoiseHit(buf, 0.5, 0.3, 0.003, 5000, 56);
    applyEdges(buf, 0.0005, 0.02);
    return buf;
}

std::vector<double> levelButtonClick() {
    std::vector<double> buf(static_cast<std::size_t>(samplesFor(0.09)));
    addRing(buf, 0, {{0, 1800, 0.7}, {0.006, 900, 0.5}}, 0.018);
    addNoiseHit(buf, 0, 0.35, 0.004, 7000, 66);
    // A much longer attack would swallow the noise hit, which fades with a time constant of 4
    // milliseconds.
    applyEdges(buf, 0.0005, 0.01);
    return buf;
}

std::vector<double> buttonTap() {
    std::vector<double> buf(static_cast<std::size_t>(samplesFor(0.06)));
    addRing(buf, 0, {{0, 700, 0.8}, {0, 1400, 0.15}}, 0.016);
    addNoiseHit(buf, 0, 0.2, 0.002, 3000, 77);
    applyEdges(buf, 0.001, 0.01);
    return buf;
}

using Builder = std::function<std::vector<double>()>;

// Maps a name to its recipe; nothing is synthesised until build calls one. The engine lines fill
// EngineVoice by position, so reordering its fields would change the sounds.
const std::map<std::string, Builder>& builders() {
    static const std::map<std::string, Builder> table = {
        {"RedSound", [] { return engine({52, {1, .6, .45, .3, .2, .12, .08, .05}, 0.5, 0.35, 0.08, 500, 0.35, 2.4, 1}); }},
        {"BlueSound", [] { return engine({62, {1, .3, .15, .08, .04}, 0.5, 0.2, 0.04, 400, 0.25, 2.3, 2}); }},
        {"OrangeSound", [] { return engine({74, {1, 0, .5, 0, .3, 0, .18, 0, .1}, 1.0, 0.3, 0.06, 700, 0.3, 2.3, 3}); }},
        {"GreenSound",
         [] { return engine({44, {1, .8, .5, .4, .3, .25, .2, .15, .1, .08}, 0.25, 0.45, 0.12, 350, 0.2, 2.5, 4}); }},
        {"PurpleSound", [] { return engine({38, {1, .5, .35, .2, .1}, 0.5, 0.25, 0.05, 300, 0.4, 2.8, 5}); }},
        {"YellowSound", [] { return engine({96, {1, .7, .2, .5, .1, .3}, 1.0, 0.4, 0.07, 900, 0.5, 2.2, 6}); }},
        {"Success1", [] { return chime({{0, 1046.5, 1}, {0.09, 1318.5, 0.9}, {0.18, 1568.0, 0.85}}, 1.0, 0.28); }},
        {"Success2", [] { return chime({{0, 784.0, 1}, {0.12, 1046.5, 1}}, 0.9, 0.3); }},
        {"Success3",
         [] { return chime({{0, 659.3, 0.8}, {0.07, 784.0, 0.8}, {0.14, 1046.5, 0.9}, {0.21, 1318.5, 1}}, 1.0, 0.25); }},
        {"Success4",
         [] { return chime({{0, 880.0, 0.8}, {0, 1108.7, 0.6}, {0.15, 1318.5, 0.9}, {0.15, 1760.0, 0.6}}, 1.0, 0.3); }},
        {"Crash1", crash1},
        {"Crash2", crash2},
        {"Crash3", crash3},
        {"Crash4", crash4},
        {"TickTock", tickTock},
        {"LevelButtonClick", levelButtonClick},
        {"ButtonTap", buttonTap},
    };
    return table;
}

}  // namespace

std::vector<std::string> SoundSynth::classNames() {
    std::vector<std::string> names;
    // The map is sorted by key, so names come out in that order and not as the table lists them.
    for (const auto& entry : builders()) names.push_back(entry.first);
    return names;
}

// Nothing is cached: each call synthesises afresh, so hold on to the result. An unknown name is
// logged with the known ones and gives null, which the caller must check for.
std::shared_ptr<const SoundAsset> SoundSynth::build(const std::string& className, const LogSink& log) {
    const auto& all = builders();
    const auto it = all.find(className);
    if (it == all.end()) {
        std::string known;
        for (const std::string& name : classNames()) known += (known.empty() ? "" : ", ") + name;
        logTo(log, "SoundSynth: no sound asset class '" + className + "' (known: " + known + ")");
        return nullptr;
    }
    return finish(it->first.c_str(), it->second());
}

}  // namespace zembra
