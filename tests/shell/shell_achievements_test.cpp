// The achievements object as the shell runs it: what a stored table in any state reads as, the
// reports while online and the replays, the sign-in toggle with the screens' toggles following
// the client, and the links' rules around the network (the push badge, the free-valet alert,
// the encoded addresses).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BuildConfig.h"
#include "app/testing/TestGame.h"
#include "shell/OneCarLevels.h"
#include "achievements/AchievementList.h"
#include "achievements/AchievementsClass.h"
#include "board/AchievementNames.h"
#include "board/LevelData.h"
#include "runtime/services/UrlCheck.h"
#include "screens/IntroScreen.h"
#include "screens/SignInToggle.h"
#include "shell/ShellAds.h"
#include "shell/ShellLinks.h"

namespace zembra {
namespace {

using nlohmann::json;
using A = AchievementNames;

HeadlessLocalStore& achievementsStore(const TestGame& h) {
    return *h.platform.stores().store(AchievementsClass::STORE_NAME);
}

// Places run from 1 to COUNT, as entry 0 of the table belongs to no achievement. A set makes the
// comparison with the wanted names independent of their order.
std::set<std::string> earnedNames(const TestGame& h) {
    std::set<std::string> names;
    for (int i = 1; i <= A::COUNT; ++i) {
        if (h.shell->achievementClass()->isEarned(i)) names.insert(std::string(A::nameAt(i)));
    }
    return names;
}

// Builds the stored shape with the game's own writer: table({2, 5}) is a full table with true at
// places 2 and 5 and false elsewhere, and table({}) is one with nothing earned.
json table(std::initializer_list<int> earned) {
    OfflineTable::Flags flags{};
    for (int i : earned) flags[static_cast<std::size_t>(i)] = true;
    return OfflineTable::toJson(flags);
}

// Record i belongs to level i + 1. The record of the given level gets three stars, and records
// with an index above level are locked, which leaves the level after the won one open. With (15,
// 15) the last record, index 14, holds the stars and none is locked.
json progressWithLevelWon(int level, int count) {
    json records = json::array();
    for (int i = 0; i < count; ++i) {
        records.push_back({{"locked", i > level}, {"moves", 1}, {"best_moves", 1}, {"stars", i + 1 == level ? 3 : 0}});
    }
    return {{"versionNum", "1.4"}, {"levelsCompleted", {{"starting", records}}}};
}

// Each row starts a game on one stored table and one saved progress, then checks the flags in
// memory, the table written back, and whether a copy of the old one was kept. What counts as
// earned is what the table yields together with what the progress proves.
TEST(AchievementsTable, WhatIsStoredNeverLosesAnEarnedAchievement) {
    struct Case {
        const char* what;
        json stored;            // "_offline_achievementArr"; null: the key is missing
        json progress;          // the "Zembra" store; null: a first run
        std::set<std::string> want;
        // True in the rows where some part of the stored table gives no answer; the store must
        // then hold one copy.
        bool copyKept;
    };
    // ID_FAMOUS stands at place 2, which is ID_ATTENTION_SEEKER's own. ID_FAMOUS alone may come
    // out earned: a readable name outranks the place it is found at.
    json shuffled = table({});
    shuffled[2] = json::array({"ID_FAMOUS", true});
    shuffled[7] = json::array({"ID_ATTENTION_SEEKER", false});
    // Each of these must still read as earned: the text "true", the number 1, a bare true, and a
    // true whose name is a number. The last two have no usable name, so places 4 and 6 decide,
    // giving ID_THE_GOOD_SAMARITAN and ID_SUCCESSFUL.
    json wrongTypes = table({});
    wrongTypes[1] = json::array({"ID_ROOKIE", "true"});
    wrongTypes[3] = json::array({"ID_BIG_TIPPER", 1});
    wrongTypes[4] = true;   // a bare flag at its place
    wrongTypes[6] = json::array({42, true});   // a name that is no name: the place decides
    // An object cannot be read as a flag. Place 5 comes out unearned while place 1 keeps its true,
    // so one bad entry does not spoil the rest.
    json unreadableFlag = table({1});
    unreadableFlag[5] = json::array({"ID_NUT_CRACKER", json::object()});
    // The progress fills in what the table lost: level 15 won brings ID_NUT_CRACKER back over a
    // table that is a bare number and over a well-formed one where its flag is false. The
    // well-formed table was readable, so no copy of it is kept.
    const std::vector<Case> cases = {
        {"a new installation", nullptr, nullptr, {}, false},
        {"as written", table({2, 5}), nullptr, {"ID_ATTENTION_SEEKER", "ID_NUT_CRACKER"}, false},
        {"entries missing at the end", json::array({"", json::array({"ID_ROOKIE", true}), json::array({"ID_ATTENTION_SEEKER", true})}),
         nullptr, {"ID_ROOKIE", "ID_ATTENTION_SEEKER"}, false},
        {"entries out of place", shuffled, nullptr, {"ID_FAMOUS"}, false},
        {"flags and entries of other types", wrongTypes, nullptr,
         {"ID_ROOKIE", "ID_BIG_TIPPER", "ID_THE_GOOD_SAMARITAN", "ID_SUCCESSFUL"}, false},
        {"an object keyed by names", json{{"ID_ACHIEVER", true}, {"ID_FAMOUS", false}}, nullptr, {"ID_ACHIEVER"}, false},
        {"the table held as text", table({11}).dump(), nullptr, {"ID_IAM_LEGEND"}, false},
        {"a flag that cannot be read", unreadableFlag, nullptr, {"ID_ROOKIE"}, true},
        {"a table that is a number", 7, nullptr, {}, true},
        {"a table that is a number, the progress shows level 15 won", 7, progressWithLevelWon(15, 15),
         {"ID_NUT_CRACKER"}, true},
        {"a flag back to false that the progress proves", table({2}), progressWithLevelWon(15, 15),
         {"ID_ATTENTION_SEEKER", "ID_NUT_CRACKER"}, false},
        {"valets spent and the rating given prove three more", table({}),
         json{{"versionNum", "1.4"}, {"valetUsedCount", 15}, {"userRated", true}},
         {"ID_ROOKIE", "ID_BIG_TIPPER", "ID_THE_GOOD_SAMARITAN"}, false},
    };
    for (const Case& c : cases) {
        TestGame h{{.levelFile = oneCarLevels(15), .savedStore = c.progress}};
        // A null row leaves the store without the key; preloading the null would test a stored
        // null, which is another case. This has to come before start(), which reads the table.
        if (!c.stored.is_null()) achievementsStore(h).preload({{"_offline_achievementArr", c.stored}, {"GLoggedIn", false}});
        h.start();
        EXPECT_EQ(earnedNames(h), c.want) << c.what;
        // Written back at once in the stored shape, holding every earned flag.
        OfflineTable::Flags flags{};
        // The expected table is built from the wanted names, so unearned places are compared too,
        // and a new installation must already have an all-false table written.
        for (const std::string& name : c.want) flags[static_cast<std::size_t>(A::indexOf(name))] = true;
        // value() gives a null json when the key is missing, so an unwritten table shows up as a
        // mismatch under the row's name.
        EXPECT_EQ(achievementsStore(h).flushed().value("_offline_achievementArr", json()), OfflineTable::toJson(flags)) << c.what;
        EXPECT_EQ(achievementsStore(h).kept().size(), c.copyKept ? 1u : 0u) << c.what;
    }
}

TEST(AchievementsTable, AStoredSignInFlagIsReadLenientlyAndANonsenseOneIsSignedOut) {
    for (const auto& [stored, want] : std::vector<std::pair<json, bool>>{{true, true}, {"1", true}, {"yes", false}, {json::array(), false}}) {
        TestGame h{{.levelFile = oneCarLevels(1)}};
        achievementsStore(h).preload({{"_offline_achievementArr", table({})}, {"GLoggedIn", stored}});
        h.start(false);   // before the sign-in answers
        // GLoggedIn still shows the stored flag here. Once the client reports, the field follows
        // the client and would hide how the flag was read.
        EXPECT_EQ(h.shell->achievementClass()->GLoggedIn, want) << stored.dump();
    }
}

TEST(AchievementsReports, AGrantIsReportedOnlyOnlineAndTheReplaySendsEveryEarnedOneEachTime) {
    TestGame h{{.levelFile = oneCarLevels(1), .bootLevel = 1}};
    h.start();
    AchievementsClass& achievements = *h.shell->achievementClass();
    ASSERT_TRUE(achievements.GLoggedIn);
    h.shell->netConnectionAvailable = false;
    // Two calls make up a grant: the first sets the flag in the table by place, the second sends
    // the report by name. Offline the first still takes effect and the second sends nothing.
    h.shell->unlockOfflineAchievements(A::NUT_CRACKER);
    h.shell->reportAchievement("ID_NUT_CRACKER");
    EXPECT_TRUE(achievements.unlockRequests().empty()) << "offline: nothing reported";
    EXPECT_EQ(achievementsStore(h).flushed()["_offline_achievementArr"], table({A::NUT_CRACKER})) << "but stored";
    h.shell->sendOfflineAchievements();
    EXPECT_TRUE(achievements.unlockRequests().empty());

    h.shell->netConnectionAvailable = true;
    h.shell->unlockOfflineAchievements(A::ROOKIE);
    h.shell->reportAchievement("ID_ROOKIE");
    EXPECT_EQ(h.calls("gameServices.unlockAchievement \"" + AchievementList::identifierOf("ID_ROOKIE") + "\""), 1u);
    h.shell->sendOfflineAchievements();
    h.shell->sendOfflineAchievements();
    // ID_ROOKIE has its own report and two replays, 1 + 2 = 3; ID_NUT_CRACKER, earned offline, has
    // the two replays alone. A replay does not skip what went out before.
    EXPECT_EQ(achievements.unlockRequests(), (std::map<std::string, int>{{"ID_ROOKIE", 3}, {"ID_NUT_CRACKER", 2}}));

    // Signed out: a grant's own report still goes out; the replay waits for a sign-in.
    h.platform.gameServices().signOut();
    h.frames(1);
    ASSERT_FALSE(achievements.GLoggedIn);
    h.shell->unlockOfflineAchievements(A::SUCCESSFUL);
    h.shell->reportAchievement("ID_SUCCESSFUL");
    h.shell->sendOfflineAchievements();
    // ID_SUCCESSFUL has the 1 from its own report; the unchanged 3 and 2 show that the replay sent
    // nothing.
    EXPECT_EQ(achievements.unlockRequests(), (std::map<std::string, int>{{"ID_ROOKIE", 3}, {"ID_NUT_CRACKER", 2}, {"ID_SUCCESSFUL", 1}}));
    // Nothing the game does grants a place outside the eleven or a name it does not have.
    h.shell->unlockOfflineAchievements(0);
    h.shell->unlockOfflineAchievements(12);
    h.shell->reportAchievement("ID_NOBODY");
    EXPECT_TRUE(h.logged("there is no table entry 12"));
    EXPECT_TRUE(h.logged("\"ID_NOBODY\" is none of the game's achievements"));
    EXPECT_EQ(achievementsStore(h).flushed()["_offline_achievementArr"], table({A::ROOKIE, A::NUT_CRACKER, A::SUCCESSFUL}));
}

// A toggle or a request for the view asks the client, and the new state arrives with the client's
// report a frame later; the toggle clip and the listeners follow from there. Hence the single
// frame run before each new state is checked.
TEST(AchievementsSignIn, TheToggleFollowsTheClientAndTheViewOpensOnlyAfterTheSignInItAskedFor) {
    TestGame h{{.levelFile = oneCarLevels(1)}};
    h.start();
    h.frames(300);
    auto intro = h.shell->introScreen();
    ASSERT_NE(intro, nullptr);
    // The intro's own sign-in toggle.
    auto toggle = intro->as<Clip>("loginMc");
    std::vector<bool> heard;
    h.shell->signInChanged().add([&heard](bool in) { heard.push_back(in); });
    AchievementsClass& achievements = *h.shell->achievementClass();
    ASSERT_TRUE(h.shell->isSignedIn());

    h.shell->netConnectionAvailable = false;
    h.shell->signInToggle("Intro Screen");
    EXPECT_TRUE(h.shell->alertShown) << "offline: the alert, nothing else";
    EXPECT_EQ(h.calls("gameServices.signOut"), 0u);
    h.platform.alerts().press(0);
    h.shell->netConnectionAvailable = true;

    h.shell->signInToggle("Intro Screen");   // signed in: a sign-out
    h.frames(1);
    EXPECT_FALSE(h.shell->isSignedIn());
    EXPECT_EQ(toggle->currentFrame(), SignInToggle::FRAME_SIGNED_OUT);
    // A sign-out sends no such event, and neither does the failed sign-in below: the count is
    // still just one after the first good sign-in.
    EXPECT_EQ(h.platform.analytics().count("Google Sign In"), 0u);

    // The view asked for while signed out: a failed sign-in opens nothing and forgets it ...
    h.platform.gameServices().setSignInSucceeds(false);
    h.shell->showAchievements();
    h.frames(1);
    EXPECT_FALSE(achievements.joyStick);
    EXPECT_EQ(h.platform.gameServices().achievementsViewsShown(), 0u);
    // ... so a later sign-in from the intro does not open it.
    h.platform.gameServices().setSignInSucceeds(true);
    h.shell->signInToggle("Intro Screen");
    h.frames(1);
    EXPECT_TRUE(h.shell->isSignedIn());
    EXPECT_EQ(toggle->currentFrame(), SignInToggle::FRAME_SIGNED_IN);
    EXPECT_EQ(h.platform.analytics().count("Google Sign In"), 1u);
    EXPECT_EQ(h.platform.analytics().events().back().params.at("Source"), "Intro Screen");
    EXPECT_EQ(h.platform.gameServices().achievementsViewsShown(), 0u);

    // Asked for while signed out, a good sign-in opens it; signing out and in again opens it again.
    h.shell->signInToggle("Intro Screen");
    h.frames(1);
    h.shell->showAchievements();
    h.frames(1);
    EXPECT_EQ(h.platform.gameServices().achievementsViewsShown(), 1u);
    h.shell->signInToggle("Setting Screen");
    h.frames(1);
    h.shell->signInToggle("Setting Screen");
    h.frames(1);
    // The second view opens though this sign-in came from the toggle: a request once served stays
    // in force, while the one whose sign-in failed was dropped.
    EXPECT_EQ(h.platform.gameServices().achievementsViewsShown(), 2u);
    // In order: sign-out, failed sign-in, sign-in, sign-out, sign-in for the view, sign-out,
    // sign-in. The failed attempt is announced too, although the state was already false.
    EXPECT_EQ(heard, (std::vector<bool>{false, false, true, false, true, false, true}));
    EXPECT_EQ(achievementsStore(h).flushed()["GLoggedIn"], true);
}

// Showing the intro while the network counts as down brings on the sign-out; the player did not
// ask for it. The client's report then puts false over the preloaded true in the store.
TEST(AchievementsSignIn, AScreenShownOfflineSignsOutAPlayerSignedInBefore) {
    TestGame h{{.levelFile = oneCarLevels(1)}};
    achievementsStore(h).preload({{"_offline_achievementArr", table({})}, {"GLoggedIn", true}});
    // No probe report has come yet when the intro opens: the network counts as down.
    h.platform.reachability().setNetworkUp(false);
    h.start();
    h.platform.gameServices().setSignInSucceeds(true);
    h.frames(300);
    ASSERT_TRUE(h.shell->isScreenShown(QVR_Stage::INTRO_SLOT));
    EXPECT_EQ(h.calls("gameServices.signOut"), 1u);
    h.frames(1);   // the client's report
    EXPECT_FALSE(h.shell->isSignedIn());
    EXPECT_EQ(achievementsStore(h).flushed()["GLoggedIn"], false);
}

TEST(ShellLinks, OfflineEveryLinkShowsTheOneAlertAndOnlineTheyOpenEncodedAddresses) {
    TestGame h{{.levelFile = oneCarLevels(1), .bootLevel = 1}};
    h.start(false);
    // A badge is set so that both outcomes can be seen: the offline click must leave it, the
    // online click must clear it.
    h.shell->adServices().push().setBadge("3");
    // Before the first probe has answered, the network counts as down.
    ASSERT_FALSE(h.shell->netConnectionAvailable);
    h.shell->links().onmoreClick();
    EXPECT_TRUE(h.shell->alertShown);
    EXPECT_EQ(h.shell->adServices().getPushBadge(), "3");
    // The free-valet alert shares the one-at-a-time rule: dropped while another is open.
    h.shell->links().showFreeValetAlert();
    // The second alert was dropped and not queued: after the press and one more call there is
    // again just one open.
    ASSERT_EQ(h.platform.alerts().open().size(), 1u);
    h.platform.alerts().press(0);
    h.shell->links().showFreeValetAlert();
    ASSERT_EQ(h.platform.alerts().open().size(), 1u);
    EXPECT_EQ(h.platform.alerts().open()[0].title, "Free Valet");
    EXPECT_EQ(h.platform.alerts().open()[0].message, "Ooops! No video\u2026but you still get a free valet!");
    h.platform.alerts().press(0);
    EXPECT_FALSE(h.shell->alertShown);

    h.frames(1);
    ASSERT_TRUE(h.shell->netConnectionAvailable);
    h.shell->links().onmoreClick();
    EXPECT_EQ(h.shell->adServices().getPushBadge(), std::nullopt) << "the more-games page clears the stored badge";
    h.shell->links().onfbClick();
    h.shell->links().ontwitterClick();
    const std::vector<std::string>& opened = h.platform.urls().opened();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], ShellLinks::moreGamesUrl());
    for (const std::string& url : opened) EXPECT_TRUE(UrlCheck::isAllowed(url, UrlCheck::Use::Open)) << url;
    EXPECT_NE(opened[0].find("/?utm_source=game&utm_medium=zembra_android&utm_campaign=android_more_games"), std::string::npos);
    EXPECT_NE(opened[2].find("/appsharer/index.php?appID=" + UrlCheck::encodeQueryValue(config::APP_ID) + "&feed=Tweet&source=android"),
              std::string::npos);
    EXPECT_EQ(ShellLinks::storePageUrl(), "market://details?id=" + UrlCheck::encodeQueryValue(config::APP_ID));
}

