// The ad helper asking the maker's configuration endpoint through the desktop's HTTP client, with
// a loopback server standing in for the maker: a good answer sets N and fetches the promotion's
// picture; garbage, a body past the client's cap, an error status, a slow server and a closed
// port each end in the defaults with one line, and nothing waits past the client's timeout.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "ads/AdHelper.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/headless/HeadlessLog.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

// Runs the ad helper, the HTTP client and a real server in one process. The server answers on its
// own threads from the answer and status fields, which a test sets before it calls ask(). ask()
// builds a new helper, starts the request and drains the main queue until the helper leaves
// WAITING, because results are delivered only by draining. TearDown lets go of the helper and
// client first, then frees a parked handler, and only then stops and joins the server.
class AdConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/games/init", [this](const httplib::Request& req, httplib::Response& res) {
            // A request whose game_id is missing or different gets a 400, so the good-answer test
            // also proves that configUrl() puts the id in the query.
            if (req.get_param_value("game_id") != "zembra") {
                res.status = 400;
                return;
            }
            // "slow" and "huge" are commands to this handler and are never sent as bodies. Both
            // return before the status field is used.
            if (answer == "slow") {
                std::unique_lock<std::mutex> lock(mutex);
                // The wait outlasts the client's 1.5 second limit, so the client has to give up
                // first. TearDown sets release so that the handler need not sit out the full 10
                // seconds.
                released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
                return;
            }
            if (answer == "huge") {
                // Spaces followed by {} are valid JSON, so only the size, 3 MiB plus 2 bytes, can
                // make this answer fail.
                res.set_content(std::string(3 * 1024 * 1024, ' ') + "{}", "application/json");
                return;
            }
            res.status = status;
            res.set_content(answer, "application/json");
        });
        server.Get("/promo.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("PIC", "image/png");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        // The listener thread needs a moment to start. This polls for up to about ten seconds, so
        // that the first request does not race it.
        for (int i = 0; i < 10000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CurlHttpClient::Options options;
        options.totalTimeoutMs = 1500;
        client = std::make_shared<CurlHttpClient>(queue, log, options);
        client->setImageDecoder([](const std::string& bytes) -> std::shared_ptr<Image> {
            if (bytes != "PIC") return nullptr;
            auto image = std::make_shared<Image>();
            // One pixel needs four RGBA bytes, which is why the buffer below is filled with 4
            // values.
            image->width = image->height = 1;
            image->rgba.assign(4, 255);
            return image;
        });
    }

    void TearDown() override {
        helper.reset();   // it holds the client too
        client.reset();   // closes its kept-alive connections, so the server stops at once
        {
            // The flag changes under the mutex, so a handler between testing it and going to sleep
            // cannot miss the wake-up.
            std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        // The thread was never started if SetUp stopped at its port check, since gtest still runs
        // TearDown then.
        if (listener.joinable()) listener.join();
    }

    std::string host() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Asks as the game does at start-up and waits (on the test's side only) for the answer.
    AdHelper& ask(const std::string& url) {
        Services services;
        services.http = client;
        services.log = log;
        // This replaces the helper of an earlier call, so each case starts from fresh state. The
        // reference returned below is valid only until the next ask() or TearDown.
        helper = std::make_unique<AdHelper>(services);
        helper->createInterstitial("unit", url);
        // Eight seconds is a backstop for a hang. It is longer than the six seconds the failure
        // test allows, so that test's own check reports a late answer.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (helper->answer() == AdHelper::Answer::WAITING && std::chrono::steady_clock::now() < until) {
            queue.drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return *helper;
    }

    std::size_t adLines() const {
        std::size_t n = 0;
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        for (const std::string& line : log->lines()) n += line.rfind("ads: ", 0) == 0 ? 1 : 0;
        return n;
    }

    httplib::Server server;
    int port = 0;
    std::thread listener;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::string answer;
    int status = 200;
    MainQueue queue;
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(nullptr);
    std::shared_ptr<CurlHttpClient> client;
    std::unique_ptr<AdHelper> helper;
};

TEST_F(AdConfigurationTest, AGoodAnswerSetsTheFrequencyAndFetchesThePromotionPicture) {
    // The picture's address is spliced in because the port is known only at run time. The
    // frequency is sent as the string "2" and must still read as the number 2.
    answer = R"({"result": {"interstitial_freq": "2", "ingame_promo": {"image_url": ")" + host() +
             R"(/promo.png", "click_url": "https://games.example.test/", "campaign": "loop"}}})";
    AdHelper& ads = ask(AdHelper::configUrl(host()));
    EXPECT_EQ(ads.interstitialFrequency(), 2);
    EXPECT_EQ(ads.ingame_promo_campaign, "loop");
    // ask() returns once the configuration has been read. The picture is a second request, so the
    // queue has to be drained further before it can arrive.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ads.getPromoImage() && std::chrono::steady_clock::now() < until) {
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(ads.getPromoImage(), nullptr);
    EXPECT_EQ(ads.getPromoImage()->width, 1);
}

TEST_F(AdConfigurationTest, BadAnswersSlowServersAndClosedPortsEndInTheDefaults) {
    // The expected n depends on how the request ended: 3 when the body is not JSON, 0 when the
    // request failed, and NaN when the JSON was read but the frequency was an array.
    struct Case { const char* name; std::string answer; int status; bool closedPort; double n; AdHelper::Answer want; };
    for (const Case& c : {Case{"garbage", "\x01\xff not json", 200, false, 3, AdHelper::Answer::NOT_JSON},
                          Case{"wrong types", R"({"result": {"interstitial_freq": [3], "ingame_promo": 7}})", 200, false,
                               std::nan(""), AdHelper::Answer::READ},
                          Case{"a body past the client's cap", "huge", 200, false, 0, AdHelper::Answer::FAILED},
                          Case{"an error status", R"({"result": {"interstitial_freq": 2}})", 503, false, 0,
                               AdHelper::Answer::FAILED},
                          Case{"a server that never answers", "slow", 200, false, 0, AdHelper::Answer::FAILED},
                          Case{"nobody listening", "", 200, true, 0, AdHelper::Answer::FAILED}}) {
        answer = c.answer;
        status = c.status;
        // The log lives across all the cases, so each one compares against the count taken just
        // before it.
        const std::size_t before = adLines();
        const auto started = std::chrono::steady_clock::now();
        AdHelper& ads = ask(c.closedPort ? "http://127.0.0.1:1/games/init?game_id=zembra" : AdHelper::configUrl(host()));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6)) << c.name << ": bounded by the timeout";
        EXPECT_EQ(ads.answer(), c.want) << c.name;
        // NaN is unequal to itself, so EXPECT_EQ could never pass for the wrong-types case.
        if (std::isnan(c.n)) {
            EXPECT_TRUE(std::isnan(ads.interstitialFrequency())) << c.name;
        } else {
            EXPECT_EQ(ads.interstitialFrequency(), c.n) << c.name;
        }
        EXPECT_EQ(ads.getPromoImage(), nullptr) << c.name;
        EXPECT_EQ(adLines(), before + 1) << c.name;
    }
}

}  // namespace
}  // namespace zembra
