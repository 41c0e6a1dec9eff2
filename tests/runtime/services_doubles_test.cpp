#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace zembra {
namespace {

class HeadlessDoubles : public ::testing::Test {
protected:
    Clock clock;
    MainQueue queue;
    // Declared after the clock and the queue because members are built in declaration order and
    // the platform takes both.
    HeadlessPlatform platform{clock, queue};
};

TEST_F(HeadlessDoubles, CloseAllReportsEveryDialogAsDismissedBeforeItReturns) {
    auto& alerts = platform.alerts();
    std::vector<int> closes;
    bool flag = false;   // the shell's alert flag, cleared from the close report
    alerts.show("Cannot Access Internet", "check", {"Ok"}, [&](int k) {
        closes.push_back(k);
        flag = false;
    });
    // Set only after the first show(), so the check below passes only if that dialog's handler ran
    // inside closeAll; this test never drains the queue.
    flag = true;
    // A handler that opens a new dialog on every close must not keep closeAll going forever.
    alerts.show("", "Are you sure you want to quit?", {"Yes", "No"}, [&](int k) {
        closes.push_back(k);
        // Had closeAll closed this late dialog too, its handler would have added a third entry,
        // 100 plus the button value. The two-entry list below shows that it stays open.
        alerts.show("", "again", {}, [&](int j) { closes.push_back(100 + j); });
    });
    alerts.closeAll();
    EXPECT_FALSE(flag) << "cleared inside closeAll";
    EXPECT_EQ(closes, (std::vector<int>{Alerts::ALERT_DISMISSED, Alerts::ALERT_DISMISSED}));
    ASSERT_EQ(alerts.open().size(), 1u);
    EXPECT_EQ(alerts.open()[0].buttons, std::vector<std::string>{"Ok"}) << "a dialog without buttons gets Ok";
}

TEST_F(HeadlessDoubles, ScriptedAlertAnswersPressTheirOwnDialogOnlyIfItIsStillOpen) {
    auto& alerts = platform.alerts();
    std::vector<std::string> got;
    // Scripted answers are handed out in the order the dialogs are shown: 0 goes to "first", 1 to
    // "second", and "third" gets none.
    alerts.answerNext(0);
    alerts.answerNext(1);
    alerts.show("", "first", {"Yes", "No"}, [&](int k) { got.push_back("first " + std::to_string(k)); });
    alerts.show("", "second", {"Yes", "No"}, [&](int k) { got.push_back("second " + std::to_string(k)); });
    alerts.show("", "third", {"Yes", "No"}, [&](int k) { got.push_back("third " + std::to_string(k)); });
    EXPECT_TRUE(alerts.pressLabel("No")) << "the player answers the topmost at once";
    // "second" is now on top with buttons 0 and 1, so 5 is refused and logged and the dialog stays
    // open, as its later -1 shows.
    EXPECT_FALSE(alerts.press(5));
    alerts.closeAll();   // closes "second" before its scripted answer arrives
    // Gives the two scripted answers their chance to arrive. Both dialogs are already closed, so
    // neither handler runs again and each dialog reports exactly once.
    queue.drain();
    EXPECT_EQ(got, (std::vector<std::string>{"third 1", "second -1", "first -1"}));
    EXPECT_TRUE(platform.log().contains("has no button 5"));
}

TEST_F(HeadlessDoubles, RewardedVideoHasAVideoOnlyWhenSupportedConfiguredAndScriptedReady) {
    // zoneReady is the answer for the zone asked about, anyReady the answer for the configured
    // one. They differ only in the "other zone" row, where a video is ready but "elsewhere" is not
    // the zone it was configured with.
    struct Case { const char* what; bool supported; bool configure; bool ready; const char* zone; bool zoneReady; bool anyReady; };
    for (const Case& c : {Case{"ready", true, true, true, "zone", true, true},
                          Case{"no video", true, true, false, "zone", false, false},
                          Case{"other zone", true, true, true, "elsewhere", false, true},
                          Case{"never configured", true, false, true, "zone", false, false},
                          Case{"unsupported device", false, true, true, "zone", false, false}}) {
        // A new object for each row, so that a configure() or a ready flag from one row cannot
        // make the next one pass.
        HeadlessRewardedVideo video(queue, nullptr, nullptr);
        video.setSupported(c.supported);
        if (c.configure) video.configure("1.0", "app", "zone");
        video.setVideoReady(c.ready);
        EXPECT_EQ(video.isZoneReady(c.zone), c.zoneReady) << c.what;
        EXPECT_EQ(video.isReady(), c.anyReady) << c.what;
    }
}

TEST_F(HeadlessDoubles, AWatchedVideoRewardsAndACutShortOneOnlyFinishesUnsuccessfully) {
    auto& video = platform.video();
    std::vector<std::string> reports;
    video.onStarted.add([&] { reports.push_back("started"); });
    video.onReward.add([&](bool ok, int amount, const std::string&) {
        // std::to_string prints a bool as 1 or 0, so "reward 1 1" means success with an amount of
        // 1.
        reports.push_back("reward " + std::to_string(ok) + " " + std::to_string(amount));
    });
    video.onFinished.add([&](bool ok) { reports.push_back("finished " + std::to_string(ok)); });
    video.configure("1.0", "app", "zone");
    video.setVideoReady(true);

    video.show("zone", false);
    queue.drain();
    EXPECT_EQ(reports, std::vector<std::string>{"started"}) << "the end comes a drain after the start";
    queue.drain();
    // The second viewing is cut short: its first drain reports the start and its second only
    // "finished 0", with no reward before it.
    video.setWatchedToEnd(false);
    video.show("zone", false);
    queue.drain();
    queue.drain();
    video.setVideoReady(false);
    video.show("zone", false);   // no video: nothing at all follows
    queue.drain();
    queue.drain();
    EXPECT_EQ(reports, (std::vector<std::string>{"started", "reward 1 1", "finished 1", "started", "finished 0"}));
}

TEST_F(HeadlessDoubles, RatePromptConditionsCountEventsAndTheChoicesChangeThem) {
    auto& rate = platform.ratePrompt();
    RatePromptSettings settings;
    settings.appId = "123456";
    // The middle number is the count of events needed. With the clock standing still, the two
    // zeros hold nothing back: ten events are too few and the eleventh is enough.
    settings.conditions = {0, 11, 0};
    rate.configure(settings);
    for (int i = 0; i < 10; ++i) rate.incrementEvent();
    EXPECT_FALSE(rate.conditionsMet()) << "10 of 11 events";
    rate.incrementEvent();
    EXPECT_TRUE(rate.conditionsMet());

    std::vector<RateChoice> chosen;
    rate.onChosen.add([&](RateChoice c) { chosen.push_back(c); });
    // The answer is scripted before the prompt is shown, so the choice arrives through the drains
    // without a call to choose().
    rate.answerNext(RateChoice::Later);
    rate.prompt("Rate This App", "If you like this app, please rate it!");
    queue.drain();
    queue.drain();
    EXPECT_EQ(chosen, std::vector<RateChoice>{RateChoice::Later});
    EXPECT_FALSE(rate.conditionsMet()) << "later starts the count over";
    EXPECT_FALSE(rate.isRatedThisVersion());

    // Eleven new events fill the count that "later" had reset. Without them conditionsMet() would
    // be false at the end for lack of events, and the check on the rated version would prove
    // nothing.
    for (int i = 0; i < 11; ++i) rate.incrementEvent();
    rate.prompt("Rate This App", "again");
    queue.drain();
    // No answer was scripted for this second prompt, so it is still waiting after the drain and
    // choose() can answer it.
    EXPECT_TRUE(rate.choose(RateChoice::Rate));
    EXPECT_TRUE(rate.isRatedThisVersion());
    EXPECT_FALSE(rate.conditionsMet()) << "a rated version is not asked again";
    EXPECT_EQ(platform.recorder().count("ratePrompt.openStorePage \"123456\""), 1u);
}

TEST_F(HeadlessDoubles, LocalRemindersReplaceByIdAndFireWhenTheWallClockReachesThem) {
    auto& notes = platform.notifications();
    std::vector<int> received;
    notes.onReceived.add([&](const LocalNotification& n) { received.push_back(n.id); });
    const auto now = platform.dateTime().nowEpochMs();
    // Four hours in milliseconds: 4 * 60 * 60 * 1000.
    const std::int64_t hours4 = 14'400'000;
    notes.schedule({1092014, now + hours4, "Zembra", "Your FREE valet is waiting!", "Cool!", {{"coins", 50}}});
    clock.advance(1000);
    // Same id, due one second later than before. The difference in time is what lets the checks
    // below tell the new reminder from the one it replaced.
    notes.schedule({1092014, now + 1000 + hours4, "Zembra", "Your FREE valet is waiting!", "Cool!", {{"coins", 50}}});
    notes.schedule({7, now + 60'000, "other", "", "", nullptr});
    ASSERT_EQ(notes.pending().size(), 2u) << "the same id replaced the first reminder";

    // The clock now stands at now + 14,400,999. The first reminder was due at 14,400,000 and would
    // have fired if it were still held; its replacement is due at 14,401,000. Only id 7, due at
    // 60,000, may arrive.
    clock.advance(hours4 - 1);   // one millisecond before the replaced reminder's time
    platform.frame();
    EXPECT_EQ(received, std::vector<int>{7});
    clock.advance(1);
    platform.frame();
    EXPECT_EQ(received, (std::vector<int>{7, 1092014}));
    EXPECT_TRUE(notes.pending().empty());
}

TEST_F(HeadlessDoubles, SignInFollowsTheScriptAndOnlyASignedInPlayerReachesThePlatform) {
    auto& gs = platform.gameServices();
    std::vector<std::string> events;
    gs.onSignedIn.add([&] { events.push_back("in"); });
    gs.onSignInFailed.add([&] { events.push_back("failed"); });
    gs.onSignedOut.add([&] { events.push_back("out"); });

    gs.unlockAchievement("ach-1");   // signed out: recorded, not held by the platform
    gs.showAchievements();
    // The script decides the outcome of the next signIn(), so the same call gives "failed" here
    // and "in" further down.
    gs.setSignInSucceeds(false);
    gs.signIn();
    queue.drain();
    EXPECT_FALSE(gs.isSignedIn());
    gs.setSignInSucceeds(true);
    gs.signIn();
    queue.drain();
    gs.unlockAchievement("ach-2");
    gs.showAchievements();
    gs.signOut();
    EXPECT_FALSE(gs.isSignedIn()) << "at once";
    queue.drain();

    EXPECT_EQ(events, (std::vector<std::string>{"failed", "in", "out"}));
    // "ach-1" was unlocked while signed out and is not made good by the later sign-in.
    EXPECT_EQ(gs.unlocked(), std::set<std::string>{"ach-2"});
    EXPECT_EQ(gs.achievementsViewsShown(), 1u);
    // The count goes by the start of the recorded line, so it takes in both the ignored unlock and
    // the one that was held.
    EXPECT_EQ(platform.recorder().count("gameServices.unlockAchievement"), 2u);
}

}  // namespace
}  // namespace zembra

namespace zembra {
namespace {

// Typed text reaches only the field listening now: nothing before a start or after a stop, the
// latest start takes over, and a listener may stop the input from inside its own call.
TEST_F(HeadlessDoubles, TypedTextGoesOnlyToTheFieldListeningNow) {
    TextInput& input = platform.textInput();
    std::string first, second;
    std::vector<TextInput::Key> keys;
    input.type("lost");
    input.start({.onText = [&](const std::string& t) { first += t; }, .onKey = {}});
    input.type("ab");
    // Started without a stop() in between: the second field takes over from the first, which keeps
    // just "ab".
    input.start({.onText = [&](const std::string& t) { second += t; },
                 .onKey = [&](TextInput::Key k) {
                     keys.push_back(k);
                     input.stop();
                 }});
    input.type("cd");
    input.press(TextInput::Key::Enter);
    // The Enter listener has already stopped the input, so neither this key nor the text after it
    // reaches anyone.
    input.press(TextInput::Key::Erase);
    input.type("late");
    EXPECT_EQ(first, "ab");
    EXPECT_EQ(second, "cd");
    EXPECT_EQ(keys, std::vector<TextInput::Key>{TextInput::Key::Enter});
    EXPECT_FALSE(input.active());
    // One start for the two listeners: the keyboard stays up across the change of field.
    EXPECT_EQ(platform.recorder().count("textInput.start"), 1u);
    EXPECT_EQ(platform.recorder().count("textInput.stop"), 1u);

    platform.clipboard().setText("1A131-T00Z5-B");
    std::string pasted;
    // The callback runs before getText() returns, so the check needs no drain.
    platform.clipboard().getText([&](const std::string& t) { pasted = t; });
    EXPECT_EQ(pasted, "1A131-T00Z5-B");
}

}  // namespace
}  // namespace zembra