TEST(ShellLinks, WithoutServersTheMakersPagesSaySoPlainlyAndRatingAsksInTheLocalPrompt) {
    TestGame h{{.levelFile = oneCarLevels(1), .bootLevel = 1, .serverless = true}};
    h.start();
    h.frames(1);
    struct Case { const char* what; void (ShellLinks::*press)(); const char* message; bool networkUp; };
    // The message about the missing page comes whether the network is up or down. An offline row
    // must not get the general offline alert instead, so the test for a missing page has to take
    // precedence.
    for (const Case& c : {Case{"share, online", &ShellLinks::onfbClick, ShellLinks::NO_SHARE_PAGE_MESSAGE, true},
                          Case{"tweet, offline", &ShellLinks::ontwitterClick, ShellLinks::NO_SHARE_PAGE_MESSAGE, false},
                          Case{"more games, offline", &ShellLinks::onmoreClick, ShellLinks::NO_MORE_GAMES_MESSAGE, false}}) {
        h.shell->netConnectionAvailable = c.networkUp;
        (h.shell->links().*c.press)();
        ASSERT_EQ(h.platform.alerts().open().size(), 1u) << c.what;
        EXPECT_EQ(h.platform.alerts().open()[0].title, ShellLinks::NO_PAGE_TITLE) << c.what;
        EXPECT_EQ(h.platform.alerts().open()[0].message, c.message) << c.what;
        // Closing the alert frees the one-at-a-time rule; left open, it would make the next row's
        // alert be dropped and the old message be compared.
        h.platform.alerts().press(0);
    }
    EXPECT_TRUE(h.platform.urls().opened().empty());

    // The rate button still rewards once; with no store page the local prompt asks instead.
    h.shell->netConnectionAvailable = true;
    h.shell->links().onRateClick();
    EXPECT_EQ(h.run.levelData.askValetCount, 15 + ShellLinks::RATE_REWARD_VALETS);
    EXPECT_TRUE(h.run.levelData.userRated);
    EXPECT_TRUE(h.platform.ratePrompt().isOpen());
    ASSERT_TRUE(h.platform.ratePrompt().choose(RateChoice::Rate));
    h.shell->links().onRateClick();
    EXPECT_EQ(h.run.levelData.askValetCount, 15 + ShellLinks::RATE_REWARD_VALETS) << "the reward is given once";
    EXPECT_TRUE(h.platform.ratePrompt().isOpen()) << "a later press asks again";
    EXPECT_TRUE(h.platform.urls().opened().empty());
}

