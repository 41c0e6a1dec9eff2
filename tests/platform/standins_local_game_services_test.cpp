// The local game services: sign-in follows the network (answered later, to the caller and to
// the notifications, one answer for sign-ins asked meanwhile), unlocks need a signed-in player
// and a listed achievement and survive a restart in their own store file, and the achievements
// view lists every achievement with its state until its close button is tapped.
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/JsonFileStores.h"
#include "platform/desktop/standins/LocalGameServices.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/headless/HeadlessReachability.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

namespace fs = std::filesystem;

// Drives the local sign-in, the unlocks and the achievements view over a headless network state
// and a temporary store folder. The fixture keeps one queue, overlay, log and folder for the whole
// test, and make() builds a service on top of them, so calling it again acts as a restart. Sign-in
// answers and sign-out notices arrive when the queue is drained, while unlocks and the view act
// inside the call. Each service is given this list, whose order fixes the row numbers in the view;
// the last entry has no description.
const std::vector<LocalGameServices::Listed> ACHIEVEMENTS{
    {"ach-rookie", "Rookie", "Call the valet"}, {"ach-seeker", "Attention Seeker", "Crash two cars"}, {"ach-tipper", "Big Tipper", ""}};

// The services come last among the members because they are built from the others, and SetUp can
// make them only once those exist.
class LocalGameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        overlay->name = "overlay";
        services = make();
    }
    // Ends the service while the overlay, queue, network state and log it was given are still
    // alive.
    void TearDown() override { services.reset(); }
    // A fresh run: new store objects reading the same folder.
    std::unique_ptr<LocalGameServices> make() {
        // In an assignment to services the new object is built before the old one is destroyed, so
        // for a moment two of them share the folder and the overlay.
        return std::make_unique<LocalGameServices>(overlay, queue, reachability,
                                                   std::make_shared<JsonFileStores>(dir.string(), log), ACHIEVEMENTS,
                                                   log);
    }
    // Drains before returning because the callback writes to a local variable. No answer at all
    // counts as a failed sign-in. Without a call to setNetworkUp this relies on the network state
    // starting as up.
    bool signIn() {
        bool answer = false;
        services->signIn([&answer](bool ok) { answer = ok; });
        queue.drain();
        return answer;
    }
    void tap(const std::string& path) {
        // The child has to be on the stage already, since the lookup is not checked. Press and
        // release land on the same point, which makes them one click.
        const Rect b = stage->child(path)->getBounds(nullptr);
        stage->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        stage->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    }

    TempFolder temp{"zembra-gs"};
    fs::path dir = temp.path();
    MainQueue queue;
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(nullptr);
    HeadlessReachability reachability{queue, nullptr};
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> overlay = stage->addChild(std::make_shared<Container>());
    std::unique_ptr<LocalGameServices> services;
};

TEST_F(LocalGameServicesTest, SignInFollowsTheNetworkAndAnswersLaterToCallerAndListeners) {
    struct Case { bool networkUp; const char* heard; };
    for (const Case& c : {Case{false, "failed"}, Case{true, "signedIn"}}) {
        // A new service for each case starts signed out, and the listeners that refer to the
        // previous pass's local variables go away with the old one.
        services = make();
        reachability.setNetworkUp(c.networkUp);
        std::vector<std::string> heard;
        services->onSignedIn.add([&heard] { heard.emplace_back("signedIn"); });
        services->onSignInFailed.add([&heard] { heard.emplace_back("failed"); });
        std::vector<bool> answers;
        services->signIn([&answers](bool ok) { answers.push_back(ok); });
        services->signIn([&answers](bool ok) { answers.push_back(ok); });   // while the first is under way
        EXPECT_TRUE(answers.empty()) << "network " << c.networkUp << ": answered inside the call";
        queue.drain();
        // Both callers get their own answer, so with the network down this is false twice, while
        // the listeners below hear "failed" once.
        EXPECT_EQ(answers, std::vector<bool>(2, c.networkUp)) << "network " << c.networkUp;
        EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << "network " << c.networkUp << ": one attempt, one report";
        EXPECT_EQ(services->isSignedIn(), c.networkUp);
    }
}

