// The ads, the rewarded video, the store's offers, push and the reminder, played on the headless
// platform through the shell: the interstitial's turns, the configuration answers the maker's
// server may give, the banner across the background, the store's video offer from press to
// rest, the rest across a restart and clock changes, and push badges and link launches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BuildConfig.h"
#include "app/testing/TestGame.h"
#include "shell/OneCarLevels.h"
#include "board/LevelData.h"
#include "runtime/display/TextField.h"
#include "screens/Store.h"
#include "shell/ShellAds.h"
#include "shell/ShellLinks.h"

namespace zembra {
namespace {

const std::string CONFIG_URL = std::string(config::MAKER_HOST) + "/games/init?game_id=zembra";
constexpr std::int64_t HOUR_MS = 3600 * 1000;

// A run whose configuration request gets this answer; started, with the answer read.
struct AdRun {
    TestGame h{{.levelFile = oneCarLevels(1)}};
    // The answer is scripted before start(), which sends the request, and the drain afterwards
    // delivers it. Status 0 stands for no answer from the network; answered = false leaves the
    // address unscripted.
    explicit AdRun(int status = 0, const std::string& body = "", bool answered = true) {
        if (answered) h.platform.http().respond(CONFIG_URL, status, body);
        h.platform.http().respond("http://img.example.test/", 200, "300x120");
        h.start();
        h.queue.drain();
    }
    AdHelper& ads() const { return h.shell->adServices().ads(); }
};

// The text goes into the JSON as it is, so the caller picks the type: 3 makes a number, "\"2\"" a
// text, true a boolean.
std::string freqAnswer(const std::string& freq) { return R"({"result": {"interstitial_freq": )" + freq + "}}"; }

// What each of a row of wins did to the interstitial: "-", "load" or "show".
std::vector<std::string> winOutcomes(AdRun& run, int wins) {
    std::vector<std::string> out;
    for (int i = 0; i < wins; ++i) {
        const auto loads = run.h.calls("ads.interstitial.load");
        const auto shows = run.h.calls("ads.interstitial.show");
        run.h.shell->adServices().checkInterstitial();
        run.h.queue.drain();   // a load fills at the next drain, as a real network's would later
        if (run.h.calls("ads.interstitial.show") > shows) {
            out.emplace_back(run.h.calls("ads.interstitial.load") > loads ? "show+load" : "show");
        } else {
            out.emplace_back(run.h.calls("ads.interstitial.load") > loads ? "load" : "-");
        }
    }
    return out;
}

// With N = 3 the first win does nothing, the second loads and the third shows, and then the count
// starts again; with N = 2 the first win already loads. Zero, negative, fractional and unreadable
// values bring neither a load nor a show in the four wins tried.
TEST(AdHelper, TheInterstitialLoadsOneWinAheadAndShowsOnEveryNthWin) {
    struct Case { const char* freq; std::vector<std::string> want; };
    for (const Case& c : {Case{"3", {"-", "load", "show", "-", "load", "show"}},
                          Case{"\"2\"", {"load", "show", "load", "show"}},
                          // Every win is a turn: the next creative is asked for right after each.
                          Case{"1", {"show+load", "show+load", "show+load"}},
                          Case{"0", {"-", "-", "-", "-"}},
                          Case{"-2", {"-", "-", "-", "-"}},
                          Case{"2.5", {"-", "-", "-", "-"}},
                          Case{"\"often\"", {"-", "-", "-", "-"}}}) {
        AdRun run(200, freqAnswer(c.freq));
        EXPECT_EQ(winOutcomes(run, static_cast<int>(c.want.size())), c.want) << "interstitial_freq " << c.freq;
    }
    // With N = 1 the creative is already asked for when the answer arrives, so the first win shows.
    AdRun every(200, freqAnswer("1"));
    EXPECT_EQ(every.ads().shown(), 0);
    every.h.shell->adServices().checkInterstitial();
    EXPECT_EQ(every.ads().shown(), 1);

    // A turn whose creative did not fill passes without an ad, and counting starts again.
    AdRun dry(200, freqAnswer("2"));
    dry.h.platform.ads().script().interstitialFills = false;
    // Win 1 loads and nothing fills, win 2 is the turn and passes empty, win 3 loads again as the
    // first of a new round. The missed turn is not made up for at win 3.
    EXPECT_EQ(winOutcomes(dry, 3), (std::vector<std::string>{"load", "-", "load"}));
    EXPECT_EQ(dry.ads().turnsMissed(), 1);
}

// The fallbacks differ by cause. A body not accepted as JSON gives 3, so interstitials still run;
// a failed request, a missing result or a promotion without a usable image_url gives 0, which
// means none; a frequency that is no number gives NaN.
TEST(AdHelper, EveryConfigurationAnswerEndsInItsDefaultsWithOneLogLine) {
    const std::string promo =
        R"("ingame_promo": {"image_url": "http://img.example.test/p.png", "click_url": "http://x.example.test/", "campaign": "spring"})";
    struct Case {
        const char* name;
        int status;
        std::string body;
        double n;   // NaN: not a number
        const char* answer;
        const char* campaign;
        bool picture;
    };
    // NaN is unequal to itself, so these rows need the isnan branch below instead of EXPECT_EQ.
    const double NaN = std::nan("");
    // The huge body is well-formed JSON and is refused for its size. A promotion without image_url
    // also discards the valid frequency of 2 beside it, while an empty image_url keeps both the
    // frequency and the campaign. A frequency of true is not read as 1, and the body of a server
    // error is ignored though it would parse.
    for (const Case& c : {
             Case{"a number and a promotion", 200, R"({"result": {"interstitial_freq": 4, )" + promo + "}}", 4, "read", "spring", true},
             Case{"a text holding a number", 200, freqAnswer("\" 5 \""), 5, "read", "", false},
             Case{"not JSON", 200, "<html>502 Bad Gateway</html>", 3, "not JSON", "", false},
             Case{"an empty body", 200, "", 3, "not JSON", "", false},
             Case{"a huge body", 200, "{\"result\": {\"interstitial_freq\": 2, \"pad\": \"" + std::string(200000, 'x') + "\"}}", 3,
                  "not JSON", "", false},
             Case{"nested past the limit", 200, std::string(100000, '[') + std::string(100000, ']'), 3, "not JSON", "", false},
             Case{"no result", 200, R"({"interstitial_freq": 2})", 0, "no result", "", false},
             Case{"a result that is a list", 200, R"({"result": [2]})", 0, "no result", "", false},
             Case{"a top level that is a number", 200, "7", 0, "no result", "", false},
             Case{"a null promotion", 200, R"({"result": {"interstitial_freq": 2, "ingame_promo": null}})", 2, "read", "", false},
             Case{"a promotion that is a word", 200, R"({"result": {"interstitial_freq": 2, "ingame_promo": "soon"}})", 2, "read", "",
                  false},
             Case{"an empty image address", 200,
                  R"({"result": {"interstitial_freq": 2, "ingame_promo": {"image_url": "", "click_url": "http://x.example.test/", "campaign": "c1"}}})",
                  2, "read", "c1", false},
             Case{"no image address", 200,
                  R"({"result": {"interstitial_freq": 2, "ingame_promo": {"click_url": "http://x.example.test/", "campaign": "c2"}}})", 0,
                  "no image_url", "", false},
             Case{"an image address that is a number", 200,
                  R"({"result": {"interstitial_freq": 2, "ingame_promo": {"image_url": 9, "campaign": "c3"}}})", 0, "no image_url", "",
                  false},
             Case{"a frequency that is not a number", 200, freqAnswer("\"soon\""), NaN, "read", "", false},
             Case{"a frequency that is true", 200, freqAnswer("true"), NaN, "read", "", false},
             Case{"no frequency", 200, R"({"result": {}})", NaN, "read", "", false},
             Case{"a server error", 500, "{\"result\": {\"interstitial_freq\": 2}}", 0, "failed", "", false},
             Case{"no answer at all", 0, "", 0, "failed", "", false}}) {
        AdRun run(c.status, c.body);
        const AdHelper& ads = run.ads();
        if (std::isnan(c.n)) {
            EXPECT_TRUE(std::isnan(ads.interstitialFrequency())) << c.name;
        } else {
            EXPECT_EQ(ads.interstitialFrequency(), c.n) << c.name;
        }
        EXPECT_EQ(std::string(AdHelper::answerName(ads.answer())), c.answer) << c.name;
        EXPECT_EQ(ads.ingame_promo_campaign, c.campaign) << c.name;
        // A picture row must cause one download of exactly this address; the others cause none,
        // even where a campaign was read.
        EXPECT_EQ(run.h.calls("http.downloadImage \"http://img.example.test/p.png\""), c.picture ? 1u : 0u) << c.name;
        EXPECT_EQ(ads.getPromoImage() != nullptr, c.picture) << c.name;
        std::size_t lines = 0;
        for (const std::string& line : run.h.calls()) lines += line.find("ads: ") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1u) << c.name << ": one line about the answer";
    }
    // A silent server holds nothing up: no interstitial and no promotion until an answer comes.
    AdRun silent(0, "", false);
    // Before an answer comes the helper reads like one whose request failed: frequency 0 and
    // answer "failed".
    EXPECT_EQ(silent.ads().interstitialFrequency(), 0);
    EXPECT_EQ(std::string(AdHelper::answerName(silent.ads().answer())), "failed");
}

TEST(AdHelper, TheBannerIsCentredTruncatedAndComesBackFromTheBackgroundOnlyWhenItWasUp) {
    TestGame h{{.levelFile = oneCarLevels(1), .screen = {641, 960, 240}}};
    h.platform.ads().script().creativeWidth = 320;
    h.start();
    h.queue.drain();
    const auto banner = h.platform.ads().banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->placement(), (BannerPlacement{160, 0, 320, 50})) << "(641 - 320) / 2, truncated";

