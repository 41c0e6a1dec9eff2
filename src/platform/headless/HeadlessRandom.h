// A seeded random source that gives the same numbers for the same seed on every platform and
// standard library: the engine is std::mt19937, whose output the C++ standard fixes, and the
// ranges are made here rather than by the library's distributions, whose algorithms differ
// between implementations. Each draw is recorded with its result, so a run's log shows which
// sound was picked.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Random.h"

namespace zembra {

class HeadlessRandom : public Random {
public:
    explicit HeadlessRandom(std::uint32_t seed, std::shared_ptr<CallRecorder> recorder = nullptr);

    int nextInt(int lo, int hi) override;
    double nextDouble() override;

    void reseed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

private:
    std::uint32_t seed_;
    std::mt19937 engine_;
    std::shared_ptr<CallRecorder> recorder_;
};

}  // namespace zembra
