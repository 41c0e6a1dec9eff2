/*
 * Checks when, and how often, the headless doubles of the platform services answer. Operations are
 * started on a HeadlessPlatform built over a MainQueue, and their answers run when the test drains
 * that queue, so a counter is read before and after draining. One table of start functions serves
 * both the timing test and the test that destroys the platform before its answers are delivered.
 * The other tests read packaged files from a real folder and check that the service bundle is
 * complete and writes to one recorder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/headless/HeadlessPlatform.h"

namespace zembra {
namespace {

// One asynchronous operation of a headless double: start(p, done) begins it and arranges for
// done() to run when its completion or report arrives.
struct AsyncCase {
    const char* name;
    std::function<void(HeadlessPlatform&, std::function<void()> done)> start;
};

// The entries come in two kinds: some pass done as the callback of the call itself, others
// subscribe it to a report first and then make the call that causes the report. The arguments of
// an answer are ignored, since only its arrival is counted.
std::vector<AsyncCase> asyncCases() {
    return {
        {"http.get", [](HeadlessPlatform& p, auto done) { p.http().get("http://x/", [done](const HttpResponse&) { done(); }); }},
        {"http.downloadImage",
         [](HeadlessPlatform& p, auto done) {
             p.http().downloadImage("http://x/", [done](std::shared_ptr<const Image>, const std::string&) { done(); });
         }},
        {"files.read",
         [](HeadlessPlatform& p, auto done) {
             // The file does not exist, so this covers a failed read, which has to wait for the
             // drain just as a successful one would.
             p.memoryFiles()->readPackagedFile("missing.js", [done](bool, const std::string&, const std::string&) { done(); });
         }},
        {"reachability.probe", [](HeadlessPlatform& p, auto done) { p.reachability().probe([done](bool) { done(); }); }},
        {"gameServices.signIn", [](HeadlessPlatform& p, auto done) { p.gameServices().signIn([done](bool) { done(); }); }},
        {"gameServices.signOut",
         [](HeadlessPlatform& p, auto done) {
             p.gameServices().onSignedOut.add([done] { done(); });
             p.gameServices().signOut();
         }},
        {"push.register",
         [](HeadlessPlatform& p, auto done) {
             p.push().onToken.add([done](const std::string&) { done(); });
             p.push().registerDevice("000000000000");
         }},
        {"ads.banner.load",
         [](HeadlessPlatform& p, auto done) {
             // The local pointer goes out of scope when start returns, before the queue is
             // drained, and the loaded report must still arrive.
             auto banner = p.ads().createBanner("unit", BannerSize::Standard);
             banner->onLoaded.add([done] { done(); });
             banner->load();
         }},
        {"ads.interstitial.load",
         [](HeadlessPlatform& p, auto done) {
             auto ad = p.ads().createInterstitial("unit");
             ad->onLoaded.add([done] { done(); });
             ad->load();
         }},
        {"video.show",
         [](HeadlessPlatform& p, auto done) {
             // The zone is configured and its video marked ready before show, so that there is
             // something to start and report.
             p.video().configure("1.0", "app", "zone");
             p.video().setVideoReady(true);
             p.video().onStarted.add([done] { done(); });
             p.video().show("zone", false);
         }},
        {"ratePrompt.prompt",
         [](HeadlessPlatform& p, auto done) {
             p.ratePrompt().configure(RatePromptSettings{});
             p.ratePrompt().onShown.add([done] { done(); });
             p.ratePrompt().prompt("Rate This App", "please");
         }},
        {"alerts scripted answer",
         [](HeadlessPlatform& p, auto done) {
             // The answer is scripted before the alert appears, but the callback still has to wait
             // for the drain.
             p.alerts().answerNext(0);
             p.alerts().show("", "Quit?", {"Yes", "No"}, [done](int) { done(); });
         }},
    };
}

TEST(HeadlessDelivery, EveryCompletionArrivesAtTheNextDrainAndNeverInsideTheCall) {
    for (const AsyncCase& c : asyncCases()) {
        // Each case gets its own clock, queue and platform, so an answer left over from one
        // operation can't be counted for the next. The platform uses the other two and is declared
        // last, so it is destroyed first.
        Clock clock;
        MainQueue queue;
        HeadlessPlatform platform(clock, queue);
        int calls = 0;
        c.start(platform, [&calls] { ++calls; });
        EXPECT_EQ(calls, 0) << c.name << " answered inside the call";
        queue.drain();
        EXPECT_EQ(calls, 1) << c.name << " did not answer at the next drain";
        // A second drain catches an answer that was queued twice or that queued itself again.
        queue.drain();
        EXPECT_EQ(calls, 1) << c.name << " answered twice";
    }
}

TEST(HeadlessDelivery, AnswersStillQueuedWhenThePlatformIsGoneDoNothing) {
    // Declared outside the inner block so that the queue, with the answers waiting in it, outlives
    // the platform and its clock.
    MainQueue queue;
    int calls = 0;
    {
        Clock clock;
        HeadlessPlatform platform(clock, queue);
        for (const AsyncCase& c : asyncCases()) c.start(platform, [&calls] { ++calls; });
    }
    queue.drain();   // must neither crash nor touch freed doubles (the sanitizers watch)
    queue.drain();
    // Plain completions (http twice, files, probe) own their callback and still run; the reports
    // of a destroyed double do not.
    EXPECT_EQ(calls, 4);
}

TEST(HeadlessDelivery, PackagedFilesAreReadFromTheFolderAndOnlyPlainNamesAreServed) {
    const TempFolder temp{"zembra-svc-files"};
    const std::filesystem::path& dir = temp.path();
    { std::ofstream(dir / "levels.js") << "{\"lots\":[]}"; }
    Clock clock;
    MainQueue queue;
    HeadlessPlatform::Options options;
    // Naming a folder replaces the files held in memory: packagedFiles() is then set and
    // memoryFiles() is null, the reverse of what the table above relies on.
    options.packagedDirectory = dir.string();
    HeadlessPlatform platform(clock, queue, options);
    ASSERT_NE(platform.packagedFiles(), nullptr);
    ASSERT_EQ(platform.memoryFiles(), nullptr);

    struct Case { const char* name; bool ok; const char* text; };
    for (const Case& c : {Case{"levels.js", true, "{\"lots\":[]}"}, Case{"absent.js", false, ""},
                          Case{"../levels.js", false, ""}, Case{"/etc/hostname", false, ""}, Case{"", false, ""}}) {
        // Fresh for each name, so an earlier result can't pass for this one. The callback writes
        // to these by reference, so they must stay in scope until the drain.
        bool got = false;
        bool ok = false;
        std::string text;
        std::string error;
        platform.services().files->readPackagedFile(c.name, [&](bool o, const std::string& t, const std::string& e) {
            got = true;
            ok = o;
            text = t;
            error = e;
        });
        EXPECT_FALSE(got) << c.name;
        queue.drain();
        // Stops the test here if no answer came, since the values compared below would be just the
        // initial ones.
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name << ": " << error;
        EXPECT_EQ(text, c.text) << c.name;
        // An error text comes with each failure and with no success; a refused name such as
        // "../levels.js" is reported this way too.
        EXPECT_EQ(error.empty(), c.ok) << c.name;
    }
}

TEST(HeadlessDelivery, TheBundleIsCompleteAndSharesOneRecorder) {
    Clock clock;
    MainQueue queue;
    HeadlessPlatform platform(clock, queue);
    const Services s = platform.services();
    EXPECT_TRUE(s.missing().empty()) << s.missing().front();
    s.analytics->logEvent("PlayCount");
    s.urls->open("https://example.invalid/");
    s.log->write("something failed");
    // Three different services were called, and their lines stand in one list in the order of the
    // calls.
    EXPECT_EQ(platform.recorder().lines(),
              (std::vector<std::string>{"analytics.logEvent \"PlayCount\"", "urls.open \"https://example.invalid/\"",
                                        "log.write \"something failed\""}));
    // Resetting video in this copy leaves s as it was, and missing() then gives the name of the
    // empty member.
    Services partial = s;
    partial.video.reset();
    EXPECT_EQ(partial.missing(), std::vector<std::string>{"video"});
}

}  // namespace
}  // namespace zembra
