#include "platform/headless/HeadlessRandom.h"

namespace zembra {

HeadlessRandom::HeadlessRandom(std::uint32_t seed, std::shared_ptr<CallRecorder> recorder)
    : seed_(seed), engine_(seed), recorder_(std::move(recorder)) {}

void HeadlessRandom::reseed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int HeadlessRandom::nextInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;   // 1 .. 2^32
    std::uint64_t offset;
    if (span == (std::uint64_t{1} << 32)) {
        offset = engine_();
    } else {
        // Rejection keeps every value equally likely: draws from the incomplete last block of
        // span values are thrown away.
        const std::uint64_t limit = ((std::uint64_t{1} << 32) / span) * span;
        std::uint64_t draw;
        do {
            draw = engine_();
        } while (draw >= limit);
        offset = draw % span;
    }
    const int value = static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(offset));
    if (recorder_) recorder_->recordLine("random.nextInt " + std::to_string(lo) + " " + std::to_string(hi) + " -> " +
                                         std::to_string(value));
    return value;
}

double HeadlessRandom::nextDouble() {
    // 53 random bits, the full precision of a double: 27 from one draw, 26 from the next.
    const std::uint64_t a = engine_() >> 5;
    const std::uint64_t b = engine_() >> 6;
    const double value = static_cast<double>((a << 26) | b) / 9007199254740992.0;   // 2^53
    if (recorder_) recorder_->recordLine("random.nextDouble -> " + CallRecorder::formatArg(value));
    return value;
}

}  // namespace zembra