    // The two trips differ by one call. showBanner leaves the banner wanted, so activate brings it
    // back; setBannerVisible(false) leaves it unwanted, and an activate that showed it regardless
    // would lay it over the level map.
    AdHelper& ads = h.shell->adServices().ads();
    ads.showBanner();
    h.platform.app().deactivate();
    EXPECT_FALSE(banner->isShown());
    h.platform.app().activate();
    EXPECT_TRUE(banner->isShown());
    // Hidden by a screen (the level map), it stays hidden across the trip.
    h.shell->setBannerVisible(false);
    h.platform.app().deactivate();
    h.platform.app().activate();
    EXPECT_FALSE(banner->isShown());
}

// ---- The rewarded video and the store ----

// A started run with the network up and the store open from the menus.
struct StoreRun {
    TestGame h{{.levelFile = oneCarLevels(1)}};
    // The clock and the video state are set before start(), because the poll for a video begins
    // there. The network flag is set by hand after it, without waiting for a probe.
    explicit StoreRun(bool videoReady, std::int64_t wallMs = HeadlessDateTime::DEFAULT_START_EPOCH_MS) {
        h.platform.dateTime().setNow(wallMs);
        h.platform.video().setVideoReady(videoReady);
        h.start();
        h.shell->netConnectionAvailable = true;
    }
    void openStore() { h.shell->showStore(); }
    // storeScreen() is dereferenced, so openStore() has to come first. pressVideo() needs it too,
    // since it taps a path inside the store.
    StoreIconList& list() const { return h.shell->storeScreen()->storeList(); }
    void pressVideo() { h.tap("gameClip/store/storeList/watchAVideo/btn_1"); }
    HeadlessLocalStore& record() const { return *h.platform.stores().store(StoreIconList::STORE_NAME); }
};