TEST_F(LocalGameServicesTest, SignOutTakesEffectAtOnceAndIsAnnouncedLater) {
    ASSERT_TRUE(signIn());
    int announced = 0;
    services->onSignedOut.add([&announced] { ++announced; });
    services->signOut();
    // The state changes inside the call, so code that runs before the next drain already sees the
    // player as signed out.
    EXPECT_FALSE(services->isSignedIn());
    EXPECT_EQ(announced, 0);
    queue.drain();
    EXPECT_EQ(announced, 1);
}

TEST_F(LocalGameServicesTest, UnlocksNeedASignedInPlayerAndAListedIdAndSurviveARestart) {
    services->unlockAchievement("ach-rookie");
    EXPECT_FALSE(services->isUnlocked("ach-rookie")) << "unlocked while signed out";
    ASSERT_TRUE(signIn());
    services->unlockAchievement("ach-rookie");
    // Unlocking twice is allowed and must leave the achievement unlocked.
    services->unlockAchievement("ach-rookie");
    services->unlockAchievement("not-an-achievement");
    EXPECT_TRUE(services->isUnlocked("ach-rookie"));
    EXPECT_FALSE(services->isUnlocked("not-an-achievement"));
    EXPECT_TRUE(log->contains("unknown achievement \"not-an-achievement\""));

    services = make();   // the next run reads the store file
    // The new service has not signed in: a player is needed to unlock an achievement but not to
    // ask about one.
    EXPECT_TRUE(services->isUnlocked("ach-rookie"));
    EXPECT_FALSE(services->isUnlocked("ach-seeker"));
}

TEST_F(LocalGameServicesTest, TheViewListsEveryAchievementWithItsStateAndClosesWithItsButtonOrTheBackKey) {
    services->showAchievements();
    EXPECT_FALSE(services->isViewOpen()) << "the view needs a signed-in player";
    ASSERT_TRUE(signIn());
    services->unlockAchievement("ach-seeker");
    services->showAchievements();
    ASSERT_TRUE(services->isViewOpen());
    // One state per row in the order of ACHIEVEMENTS; only the second, "ach-seeker", has been
    // unlocked so far.
    const std::vector<std::string> want{"Locked", "Earned", "Locked"};
    for (std::size_t i = 0; i < want.size(); ++i) {
        // Row names count from 1 and the list from 0, so index 1 is checked against row_2.
        const std::string row = "overlay/achievements/row_" + std::to_string(i + 1);
        EXPECT_EQ(stage->as<TextField>(row + "/title")->text, ACHIEVEMENTS[i].title) << row;
        EXPECT_EQ(stage->as<TextField>(row + "/state")->text, want[i]) << row;
    }
    EXPECT_EQ(stage->as<TextField>("overlay/achievements/summary")->text, "1 of 3 earned");

    services->unlockAchievement("ach-tipper");   // an open view follows at once
    EXPECT_EQ(stage->as<TextField>("overlay/achievements/row_3/state")->text, "Earned");

    EXPECT_EQ(stage->as<TextField>("overlay/achievements/row_2/howEarned")->text, "Crash two cars");

    tap("overlay/achievements/close");
    EXPECT_FALSE(services->isViewOpen());
    // Closing must take the view off the overlay and not just hide it, or its container would
    // still be counted here.
    EXPECT_EQ(overlay->numChildren(), 0);

    // The back key closes it too, and only says it did while the view was open.
    services->showAchievements();
    ASSERT_TRUE(services->isViewOpen());
    // The result tells the caller whether the key was used up: true here because a view was
    // closed, false below because none is open.
    EXPECT_TRUE(services->closeViewOnBack());
    EXPECT_FALSE(services->isViewOpen());
    EXPECT_FALSE(services->closeViewOnBack());
}

}  // namespace
}  // namespace zembra
