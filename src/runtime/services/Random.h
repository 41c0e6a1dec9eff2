// The random source of the game (parking and crash sounds). One source per run, seeded by the
// platform, so a seeded headless run repeats exactly.
#pragma once

namespace zembra {

class Random {
public:
    virtual ~Random() = default;
    // Uniform in [lo, hi], both included; the bounds may come in either order.
    virtual int nextInt(int lo, int hi) = 0;
    // Uniform in [0, 1).
    virtual double nextDouble() = 0;
};

}  // namespace zembra
