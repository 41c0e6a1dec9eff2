// Whole runs of the game beside bare_full, interleaved, medians of each: cold start to the first
// frame that shows the board (`--level 1 --after 0`, wall and CPU), peak memory of a level with
// six cars and eight obstacles on the board (`--level 134 --after 3000`), and `--help` alone
// (CPU and memory). The game runs with its own empty XDG folders, so nothing of a player's is read.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BareProgram.h"

namespace {

using zembra::bench::median;
using zembra::bench::ProcessRun;
using zembra::bench::runProcess;

struct Row {
    std::vector<double> wall, cpu, mem;
    void add(const ProcessRun& r) {
        wall.push_back(r.wallMs);
        cpu.push_back(r.cpuMs);
        mem.push_back(r.peakMiB);
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string bare = zembra::bench::bareDir() + "/bare_full";
    if (!zembra::bench::bareAvailable("bare_full")) {
        std::printf("no bare_full in %s (build it with ../shared/baseline/build.sh)\n", zembra::bench::bareDir().c_str());
        return 0;
    }
    const std::string home = (std::filesystem::temp_directory_path() / "zembra-bench-process").string();
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    // ZEMBRA_GAME runs another build of the game (an older one, for a before-and-after).
    const char* other = std::getenv("ZEMBRA_GAME");
    const std::string game = other != nullptr && *other != '\0' ? other : ZEMBRA_BINARY;

    Row bareRow, start, play, help;
    runProcess({game, "--level", "1", "--after", "0"});   // the saved state exists from here on
    for (int r = 0; r < rounds; ++r) {
        bareRow.add(runProcess({bare}));
        start.add(runProcess({game, "--level", "1", "--after", "0"}));
        play.add(runProcess({game, "--level", "134", "--after", "3000"}));
        help.add(runProcess({game, "--help"}));
    }
    const double bw = median(bareRow.wall), bc = median(bareRow.cpu), bm = median(bareRow.mem);
    std::printf("bare_full: %.0f ms wall, %.1f ms CPU, %.1f MiB peak (median of %d)\n", bw, bc, bm, rounds);
    std::printf("%-44s %6.0f ms wall %5.2fx   %5.1f ms CPU %5.2fx\n", "cold start to the board (--level 1)",
                median(start.wall), median(start.wall) / bw, median(start.cpu), median(start.cpu) / bc);
    std::printf("%-44s %6.1f MiB peak %5.2fx\n", "peak memory, level 134 on the board", median(play.mem),
                median(play.mem) / bm);
    std::printf("%-44s %6.1f ms CPU %5.2fx   %5.1f MiB peak %5.2fx\n", "zembra --help", median(help.cpu),
                median(help.cpu) / bc, median(help.mem), median(help.mem) / bm);
    std::filesystem::remove_all(home);
    return 0;
}
