// Two whole games in one process, stepped in turn, frame by frame: one wins a level with the sound
// on, the other is muted, has a smaller valet stock and crashes on another level. Each must end
// exactly as it ends when it runs alone: the same catalogue and progress, flags, mute, board and
// every call it made to its platform.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Levels.h"
#include "app/testing/TestGame.h"

namespace zembra {
namespace {

using Step = std::function<void(TestGame&)>;

constexpr TestGame::Cells RED_RUN = {{1, 3}, {2, 3}, {3, 3}, {4, 3}};

struct Game {
    std::string levels;
    int bootLevel;
    std::vector<Step> steps;
};

// Sixty frames of 100 ms after the first steps: past a drive, a crash's replay and a win.
std::vector<Step> thenWait(std::vector<Step> steps) {
    for (int i = 0; i < 60; ++i) steps.push_back([](TestGame& g) { g.advance(100); });
    return steps;
}

Game winner() {
    return {levelFile({fixtures::oneCar(3), fixtures::twoCars(5)}), 1,
            thenWait({[](TestGame& g) { g.drag(RED_RUN); }})};
}

Game muted() {
    return {levelFile({fixtures::twoCars(5), fixtures::crashCourse()}), 2,
            thenWait({[](TestGame& g) { g.shell->onMute(); },
                      [](TestGame& g) { g.run.levelData.askValetCount = 7; },
                      [](TestGame& g) { g.drag(RED_RUN); }})};
}

nlohmann::json snapshot(const TestGame& g) {
    const RunFlags& flags = g.run.flags;
    return {{"levelData", g.run.levelData.toJson()},
            {"flags", {flags.valetUsedCount, flags.pauseMuteStatus, flags.specialValet1, flags.colourAidStatus}},
            {"muteStatus", g.run.sound.muteStatus},
            {"board", g.hasBoard() ? g.board().toStateJson() : nlohmann::json(nullptr)},
            {"calls", g.platform.recorder().lines()}};
}

nlohmann::json alone(const Game& game) {
    TestGame g{game.levels, game.bootLevel};
    for (const Step& step : game.steps) step(g);
    return snapshot(g);
}

TEST(TwoSessions, TwoGamesSteppedInTurnEachEndAsTheyDoAlone) {
    const Game a = winner();
    const Game b = muted();
    const nlohmann::json soloA = alone(a);
    const nlohmann::json soloB = alone(b);

    TestGame ga{a.levels, a.bootLevel};
    TestGame gb{b.levels, b.bootLevel};
    for (std::size_t i = 0; i < std::max(a.steps.size(), b.steps.size()); ++i) {
        if (i < a.steps.size()) a.steps[i](ga);
        if (i < b.steps.size()) b.steps[i](gb);
    }
    const nlohmann::json pairA = snapshot(ga);
    const nlohmann::json pairB = snapshot(gb);
    EXPECT_EQ(pairA, soloA) << "the first game, played beside the second";
    EXPECT_EQ(pairB, soloB) << "the second game, played beside the first";

    // The two runs really went different ways.
    EXPECT_GT(ga.run.levelData.getLevelStars("starting", 0), 0) << "the first game won its level 1";
    EXPECT_EQ(gb.run.levelData.getLevelStars("starting", 1), 0) << "the second game crashed on its level 2";
    EXPECT_GT(gb.calls("sound.playEffect \"crash"), 0u);
    EXPECT_EQ(ga.calls("sound.playEffect \"crash"), 0u);
    EXPECT_FALSE(ga.run.sound.muteStatus);
    EXPECT_FALSE(ga.platform.sound().masterMute());
    EXPECT_TRUE(gb.run.sound.muteStatus);
    EXPECT_TRUE(gb.platform.sound().masterMute());
    EXPECT_EQ(ga.run.levelData.askValetCount, 15);
    EXPECT_EQ(gb.run.levelData.askValetCount, 7);
    EXPECT_EQ(gb.run.levelData.currentLevelNum, 2);
}

}  // namespace
}  // namespace zembra