TEST(ShellLinks, TheEleventhCountedLevelEndAsksForARatingAndItsChoicesGrantNothing) {
    TestGame h{{.levelFile = oneCarLevels(1), .bootLevel = 1}};
    h.start();
    HeadlessRatePrompt& prompt = h.platform.ratePrompt();
    for (int i = 0; i < 10; ++i) h.shell->links().updateRateIncrement();
    EXPECT_FALSE(prompt.isOpen());
    h.shell->links().updateRateIncrement();
    ASSERT_TRUE(prompt.isOpen());
    EXPECT_EQ(h.calls("ratePrompt.prompt \"Rate This App\" \"If you like this app, please rate it!\""), 1u);
    h.frames(1);
    EXPECT_EQ(h.platform.analytics().count("RatePopup Show"), 1u);
    ASSERT_TRUE(prompt.choose(RateChoice::Rate));
    h.frames(1);
    EXPECT_EQ(h.platform.analytics().count("RatePopup Rate Clicked"), 1u);
    // Rating through this prompt differs from pressing the rate button: the valets stay at 15,
    // userRated stays false and no achievement is earned.
    EXPECT_EQ(h.run.levelData.askValetCount, 15);
    EXPECT_FALSE(h.run.levelData.userRated);
    EXPECT_FALSE(h.shell->achievementClass()->isEarned(A::THE_GOOD_SAMARITAN));
    // A rated version counts no more.
    h.shell->links().updateRateIncrement();
    // The twelfth call leaves the count at 11, since Rate was chosen before it.
    EXPECT_EQ(prompt.events(), 11);
}

}  // namespace
}  // namespace zembra
