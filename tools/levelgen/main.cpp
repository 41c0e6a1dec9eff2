// levelgen: writes the game's level file from a seed, and proves level files on the real board.
//   levelgen [--seed N] [--out FILE] [--threads T (default: the cores)] [--count K]
//   levelgen --verify FILE [--threads T (default: the cores)]
// Generating prints the measures of every level and of every block of twenty (Measures.h) and
// the targets the file misses (Targets.h); the same seed always gives the same file, whatever the
// thread count, and every level is played on the real board before it is kept. --verify plays
// every level of a file on the game's board model, the levels spread over the threads, measures
// it, and exits 1 when a level fails or the file misses a target, naming each.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "levelgen/BoardVerifier.h"
#include "levelgen/Curriculum.h"
#include "levelgen/CurveSummary.h"
#include "levelgen/Generator.h"
#include "levelgen/LevelFile.h"
#include "levelgen/Measures.h"
#include "levelgen/Targets.h"
#include "levelgen/Verifier.h"

using namespace zembra::levelgen;

namespace {

constexpr std::uint64_t DEFAULT_SEED = 20240611;

bool parseNumber(const char* text, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end && *end == '\0' && end != text;
}

int usage(const char* why) {
    std::fprintf(stderr,
                 "levelgen: %s\nusage: levelgen [--seed N] [--out FILE] [--threads T] [--count K]\n"
                 "       levelgen --verify FILE [--threads T]\n",
                 why);
    return 2;
}

double secondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Measures on `threads` threads; each level is measured on its own, so the order is kept.
std::vector<LevelMeasures> measureAll(const std::vector<Level>& levels, int threads) {
    std::vector<LevelMeasures> out(levels.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < levels.size(); i = next++) out[i] = LevelMeasures::of(levels[i]);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    return out;
}

// Prints the measures per level and per block and every missed target; the number missed.
int reportTargets(const std::vector<Level>& levels, const std::vector<LevelMeasures>& measures) {
    std::printf("%s\n%s", Targets::levelTable(levels, measures).c_str(), Targets::blockTable(measures).c_str());
    const std::vector<std::string> missed = Targets::misses(levels, measures);
    for (const std::string& m : missed) std::printf("MISSED %s\n", m.c_str());
    std::printf("%s\n", missed.empty() ? "every target met" : (std::to_string(missed.size()) + " targets missed").c_str());
    return static_cast<int>(missed.size());
}

// Plays every level of the file on the board model on `threads` threads; 0 when all pass.
int verifyFile(const std::string& path, int threads) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "levelgen: cannot read %s\n", path.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto started = std::chrono::steady_clock::now();
    const BoardVerifier verifier(text.str());
    if (!verifier.isLoaded()) {
        std::fprintf(stderr, "levelgen: %s: %s\n", path.c_str(), verifier.loadProblem().c_str());
        return 1;
    }
    int failed = 0;
    const std::vector<LevelVerdict> verdicts = verifier.verifyAll(threads, [&failed](const LevelVerdict& v) {
        if (v.passed()) return;
        ++failed;
        std::printf("FAIL %s\n", v.describe().c_str());
    });
    std::printf("verified %zu levels of %s on the board model: %zu pass, %d fail (%.1f ms on %d threads)\n", verdicts.size(),
                path.c_str(), verdicts.size() - static_cast<std::size_t>(failed), failed, 1000 * secondsSince(started), threads);

    const LevelFile::Contents contents = LevelFile::read(text.str());
    for (const std::string& p : contents.problems) std::printf("FAIL the file: %s\n", p.c_str());
    const int missed = reportTargets(contents.levels, measureAll(contents.levels, threads));
    return failed == 0 && missed == 0 && contents.problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The machine's cores by default; the file is the same for any thread count.
    const unsigned cores = std::thread::hardware_concurrency();
    unsigned long long seed = DEFAULT_SEED, threads = std::clamp(cores == 0 ? 2u : cores, 1u, 64u),
                       count = Curriculum::LEVEL_COUNT;
    std::string outPath = "data/levelDataJSON_NEW.js";
    std::string verifyPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        if (arg == "--out") {
            outPath = value;
        } else if (arg == "--verify") {
            verifyPath = value;
        } else if (arg == "--seed" || arg == "--threads" || arg == "--count") {
            unsigned long long v = 0;
            if (!parseNumber(value, v)) return usage(("not a number: " + std::string(value)).c_str());
            (arg == "--seed" ? seed : arg == "--threads" ? threads : count) = v;
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (threads < 1 || threads > 64) return usage("--threads must be 1 to 64");
    if (!verifyPath.empty()) {
        for (int i = 1; i < argc; i += 2) {
            const std::string arg = argv[i];
            if (arg != "--verify" && arg != "--threads") return usage("--verify takes no other option than --threads");
        }
        return verifyFile(verifyPath, static_cast<int>(threads));
    }
    if (count < 1 || count > Curriculum::LEVEL_COUNT) return usage("--count must be 1 to 140");

    const auto started = std::chrono::steady_clock::now();
    const Generator generator(seed);
    // Every finished level is played on the real board; one that fails is drawn again.
    double verifySeconds = 0;
    int verified = 0, refused = 0;
    const Generator::Acceptance onTheRealBoard = [&](const GeneratedLevel& g) {
        const auto t = std::chrono::steady_clock::now();
        LevelVerdict verdict = Verifier::verify(g.level);
        verifySeconds += secondsSince(t);
        ++verified;
        if (verdict.passed()) return std::string();
        ++refused;
        std::string why = verdict.player.empty() ? "" : "player: " + verdict.player;
        if (!verdict.valet.empty()) why += (why.empty() ? "" : "; ") + std::string("valet: ") + verdict.valet;
        return why;
    };
    const std::vector<GeneratedLevel> made =
        generator.generateAll(Curriculum::all(static_cast<int>(count)), static_cast<int>(threads),
                              [](const std::string& line) { std::fprintf(stderr, "levelgen: %s\n", line.c_str()); },
                              onTheRealBoard);
    if (made.size() != count) {
        std::fprintf(stderr, "levelgen: only %zu of %llu levels could be made; nothing written\n", made.size(), count);
        return 1;
    }
    std::vector<Level> levels;
    for (const GeneratedLevel& g : made) levels.push_back(g.level);
    const std::string text = LevelFile::write(levels);

    // Read the file back the way the game will before replacing the old one.
    const LevelFile::Contents back = LevelFile::read(text);
    if (back.levels.size() != count || !back.problems.empty()) {
        std::fprintf(stderr, "levelgen: the written file does not read back cleanly%s%s\n",
                     back.problems.empty() ? "" : ": ", back.problems.empty() ? "" : back.problems[0].c_str());
        return 1;
    }
    const std::string temp = outPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), outPath.c_str()) != 0) {
        std::fprintf(stderr, "levelgen: cannot replace %s\n", outPath.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    const double seconds = secondsSince(started);
    long attempts = 0;
    for (const GeneratedLevel& g : made) attempts += g.attempts;
    std::printf("%s", CurveSummary::of(made).c_str());
    reportTargets(levels, measureAll(levels, static_cast<int>(threads)));
    std::printf("played %d levels on the real board, refused %d (%.1f s of the run)\n", verified, refused, verifySeconds);
    std::printf("wrote %zu levels to %s (seed %llu, %ld candidates, %.1f s on %llu threads)\n", made.size(), outPath.c_str(),
                seed, attempts, seconds, threads);
    return 0;
}