TEST(RewardedVideoHelper, APollThatFindsAVideoOnItsTwentiethCheckSendsOnlyTheSuccess) {
    StoreRun run(false);
    RewardedVideoHelper& video = run.h.shell->adServices().video();
    int success = 0, failed = 0;
    video.onVideoAvailSuccess.add([&success] { ++success; });
    video.onVideoAvailFailed.add([&failed] { ++failed; });
    video.initVideoTimer();   // a new poll over the start-up one
    // The poll checks once a second: 19.5 s hold 19 checks, and the next 600 ms reach 20.1 s, past
    // the twentieth. The video turns up between the two.
    run.h.advance(19500);
    EXPECT_EQ(video.pollChecks(), 19);
    run.h.platform.video().setVideoReady(true);
    run.h.advance(600);
    EXPECT_EQ(video.pollChecks(), 20);
    EXPECT_EQ(success, 1);
    // The twentieth check is also the last, where finding a video and giving up meet. The failure
    // must not follow the success, neither at once nor in the five seconds after.
    EXPECT_EQ(failed, 0);
    run.h.advance(5000);
    EXPECT_FALSE(video.isPollRunning());
    EXPECT_EQ(failed, 0);
}

// Follows one offer through its phases: WAITING from the press, COOLDOWN from the reward,
// AVAILABLE again when the rest has run out, then a second round to see that the reminder is
// replaced.
TEST(Store, AWatchedVideoGivesOneValetRestsFourHoursAndSchedulesTheReminder) {
    // 10:15:30 local time (the headless zone is UTC).
    const std::int64_t at = HeadlessDateTime::DEFAULT_START_EPOCH_MS + (15 * 60 + 30) * 1000;
    StoreRun run(true, at);
    run.h.advance(1100);   // the start-up poll finds the video
    ASSERT_TRUE(run.h.shell->videoAvailable);
    // The wall clock moved on with the 1.1 s above; it is put back so that the end of the rest can
    // be compared exactly.
    run.h.platform.dateTime().setNow(at);
    run.openStore();
    const int valets = run.h.run.levelData.askValetCount;
    run.pressVideo();
    EXPECT_EQ(run.list().phase(), StoreIconList::Phase::WAITING);
    EXPECT_EQ(run.h.platform.analytics().count("Get free Valet - Watch a video"), 1u);
    run.h.frames(3);   // started, then the reward and the end
    EXPECT_FALSE(run.h.shell->isScreenShown(QVR_Stage::LOADING_SLOT));
    EXPECT_EQ(run.h.run.levelData.askValetCount, valets + 1);
    EXPECT_EQ(run.list().phase(), StoreIconList::Phase::COOLDOWN);
    const std::int64_t end = at + 4 * HOUR_MS;   // 14:15:30 the same day
    // Despite its name, lastVideoWatched holds the end of the rest, 10:15:30 plus four hours, and
    // not the moment of watching. The record stores the same value.
    EXPECT_EQ(run.list().lastVideoWatched, end);
    EXPECT_EQ(run.record().flushed().at("lastVideoWatched"), end);
    EXPECT_EQ(run.record().flushed().at("isValetAvailable"), false);
    const auto pending = run.h.platform.notifications().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 1092014);
    // The reminder counts from the grant, which falls some frames after at, hence the 200 ms of
    // play. The 14400 s are the same four hours.
    EXPECT_GE(pending[0].fireTimeEpochMs, at + 14400 * 1000);
    EXPECT_LE(pending[0].fireTimeEpochMs, at + 14400 * 1000 + 200);
    run.h.advance(1000);
    // The second just run and the frames before it leave a little under 3:59:59, and part seconds
    // are dropped, so the text reads 58 and not 59.
    EXPECT_EQ(run.h.shell->storeScreen()->as<TextField>("storeList/watchAVideo/timer_txt")->text, "03 : 59 : 58");

    // Pressing the resting offer does nothing.
    run.h.shell->storeScreen()->storeList().onVideoClick();
    EXPECT_EQ(run.h.calls("video.show"), 1u);

    // The first tick with less than a second left gives the offer back.
    run.h.platform.dateTime().setNow(end - 2100);
    // The clock stands 2100 ms before the end, so this tick leaves 1100 ms, shown as 00 : 00 : 01,
    // and the rest goes on. The second tick after it would be past the end; the first leaves 100
    // ms, less than a second, and the offer returns.
    run.h.advance(1000);
    EXPECT_EQ(run.list().phase(), StoreIconList::Phase::COOLDOWN);
    EXPECT_EQ(run.list().toStateJson()["timerText"], "00 : 00 : 01");
    run.h.advance(2000);
    EXPECT_EQ(run.list().phase(), StoreIconList::Phase::AVAILABLE);
    EXPECT_EQ(run.list().watchAVideo()->currentFrame(), 1);
    EXPECT_EQ(run.record().flushed().at("lastVideoWatched"), -1);

    // The second grant reschedules the reminder under the same id, from its own time.
    const std::int64_t second = run.h.platform.dateTime().nowEpochMs();
    run.pressVideo();
    run.h.frames(3);
    const auto again = run.h.platform.notifications().pending();
    // Still one pending although two were scheduled: the same id replaces the first reminder.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_GE(again[0].fireTimeEpochMs, second + 14400 * 1000);
    EXPECT_EQ(run.h.calls("notifications.schedule"), 2u);
}

