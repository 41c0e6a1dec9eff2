// The level generator's own random source: xoshiro256** seeded through splitmix64. Levels must
// come out identical from the same seed on every machine and compiler, so nothing here touches
// the standard library's distributions, whose output is implementation-defined.
#pragma once

#include <cstdint>
#include <vector>

namespace zembra::levelgen {

class Prng {
public:
    explicit Prng(std::uint64_t seed);

    // An independent stream for one (seed, a, b) triple, so each level can be drawn on its own.
    static Prng forStream(std::uint64_t seed, std::uint64_t a, std::uint64_t b);

    std::uint64_t next();
    // Uniform integer in [0, bound); bound 0 gives 0.
    std::uint32_t below(std::uint32_t bound);
    // Uniform integer in [lo, hi]; an empty range gives lo.
    int range(int lo, int hi);
    // True with probability percent / 100.
    bool chance(int percent);
    // Index drawn with probability proportional to its weight; all-zero weights give 0.
    std::size_t weighted(const std::vector<int>& weights);

    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = below(static_cast<std::uint32_t>(i));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint64_t s_[4];
};

}  // namespace zembra::levelgen
