// Side-by-side runs against the bare reference programs (built by ../shared/baseline/build.sh
// into $ZEMBRA_BASELINE_DIR, default /tmp/zembra-baseline): whole processes timed with their CPU
// and peak memory, bare_frame's own frame median, and the ratio lines every benchmark prints.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zembra::bench {

inline std::string bareDir() {
    const char* d = std::getenv("ZEMBRA_BASELINE_DIR");
    return d != nullptr && *d != '\0' ? d : "/tmp/zembra-baseline";
}

inline bool bareAvailable(const std::string& program) { return ::access((bareDir() + "/" + program).c_str(), X_OK) == 0; }

struct ProcessRun {
    double wallMs = 0;
    double cpuMs = 0;      // user + system
    double peakMiB = 0;    // peak resident set
    int status = -1;
};

// Runs a program to its end with its output thrown away.
inline ProcessRun runProcess(const std::vector<std::string>& argv) {
    ProcessRun r;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        std::_Exit(127);
    }
    if (pid < 0) return r;
    int status = 0;
    rusage use{};
    ::wait4(pid, &status, 0, &use);
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.cpuMs = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
    r.peakMiB = static_cast<double>(use.ru_maxrss) / 1024.0;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// bare_frame's median of its full frame (lines, rectangles, texts), in microseconds, from one
// short run of it.
inline std::optional<double> bareFrameUs() {
    const std::string cmd = bareDir() + "/bare_frame --rounds 1 --frames 100";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) return std::nullopt;
    std::array<char, 512> line{};
    std::optional<double> us;
    while (std::fgets(line.data(), line.size(), p) != nullptr) {
        const std::string s(line.data());
        if (s.rfind("full (", 0) != 0) continue;
        const auto close = s.find(')');
        if (close != std::string::npos) us = std::strtod(s.c_str() + close + 1, nullptr);
    }
    ::pclose(p);
    return us;
}

// Interleaves rounds of our measurement (microseconds per frame) with bare_frame runs and prints
// both medians and their ratio.
inline void printFrameRatio(const std::string& what, const std::function<double()>& oursUs, int rounds = 5) {
    if (!bareAvailable("bare_frame")) {
        std::printf("%s: no bare_frame in %s (build it with ../shared/baseline/build.sh)\n", what.c_str(),
                    bareDir().c_str());
        return;
    }
    std::vector<double> ours, bare;
    for (int r = 0; r < rounds; ++r) {
        if (const auto b = bareFrameUs()) bare.push_back(*b);
        ours.push_back(oursUs());
    }
    const double o = median(ours), b = median(bare);
    std::printf("%-44s %8.0f us  bare_frame %6.0f us  ratio %.2fx\n", what.c_str(), o, b, b > 0 ? o / b : 0.0);
}

}  // namespace zembra::bench