TEST(Store, WhenNoVideoCanBeHadTheValetComesAnywayOnceWithOneAlert) {
    // staleVideo first lets the start-up poll find a video, which sets videoAvailable, and then
    // takes the video away. The flag is out of date when the offer is pressed, and the press has
    // to end as if none had been found.
    struct Case { const char* name; bool staleVideo; };
    for (const Case& c : {Case{"no video at all", false}, Case{"the video found earlier is gone", true}}) {
        StoreRun run(c.staleVideo);
        run.h.advance(1100);
        run.h.platform.video().setVideoReady(false);
        EXPECT_EQ(run.h.shell->videoAvailable, c.staleVideo) << c.name;
        run.openStore();
        const int valets = run.h.run.levelData.askValetCount;
        run.pressVideo();
        EXPECT_TRUE(run.h.shell->isScreenShown(QVR_Stage::LOADING_SLOT)) << c.name;
        // The wait lasts twenty checks, one a second. At 19.9 s the loading screen is up and
        // nothing is given; at 20.1 s the last check has found nothing and the valet comes.
        run.h.advance(19900);
        EXPECT_EQ(run.h.run.levelData.askValetCount, valets) << c.name << ": still polling";
        run.h.advance(200);
        EXPECT_FALSE(run.h.shell->isScreenShown(QVR_Stage::LOADING_SLOT)) << c.name << ": the wait has ended";
        EXPECT_EQ(run.h.run.levelData.askValetCount, valets + 1) << c.name;
        EXPECT_EQ(run.h.calls("alerts.show \"Free Valet\""), 1u) << c.name;
        EXPECT_EQ(run.list().phase(), StoreIconList::Phase::COOLDOWN) << c.name;
        EXPECT_EQ(run.h.calls("notifications.schedule"), 1u) << c.name;
        run.h.advance(30000);
        EXPECT_EQ(run.h.run.levelData.askValetCount, valets + 1) << c.name << ": exactly one";
    }
    // Leaving the store while it waits stops the poll: no valet, no alert.
    StoreRun left(false);
    left.openStore();
    const int valets = left.h.run.levelData.askValetCount;
    left.pressVideo();
    left.h.shell->clearStoreScreen();
    // The poll would have given up after 20 s, so by 25 s one still running would have added a
    // valet and opened an alert.
    left.h.advance(25000);
    EXPECT_EQ(left.h.run.levelData.askValetCount, valets);
    EXPECT_EQ(left.h.calls("alerts.show"), 0u);
}

