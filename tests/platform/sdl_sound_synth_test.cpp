// The synthesised effects: all seventeen exist under their class names, differ from each other,
// are heard (not silent), never reach full scale, and come out the same on every build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "art/sound/SoundSynth.h"

namespace zembra {
namespace {

// Root mean square: {3, -4} gives sqrt(25 / 2), about 3.5. An empty vector returns 0 because the
// division would otherwise be 0 / 0.
double rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SoundSynth, SeventeenDistinctAudibleUnclippedSounds) {
    const std::vector<std::string> table = SoundSynth::classNames();
    ASSERT_EQ(table.size(), 17u);
    std::vector<std::shared_ptr<const SoundAsset>> assets;
    for (const std::string& cls : table) {
        auto asset = SoundSynth::build(cls);
        ASSERT_NE(asset, nullptr) << cls;
        EXPECT_EQ(asset->className, cls);
        EXPECT_EQ(asset->sampleRate, 44100) << cls;
        const double seconds = static_cast<double>(asset->samples.size()) / asset->sampleRate;
        EXPECT_GE(seconds, 0.04) << cls;
        EXPECT_LE(seconds, 3.0) << cls;
        int peak = 0;
        // Widened to int so that -32768 has a magnitude, 32768, which then fails the full-scale
        // check below just as 32767 does.
        for (std::int16_t v : asset->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32767) << cls << " clips";
        EXPECT_GT(peak, 20000) << cls << " is not normalised";
        // Peak alone would let a lone spike through: one sample of 25000 in a second of silence
        // has an RMS of only about 119.
        EXPECT_GT(rms(asset->samples), 1000) << cls << " is nearly silent";
        // No click: the first and last samples are near zero.
        EXPECT_LT(std::abs(asset->samples.front()), 2000) << cls;
        EXPECT_LT(std::abs(asset->samples.back()), 2000) << cls;
        // The move empties asset, so it comes after the last check. One push per name keeps
        // assets[i] matched to table[i] for the messages below.
        assets.push_back(std::move(asset));
    }
    // Each unordered pair is compared once, 136 for 17 sounds. Vectors of different length count
    // as different.
    for (std::size_t i = 0; i < assets.size(); ++i)
        for (std::size_t j = i + 1; j < assets.size(); ++j)
            EXPECT_NE(assets[i]->samples, assets[j]->samples) << table[i] << " vs " << table[j];
}

TEST(SoundSynth, TheEngineHumsLastSecondsAndTheClicksAreShort) {
    struct Case { const char* cls; double minSeconds, maxSeconds; };
    // Both bounds are inclusive. At 44100 samples a second, 0.15 s is 6615 samples.
    for (const Case& c : {Case{"RedSound", 2, 3}, Case{"PurpleSound", 2, 3}, Case{"YellowSound", 2, 3},
                          Case{"ButtonTap", 0.03, 0.15}, Case{"LevelButtonClick", 0.03, 0.15},
                          Case{"Success1", 0.5, 1.5}, Case{"Crash2", 0.3, 1.2}}) {
        const auto asset = SoundSynth::build(c.cls);
        ASSERT_NE(asset, nullptr) << c.cls;
        const double seconds = static_cast<double>(asset->samples.size()) / asset->sampleRate;
        EXPECT_GE(seconds, c.minSeconds) << c.cls;
        EXPECT_LE(seconds, c.maxSeconds) << c.cls;
    }
}

TEST(SoundSynth, BuildsAreDeterministicAndUnknownClassesAreNamedInTheLog) {
    // Compares the samples, not the pointers, so two separate objects with equal content pass.
    EXPECT_EQ(SoundSynth::build("Crash3")->samples, SoundSynth::build("Crash3")->samples);
    EXPECT_EQ(SoundSynth::build("GreenSound")->samples, SoundSynth::build("GreenSound")->samples);
    std::string logged;
    // The callback appends, so the name and the list may arrive in one message or several.
    EXPECT_EQ(SoundSynth::build("HornSound", [&](const std::string& l) { logged += l; }), nullptr);
    EXPECT_NE(logged.find("HornSound"), std::string::npos);
    // ButtonTap was not asked for, so finding it shows that the log goes beyond echoing the
    // request.
    EXPECT_NE(logged.find("ButtonTap"), std::string::npos) << "the known classes are listed";
}

}  // namespace
}  // namespace zembra
