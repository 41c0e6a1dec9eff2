// The local rate prompt: its three conditions (days since the first launch, events, launches)
// must all hold, the counts add up across runs in its own store and start over for a new
// version, and the dialog's three buttons do what they say: rate opens the store page and stops
// the asking, later starts the counting over, never stops it; a dismissed dialog chooses nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/standins/LocalRatePrompt.h"
#include "platform/desktop/standins/OverlayAlerts.h"
#include "platform/headless/HeadlessDateTime.h"
#include "platform/headless/HeadlessLocalStores.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/headless/HeadlessUrlOpener.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

// The day limits are built from the class's own constant, so a row can sit exactly on the edge: 2
// * DAY_MS - 1 is one millisecond short of two days.
constexpr std::int64_t DAY_MS = LocalRatePrompt::DAY_MS;

// Every text and the app id are filled in here, so a test varies nothing but the conditions. The
// app id comes back in the store address expected when the rate button is tapped.
RatePromptSettings settingsWith(RatePromptConditions conditions) {
    RatePromptSettings s;
    s.appId = "com.zembra.game";
    s.title = "Rate This App";
    s.message = "If you like this app, please rate it!";
    s.rateLabel = "Rate Now";
    s.laterLabel = "Ask Me Later";
    s.neverLabel = "Don't ask again";
    s.conditions = conditions;
    return s;
}

// One device: its stores, wall clock and screen last across runs of the game.
struct Device {
    MainQueue queue;
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(nullptr);
    std::shared_ptr<HeadlessLocalStores> stores = std::make_shared<HeadlessLocalStores>(nullptr, log);
    std::shared_ptr<HeadlessDateTime> clock = std::make_shared<HeadlessDateTime>();
    std::shared_ptr<HeadlessUrlOpener> urls = std::make_shared<HeadlessUrlOpener>(nullptr, log);
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> overlay = stage->addChild(std::make_shared<Container>());
    // Members are built in declaration order, and this initialiser uses the overlay, queue and
    // log, so it has to stay below all three.
    std::shared_ptr<OverlayAlerts> alerts = std::make_shared<OverlayAlerts>(overlay, queue, log);

    // Lookups such as "overlay/alert/button_0" begin with this name, so without it the taps and
    // label checks would find no child.
    Device() { overlay->name = "overlay"; }
    // A launch of the game.
    std::unique_ptr<LocalRatePrompt> launch(const std::string& version = "1.3") {
        // Constructing the prompt is what counts as a launch; no further call is needed. In
        // "prompt = device.launch()" the new run is built before the old one is destroyed, so two
        // briefly share the same stores.
        return std::make_unique<LocalRatePrompt>(alerts, urls, stores, clock, queue, log, version);
    }
    // Presses and releases at the centre of the child's bounds through the stage, so the touch
    // takes the route of a real one. The path must name a child on the stage, because the result
    // is used unchecked.
    void tap(const std::string& path) {
        const Rect b = stage->child(path)->getBounds(nullptr);
        stage->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        stage->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    }
};

// The three numbers of the conditions are days, events and launches, in that order. A zero asks
// for nothing: {0, 11, 0} is met on the day of the first launch once 11 events are counted. Each
// "short" row of {1, 2, 2} leaves one limit unmet while the other two hold, which catches a check
// that joins them with "or".
TEST(LocalRatePrompt, EveryConditionMustHold) {
    struct Case { const char* name; RatePromptConditions c; int launches; std::int64_t afterMs; int events; bool met; };
    for (const Case& k : {
             Case{"the game's 11 events, 10 counted", {0, 11, 0}, 1, 0, 10, false},
             Case{"the game's 11 events, 11 counted", {0, 11, 0}, 1, 0, 11, true},
             Case{"3 launches, 2 made", {0, 0, 3}, 2, 0, 0, false},
             Case{"3 launches, 3 made", {0, 0, 3}, 3, 0, 0, true},
             Case{"2 days, one ms short", {2, 0, 0}, 1, 2 * DAY_MS - 1, 0, false},
             Case{"2 days, 2 passed", {2, 0, 0}, 1, 2 * DAY_MS, 0, true},
             Case{"all three, days short", {1, 2, 2}, 2, DAY_MS - 1, 2, false},
             Case{"all three, events short", {1, 2, 2}, 2, DAY_MS, 1, false},
             Case{"all three, launches short", {1, 2, 2}, 1, DAY_MS, 2, false},
             Case{"all three met", {1, 2, 2}, 2, DAY_MS, 2, true},
         }) {
        Device device;
        std::unique_ptr<LocalRatePrompt> prompt;
        // All launches happen at the same clock time, so the later jump measures the full time
        // since the first one.
        for (int i = 0; i < k.launches; ++i) prompt = device.launch();
        // In the row with 3 launches made the count is already reached here, so the false result
        // can come only from configure not having been called yet.
        EXPECT_FALSE(prompt->conditionsMet()) << k.name << ": met before configure";
        prompt->configure(settingsWith(k.c));
        device.clock->jump(k.afterMs);
        for (int i = 0; i < k.events; ++i) prompt->incrementEvent();
        EXPECT_EQ(prompt->conditionsMet(), k.met) << k.name;
    }
}