TEST(Store, TheRestSurvivesARestartAndNoClockChangeMakesItLonger) {
    const std::int64_t start = HeadlessDateTime::DEFAULT_START_EPOCH_MS;
    // endFromNow is where the stored end lies relative to the clock at opening. Nine hours is
    // longer than a rest lasts, so it is cut to four; an end already passed leaves the rest to
    // finish at the first tick, and the text of that row is not compared.
    struct Case { const char* name; std::int64_t endFromNow; const char* text; };
    for (const Case& c : {Case{"an hour gone since the grant", 3 * HOUR_MS, "03 : 00 : 00"},
                          Case{"the clock set back while closed", 9 * HOUR_MS, "04 : 00 : 00"},
                          Case{"the clock set past the end while closed", -5000, "00 : 00 : 00"}}) {
        StoreRun run(false, start);
        // The record has to exist before it can be preloaded, and the store screen has not been
        // shown yet.
        run.h.platform.stores().open(StoreIconList::STORE_NAME);
        run.record().preload({{"isValetAvailable", false}, {"lastVideoWatched", start + c.endFromNow}});
        run.openStore();
        EXPECT_EQ(run.list().phase(), StoreIconList::Phase::COOLDOWN) << c.name;
        // With the clock at start - 1000 the tick falls exactly at start, so whole hours are left:
        // 03 : 00 : 00 in the first row and 04 : 00 : 00 in the second.
        run.h.platform.dateTime().setNow(start - 1000);   // the first tick comes a second later
        run.h.advance(1000);
        if (c.endFromNow < 0) {
            EXPECT_EQ(run.list().phase(), StoreIconList::Phase::AVAILABLE) << c.name << ": ends at the first tick";
            continue;
        }
        EXPECT_EQ(run.list().toStateJson()["timerText"], c.text) << c.name;
        EXPECT_LE(run.list().lastVideoWatched - run.h.platform.dateTime().nowEpochMs(), 4 * HOUR_MS) << c.name;
    }
    // Set back while the store is open, the time left goes on falling as the game's clock does.
    StoreRun open(true, start);
    open.h.advance(1100);
    open.openStore();
    open.pressVideo();
    open.h.frames(3);
    open.h.advance(2000);
    const std::string before = open.list().toStateJson()["timerText"];
    open.h.platform.dateTime().jump(-2 * HOUR_MS);
    open.h.advance(1000);
    const std::string after = open.list().toStateJson()["timerText"];
    EXPECT_EQ(before.substr(0, 9), "03 : 59 :");
    // The fields have a fixed width of two digits, so comparing the texts also orders the times.
    EXPECT_LT(after, before) << "one second less, not two hours more";
    EXPECT_EQ(after.substr(0, 5), "03 : ");
    // Set forward past the end, the rest ends at the next tick.
    open.h.platform.dateTime().jump(5 * HOUR_MS);
    // The two jumps together move the clock three hours forward, less than the rest still had. It
    // ends now because the jump back had already pulled the end back with it.
    open.h.advance(1000);
    EXPECT_EQ(open.list().phase(), StoreIconList::Phase::AVAILABLE);
}

