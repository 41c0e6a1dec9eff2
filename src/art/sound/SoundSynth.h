// Builds the game's seventeen sound effects from code, so no audio files ship with it: six engine
// hums (one per car colour), four parking chimes, four crashes, a tick-tock and two button
// sounds. Every asset is 44.1 kHz mono 16-bit, deterministic (the same samples on every run and
// machine: no library random numbers, no clock) and normalised below full scale so it never
// clips. Each takes well under a millisecond to build, so the game builds one on its first play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/services/SoundLibrary.h"
#include "runtime/time/LogSink.h"

namespace zembra {

class SoundSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;
    // Peak of every asset, as a fraction of full scale.
    static constexpr double PEAK = 0.85;

    // The asset classes it can build ("RedSound", ...), in name order; which name the game
    // plays each by is the game's sound table.
    static std::vector<std::string> classNames();

    // Builds the asset of a class ("RedSound", "Crash3", ...). An unknown class is logged with
    // the list of known ones and gives null.
    static std::shared_ptr<const SoundAsset> build(const std::string& className, const LogSink& log = {});
};

}  // namespace zembra
