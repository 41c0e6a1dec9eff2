/*
 * Turns a 64-bit seed into a repeatable sequence of draws. Seeding spreads the seed over the four
 * state words, next() advances them, and the bounded draws reach that state only through below().
 * One draw more or less therefore shifts what follows in the same stream.
 */
#include "solver/Prng.h"

namespace zembra::levelgen {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must lie in 1..63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Prng::Prng(std::uint64_t seed) {
    std::uint64_t x = seed;
    // splitmix64 steps x and mixes it one-to-one, so the four words differ and cannot all be zero,
    // a state next() would never leave.
    for (std::uint64_t& s : s_) s = splitmix64(x);
}

Prng Prng::forStream(std::uint64_t seed, std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = seed;
    std::uint64_t mixed = splitmix64(x);
    x = mixed ^ (a * 0xD1B54A32D192ED03ULL);
    mixed = splitmix64(x);
    x = mixed ^ (b * 0x8CB92BA72F3D8DD7ULL);
    return Prng(splitmix64(x));
}

std::uint64_t Prng::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint32_t Prng::below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: unbiased without a division on the common path.
    std::uint64_t m = (next() >> 32) * bound;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // This is 2^32 mod bound, the count of low halves to reject; bound 100 gives 96.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = (next() >> 32) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int Prng::range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1)));
}

bool Prng::chance(int percent) { return static_cast<int>(below(100)) < percent; }

std::size_t Prng::weighted(const std::vector<int>& weights) {
    long total = 0;
    for (int w : weights) total += w > 0 ? w : 0;
    if (total <= 0) return 0;
    long pick = static_cast<long>(below(static_cast<std::uint32_t>(total)));
    // With weights {2, 0, 3} and pick 2, the first entry leaves 0, the zero weight cannot take it,
    // and index 2 is returned.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const int w = weights[i] > 0 ? weights[i] : 0;
        if (pick < w) return i;
        pick -= w;
    }
    return weights.size() - 1;
}

}  // namespace zembra::levelgen