TEST(Store, TheRateOfferShowsUntilRatedAndTheStoreIsOneObjectForTheRun) {
    StoreRun run(false);
    run.h.run.levelData.userRated = false;
    run.openStore();
    const auto first = run.h.shell->storeScreen();
    ASSERT_NE(first->storeList().rate()->parent(), nullptr);
    EXPECT_FALSE(first->as<Clip>("closeBtn")->visible) << "from the menus the backdrop leads back";
    const int valets = run.h.run.levelData.askValetCount;
    run.h.tap("gameClip/store/storeList/rate/rate_btn");
    EXPECT_EQ(run.h.run.levelData.askValetCount, valets + 5);
    EXPECT_EQ(first->storeList().rate()->parent(), nullptr);
    EXPECT_EQ(run.h.platform.analytics().count("RateThisApp"), 1u);
    run.h.shell->clearStoreScreen();
    run.h.frames(1);
    run.openStore();
    // The frame run above lets a cleared screen be released. first keeps its object alive, so
    // equal pointers cannot come from a new store at a reused address.
    EXPECT_EQ(run.h.shell->storeScreen(), first);
}

// ---- Push and the reminder ----

TEST(PushHelper, EveryStartRegistersWithFourEncodedValuesInOrder) {
    TestGame h{{.levelFile = oneCarLevels(1)}};
    // The token holds a space, an ampersand and an equals sign. Sent unencoded, it would end early
    // and add a second app_id to the query.
    h.platform.push().setToken(std::string("tok en&app_id=9"));
    h.start();
    h.queue.drain();
    const std::string want = std::string(config::PUSH_HOST) +
                             "/android_devices/add?&registration_id=tok%20en%26app_id%3D9&app_id=" + config::PUSH_GAME_ID +
                             "&app_version=1.3&apns_env=production";
    EXPECT_EQ(h.calls("http.get \"" + want + "\""), 1u);
    // No token (no push on the device): nothing is sent.
    TestGame none{{.levelFile = oneCarLevels(1)}};
    none.platform.push().setToken(std::nullopt);
    none.start();
    none.queue.drain();
    // The text stops after the host, without a closing quote, so a request to any path there would
    // be counted.
    EXPECT_EQ(none.calls("http.get \"" + std::string(config::PUSH_HOST)), 0u);
}