TEST(LocalRatePrompt, CountsAddUpAcrossRunsAndStartOverForANewVersion) {
    Device device;
    auto first = device.launch();
    for (int i = 0; i < 5; ++i) first->incrementEvent();
    // The first run is gone before the second starts, so the 5 events can reach it only through
    // the stores. Neither run is configured: counting does not depend on it.
    first.reset();
    device.clock->jump(3 * DAY_MS);

    auto second = device.launch();
    EXPECT_EQ(second->events(), 5);
    EXPECT_EQ(second->launches(), 2);
    EXPECT_EQ(second->daysSinceFirstLaunch(), 3);

    // The launch that brings the new version counts itself, hence 1 and not 0, and the
    // first-launch time moves to the current clock, so the 3 days already passed drop to 0.
    auto upgraded = device.launch("1.4");
    EXPECT_EQ(upgraded->events(), 0);
    EXPECT_EQ(upgraded->launches(), 1);
    EXPECT_EQ(upgraded->daysSinceFirstLaunch(), 0);
}

// Rate and never both set the rated flag and leave the 11 events alone; later leaves the flag
// unset and clears the events. The flag therefore means "do not ask again for this version", not
// that the player really rated.
TEST(LocalRatePrompt, EachButtonDoesWhatItSaysAndTheAnswerOutlivesTheRun) {
    struct Case { int button; RateChoice choice; bool rated; int eventsAfter; std::vector<std::string> urls; };
    for (const Case& c : {Case{0, RateChoice::Rate, true, 11, {"market://details?id=com.zembra.game"}},
                          Case{1, RateChoice::Later, false, 0, {}}, Case{2, RateChoice::Never, true, 11, {}}}) {
        Device device;
        auto prompt = device.launch();
        prompt->configure(settingsWith({0, 11, 0}));
        for (int i = 0; i < 11; ++i) prompt->incrementEvent();
        std::vector<std::string> heard;
        prompt->onShown.add([&heard] { heard.emplace_back("shown"); });
        // Choices go into the same list as the shown report, so the check after the first drain
        // also proves that no choice is reported before a button is tapped.
        prompt->onChosen.add([&heard](RateChoice) { heard.emplace_back("chosen"); });
        std::vector<RateChoice> chosen;
        prompt->onChosen.add([&chosen](RateChoice ch) { chosen.push_back(ch); });

        prompt->prompt("Rate This App", "If you like this app, please rate it!");
        EXPECT_TRUE(heard.empty()) << "button " << c.button << ": shown reported inside the call";
        device.queue.drain();
        EXPECT_EQ(heard, std::vector<std::string>{"shown"}) << "button " << c.button;
        EXPECT_EQ(device.stage->as<TextField>("overlay/alert/button_2/label")->text, "Don't ask again");

        device.tap("overlay/alert/button_" + std::to_string(c.button));
        // The dialog hands over the pressed button through the queue, so the choice is there only
        // after this drain.
        device.queue.drain();
        EXPECT_EQ(chosen, std::vector<RateChoice>{c.choice}) << "button " << c.button;
        EXPECT_EQ(prompt->isRatedThisVersion(), c.rated) << "button " << c.button;
        EXPECT_EQ(prompt->events(), c.eventsAfter) << "button " << c.button;
        // Two different reasons lead to false here: for rate and never the flag blocks it although
        // 11 events still stand, for later the events are back at 0 of 11.
        EXPECT_FALSE(prompt->conditionsMet()) << "button " << c.button << ": would ask again at once";
        EXPECT_EQ(device.urls->opened(), c.urls) << "button " << c.button;

        // The same version is launched again, so the answer has to be read back from the stores; a
        // flag held only in the object would be lost here.
        prompt = device.launch();
        EXPECT_EQ(prompt->isRatedThisVersion(), c.rated) << "button " << c.button << ", next run";
    }
}

TEST(LocalRatePrompt, ADismissedDialogChoosesNothingAndAsksAgainLater) {
    Device device;
    auto prompt = device.launch();
    prompt->configure(settingsWith({0, 1, 0}));
    prompt->incrementEvent();
    int chosen = 0;
    prompt->onChosen.add([&chosen](RateChoice) { ++chosen; });
    prompt->prompt("Rate This App", "If you like this app, please rate it!");
    ASSERT_TRUE(prompt->isOpen());

    // The dialog reports its dismissal before this call returns. The drain after it gives a
    // wrongly queued choice the chance to show up.
    device.alerts->closeAll();   // the app went to the background
    device.queue.drain();
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(prompt->isOpen());
    // Unlike a tap on later, a dismissal leaves the event count at 1 of 1, so the prompt may be
    // shown again without any new event.
    EXPECT_TRUE(prompt->conditionsMet());
    EXPECT_EQ(prompt->events(), 1);
}

// With a limit of 2 the first event must open nothing in either pass. The second meets the
// conditions and, with autoPrompt on, opens the dialog inside incrementEvent itself: isOpen is
// checked without a drain between.
TEST(LocalRatePrompt, AutomaticPromptingAsksByItselfOnlyWhenSwitchedOn) {
    for (const bool autoPrompt : {false, true}) {
        Device device;
        auto prompt = device.launch();
        RatePromptSettings s = settingsWith({0, 2, 0});
        s.autoPrompt = autoPrompt;
        prompt->configure(s);
        prompt->incrementEvent();
        EXPECT_FALSE(prompt->isOpen()) << "auto " << autoPrompt << ": asked before the conditions held";
        prompt->incrementEvent();
        EXPECT_EQ(prompt->isOpen(), autoPrompt) << "auto " << autoPrompt;
        // Asks the alerts as well as the prompt, so one real dialog must be up, not just a flag
        // set.
        EXPECT_EQ(device.alerts->openCount(), autoPrompt ? 1 : 0) << "auto " << autoPrompt;
    }
}

}  // namespace
}  // namespace zembra
