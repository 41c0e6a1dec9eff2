// `--script -` as another program uses it: the game binary on a pipe, one command written at
// a time and its answer read before the next is sent, so a runner that read all its input
// first would hang here (the read gives up after a while and the test fails instead).
#include <gtest/gtest.h>

#include <string>

#include "app/GameOnAPipe.h"

namespace zembra {
namespace {

TEST(ScriptFromStdin, EachCommandIsAnsweredAsItArrivesAndTheExitCodeTellsTheFirstFailure) {
    GameOnAPipe game({"--headless", "--demo", "--script", "-"});
    ASSERT_TRUE(game.started());
    game.send("tap demo/button");
    ASSERT_EQ(game.answer(), "ok\n");
    game.send("expect /demo/clicks 5");
    EXPECT_EQ(game.answer(), "failed 1\n");
    game.send("# a comment asks nothing");
    game.send("fly away");
    EXPECT_EQ(game.answer(), "failed 2\n");
    game.send("tap demo/button");
    game.send("expect /demo/clicks 2");
    EXPECT_EQ(game.answer(), "ok\n");
    EXPECT_EQ(game.answer(), "ok\n") << "the run goes on after a failure";
    game.send("state");
    const std::string state = game.answer();
    EXPECT_NE(state.find("\"clicks\": 2"), std::string::npos) << state;

    std::string errText;
    EXPECT_EQ(game.finish(errText), 1);
    EXPECT_NE(errText.find("stdin:2: expect: /demo/clicks is 1, want 5"), std::string::npos) << errText;
    EXPECT_NE(errText.find("stdin: line 4: unknown command 'fly'"), std::string::npos) << errText;
}

}  // namespace
}  // namespace zembra
