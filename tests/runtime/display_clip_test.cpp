// Clip timelines: frames, labels, the frame handler and scripts, and playing under stage ticks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace zembra {
namespace {

// Drives a four-frame clip by direct calls and by stage ticks, and checks which frame it shows,
// whether it still plays and what its scripts do. The fixture records two things for the tests to
// compare: the frames passed to the frame handler and the lines sent to the log sink. The sink is
// shared by all display objects and captures the fixture, so it is set before each test and
// cleared after it. The stage is declared before the clip because the clip's initializer adds it
// to the stage.
class DisplayClip : public ::testing::Test {
protected:
    void SetUp() override {
        DisplayObject::setLogSink([this](const std::string& line) { logged.push_back(line); });
        clip->name = "anim";
        // Setting the handler calls it at once with the current frame, so the record starts with
        // 1.
        clip->setFrameHandler([this](Clip&, int frame) { shown.push_back(frame); });
    }
    void TearDown() override { DisplayObject::setLogSink(nullptr); }

    std::vector<int> ticks(int n) {
        std::vector<int> frames;
        for (int i = 0; i < n; ++i) {
            stage->tick();
            // Read after the tick, so the starting frame is not in the list: a clip playing from 2
            // yields 3 first.
            frames.push_back(clip->currentFrame());
        }
        return frames;
    }

    std::vector<std::string> logged;
    std::vector<int> shown;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Clip> clip = stage->addChild(std::make_shared<Clip>(4));
};

// Labels pick frames, and a request the clip can't meet is logged: an unknown label changes
// nothing, while a number out of range goes to the nearest end.
TEST_F(DisplayClip, LabelsNameFramesAndBadRequestsAreLoggedNotObeyed) {
    clip->addLabel("off", 1);
    clip->addLabel("on", 3);
    EXPECT_EQ(shown, std::vector<int>{1}) << "the handler shows the frame it is given at once";

    clip->gotoAndStop("on");
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->currentLabel(), "on");
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(clip->currentLabel(), "on") << "the nearest label before an unlabelled frame";
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 4) << "next at the end stays";
    clip->gotoAndStop(4);
    EXPECT_EQ(shown, (std::vector<int>{1, 3, 4})) << "no handler call without a change of frame";
    EXPECT_TRUE(logged.empty());

    clip->gotoAndPlay("missing");
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying()) << "an unknown label does not start the clip either";
    // Must hold before logged[0] is read.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("'missing'"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("'anim'"), std::string::npos) << logged[0];

    clip->gotoAndStop(0);
    EXPECT_EQ(clip->currentFrame(), 1) << "clamped";
    clip->gotoAndStop(9);
    EXPECT_EQ(clip->currentFrame(), 4) << "clamped";
    // One line for the missing label and one for each clamped number.
    EXPECT_EQ(logged.size(), 3u);

    Clip none(0);
    EXPECT_EQ(none.totalFrames(), 1) << "a clip always has a frame";
}

TEST_F(DisplayClip, PlayingMovesOneFramePerTickLoopingOrStoppingAtTheEnd) {
    EXPECT_EQ(ticks(2), (std::vector<int>{1, 1})) << "a new clip is stopped";
    clip->gotoAndPlay(2);
    // The loop passes from 4 to 1 without an extra tick between them.
    EXPECT_EQ(ticks(5), (std::vector<int>{3, 4, 1, 2, 3}));
    EXPECT_TRUE(clip->isPlaying());

    clip->setLoop(false);
    // The clip stands on 3, so one tick reaches the end and the others leave it there.
    EXPECT_EQ(ticks(3), (std::vector<int>{4, 4, 4}));
    EXPECT_FALSE(clip->isPlaying()) << "stopped on the last frame";
    clip->play();
    // Play on the last frame without looping doesn't restart the clip; the next tick just stops it
    // again.
    EXPECT_EQ(ticks(1), std::vector<int>{4});
    EXPECT_FALSE(clip->isPlaying());

    clip->gotoAndPlay(1);
    // The fixture still owns the clip, so it can be examined after leaving the stage.
    stage->removeChild(clip);
    stage->tick();
    EXPECT_EQ(clip->currentFrame(), 1) << "a clip off the stage does not advance";
}

TEST_F(DisplayClip, AClipUnderAFrozenContainerHoldsItsFrameAndPlaysOnWhenThawed) {
    auto outer = stage->addChild(std::make_shared<Container>());
    auto inner = outer->addChild(std::make_shared<Container>());
    // The clip now hangs two containers below the stage, and the single steps after thawing show
    // that each tick still reaches it once.
    inner->addChild(clip);
    clip->gotoAndPlay(2);
    outer->timelinesFrozen = true;
    EXPECT_EQ(ticks(3), (std::vector<int>{2, 2, 2})) << "frozen from two levels up";
    EXPECT_TRUE(clip->isPlaying()) << "still playing, only held";
    outer->timelinesFrozen = false;
    EXPECT_EQ(ticks(2), (std::vector<int>{3, 4}));
}

TEST_F(DisplayClip, FrameScriptsRunOnEnteringTheirFrameAndMayStopOrRedirect) {
    std::vector<std::string> ran;
    clip->addFrameScript(3, [&] {
        ran.push_back("3:" + std::to_string(shown.back()));   // the handler has set the frame up
        clip->stop();
    });
    clip->addFrameScript(2, [&] { ran.push_back("2"); });
    // Jumping to a frame enters it, so script 2 runs here, before the first tick.
    clip->gotoAndPlay(2);
    EXPECT_EQ(ticks(3), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(ran, (std::vector<std::string>{"2", "3:3"}));

    // A script that jumps elsewhere: the jump's frame runs its own handler call and scripts.
    ran.clear();
    shown.clear();
    clip->removeFrameScripts(3);
    // The jump happens inside the script: frame 2 is shown and its script runs before this one
    // returns, and the remaining script of frame 4 is then skipped.
    clip->addFrameScript(4, [&] { ran.push_back("4"); clip->gotoAndStop(2); });
    clip->addFrameScript(4, [&] { ran.push_back("4 again"); });   // belongs to the frame left behind
    clip->play();
    EXPECT_EQ(ticks(1), std::vector<int>{2});
    EXPECT_EQ(ran, (std::vector<std::string>{"4", "2"}));
    EXPECT_EQ(shown, (std::vector<int>{4, 2}));

    // A script that takes its clip off the stage and drops it is safe.
    std::weak_ptr<Clip> watch = clip;
    // Drops both owners, the stage's and the fixture's, while the clip is still running this very
    // script.
    clip->addFrameScript(3, [&] { stage->removeChild(clip); clip.reset(); });
    // The locked pointer lives only for this statement, so it doesn't keep the clip alive during
    // the tick.
    watch.lock()->play();
    stage->tick();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_TRUE(logged.empty());
}

}  // namespace
}  // namespace zembra