TEST(PushHelper, BadgesFromMessagesAndLaunchesAndTheMoreGamesReset) {
    TestGame h{{.levelFile = oneCarLevels(1)}};
    h.start();
    auto badge = [&h] { return h.shell->adServices().getPushBadge(); };
    struct Step { const char* name; std::function<void()> act; std::optional<std::string> want; };
    HeadlessPushClient& push = h.platform.push();
    // The steps run on one game and each wanted value builds on the one before, so their order
    // matters. A number becomes text, 0 is a badge like others and does not clear it, and what is
    // missing or unusable (a list, 500 digits, a broken launch text) leaves the last good value.
    for (const Step& s : std::vector<Step>{
             {"a message with 3", [&] { push.deliverMessage({{"badge", 3}}); }, "3"},
             {"a message without a badge", [&] { push.deliverMessage({{"other", 1}}); }, "3"},
             {"a message without data", [&] { push.deliverMessage(nullptr); }, "3"},
             {"a message with 0", [&] { push.deliverMessage({{"badge", 0}}); }, "0"},
             {"a launch with 0", [&] { h.platform.app().invoke("openUrl", {R"({"badge": 0})"}); }, "0"},
             {"a launch with \"7\"", [&] { h.platform.app().invoke("openUrl", {R"({"badge": "7"})"}); }, "7"},
             {"a launch that is not JSON", [&] { h.platform.app().invoke("openUrl", {"{badge"}); }, "7"},
             {"another reason", [&] { h.platform.app().invoke("other", {R"({"badge": 2})"}); }, "7"},
             {"a message with a long text", [&] { push.deliverMessage({{"badge", std::string(500, '9')}}); }, "7"},
             {"a message with a list", [&] { push.deliverMessage({{"badge", {1, 2}}}); }, "7"}}) {
        s.act();
        h.queue.drain();
        EXPECT_EQ(badge(), s.want) << s.name;
    }
    EXPECT_EQ(h.platform.stores().store("gcmSO")->flushed().at("badgeNumber"), "7") << "kept for the next start";
    h.shell->netConnectionAvailable = false;
    h.shell->links().onmoreClick();
    EXPECT_EQ(badge(), std::optional<std::string>("7")) << "without network the badge stays";
    h.shell->netConnectionAvailable = true;
    h.shell->links().onmoreClick();
    EXPECT_EQ(badge(), std::nullopt);
}

TEST(PushHelper, ALinkLaunchOpensOnlyAddressesTheOpenerAllows) {
    struct Case { const char* url; bool opened; };
    // An https address and a market: one are opened. The rest fall to their scheme, whatever its
    // letter case, to white space inside or in front, or to a user name before the host; an empty
    // address opens nothing.
    for (const Case& c : {Case{"https://games.example.test/new", true}, Case{"market://details?id=com.zembra.game", true},
                          Case{"", false}, Case{"javascript:alert(1)", false}, Case{"JaVaScRiPt:alert(1)", false},
                          Case{"file:///etc/passwd", false}, Case{"intent://scan#Intent;scheme=zxing;end", false},
                          Case{"data:text/html,<b>hi</b>", false}, Case{"http://games.example.test/a b", false},
                          Case{"http://games.example.test/a\nb", false}, Case{" https://games.example.test/", false},
                          Case{"https://user:pw@games.example.test/", false}}) {
        TestGame h{{.levelFile = oneCarLevels(1)}};
        h.start();
        // dump() escapes the newline in one of the addresses, so the launch text stays valid JSON
        // and it is the address itself that gets refused.
        h.platform.app().invoke("openUrl", {nlohmann::json({{"open_url", c.url}}).dump()});
        h.queue.drain();
        EXPECT_EQ(h.platform.urls().opened().size(), c.opened ? 1u : 0u) << "\"" << c.url << "\"";
    }
}

}  // namespace
}  // namespace zembra
