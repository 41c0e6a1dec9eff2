// The desktop HTTP client and reachability probe against a real server on 127.0.0.1: answers,
// error statuses, timeouts, the body cap, refused connections, refused schemes, redirects,
// picture decoding, and shutting down with a transfer in flight. Answers only ever arrive
// through the main queue, which the tests pump.
#include <gtest/gtest.h>

#include "RecordingLog.h"
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/CurlReachability.h"
#include "runtime/time/MainQueue.h"

namespace zembra {
namespace {

// A loopback port on which nothing listens: bound once, then closed again.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed sin_port asks the kernel for any free port. getsockname then writes the port it
    // chose back into addr.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

constexpr std::size_t MIB = 1024 * 1024;
constexpr const char* BINARY = "application/octet-stream";   // never compressed, so sizes are wire sizes

// Streams `total` copies of `fill` as a chunked body (no Content-Length), in pieces, stopping
// as soon as the client hangs up.
httplib::ContentProviderWithoutLength chunkedBody(std::size_t total, char fill) {
    // The values are captured by copy because the server calls this after the route handler has
    // returned.
    return [total, fill](std::size_t, httplib::DataSink& sink) {
        const std::string piece(64 * 1024, fill);
        for (std::size_t sent = 0; sent < total; sent += piece.size()) {
            // A failed write means the client has gone, and returning false abandons the body. The
            // min trims the last piece when total is not a multiple of 64 KiB; 2 MiB goes out as
            // 32 full pieces.
            if (!sink.write(piece.data(), std::min(piece.size(), total - sent))) return false;
        }
        // Ends the chunked body properly. Without it the client could not tell a complete answer
        // from one that is still coming.
        sink.done();
        return true;
    };
}

// Each test gets a fresh client and an httplib server on a free loopback port, listening on
// its own thread. The one slow route parks its handler until teardown, so the server stops at
// once however long the handler was meant to take.
class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Routes are registered before the listener starts, so no request can meet a half-filled
        // table.
        addRoutes();
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0) << "cannot listen on loopback";
        listener = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 10000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server.is_running()) << "the loopback server did not start";

        log = std::make_shared<RecordingLog>();
        CurlHttpClient::Options options;
        options.connectTimeoutMs = 5000;
        options.totalTimeoutMs = 1500;   // short, for the slow route; loopback answers are far quicker
        client = std::make_shared<CurlHttpClient>(queue, log, options);
    }

    void TearDown() override {
        client.reset();   // closes its kept-alive connections, so no server thread idles on them
        {
            // Set under the mutex the handler waits with, so the notify below cannot fall between
            // its check and its sleep.
            std::lock_guard<std::mutex> lock(slowMutex);
            releaseSlow = true;
        }
        slowReleased.notify_all();
        // False when SetUp stopped before starting the thread, because gtest runs TearDown even
        // after a fatal failure there.
        if (listener.joinable()) {
            server.stop();
            listener.join();
        }
    }

    void addRoutes() {
        // Every request, before routing: which method the last one used.
        server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard<std::mutex> lock(methodMutex);
            lastMethod = req.method;
            // Unhandled passes the request on to the normal routes, so this hook only observes.
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // GET routes answer HEAD as well, without the body.
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello zembra", "text/plain");
        });
        server.Get("/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"result":{"interstitial_freq":"3"}})", "application/json");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server.Get("/server-error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        // set_content announces the length in a header, while the next route sends the same amount
        // with no length. Together they require the cap to hold both for a declared size and for
        // bytes counted on arrival.
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 * MIB, 'x'), BINARY);
        });
        server.Get("/big-unannounced", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(BINARY, chunkedBody(2 * MIB, 'y'));
        });
        // The boundary case: a body of exactly 1 MiB must still be accepted, so the cap is the
        // largest allowed size and not the first refused one.
        server.Get("/exactly-the-cap", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(BINARY, chunkedBody(MIB, 'z'));
        });
        server.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("PIC 3x2", "image/x-test");
        });
        server.Get("/not-a-picture", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>", "text/html");
        });
        // Counts down one hop per redirect: /redirect/3 goes to 2, 1 and 0, so the client follows
        // three redirects before it reads "landed".
        server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int hops = std::stoi(req.matches[1].str());
            if (hops == 0) {
                res.set_content("landed", "text/plain");
            } else {
                res.set_redirect("/redirect/" + std::to_string(hops - 1), 302);
            }
        });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd", 302);
        });
        // Nothing listens on ftpPort, so a client that did follow the redirect would report a
        // failed connection. The test expects a protocol error instead, which shows that the
        // scheme itself was turned down.
        server.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(ftpPort) + "/x", 302);
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before parking, so a test that sees the number rise knows its transfer is in
            // flight.
            ++slowStarted;
            // Far beyond any timeout; ends early only when the test tears the server down.
            std::unique_lock<std::mutex> lock(slowMutex);
            slowReleased.wait_for(lock, std::chrono::minutes(2), [this] { return releaseSlow; });
            res.set_content("too late", "text/plain");
        });
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    std::string methodOfLastRequest() {
        std::lock_guard<std::mutex> lock(methodMutex);
        return lastMethod;
    }

    // Drains the main queue until the condition holds; a generous cap so a hang fails loudly.
    bool pumpUntil(const std::function<bool()>& done) {
        // At least 30 seconds in all, since each of the 30000 rounds sleeps for a millisecond or
        // more. The queue is drained before the condition is tested, so an answer already waiting
        // is seen in the first round.
        for (int i = 0; i < 30000; ++i) {
            queue.drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Turns the asynchronous get() into a blocking call for the tests. The queue is not drained
    // between get() and the first check, so a value present there could only come from a callback
    // run inside get() itself.
    HttpResponse fetch(const std::string& address) {
        std::optional<HttpResponse> got;
        client->get(address, [&](const HttpResponse& r) { got = r; });
        EXPECT_FALSE(got) << address << ": answered inside the call";
        EXPECT_TRUE(pumpUntil([&] { return got.has_value(); })) << address << ": no answer";
        // After a timeout this yields a default response, so the caller's table loop can carry on
        // with its remaining cases.
        return got.value_or(HttpResponse{});
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;
    std::mutex slowMutex;
    std::condition_variable slowReleased;
    bool releaseSlow = false;   // guarded by slowMutex
    // Atomic because server threads increment it while the test thread polls it without a lock.
    std::atomic<int> slowStarted{0};
    std::mutex methodMutex;
    std::string lastMethod;   // guarded by methodMutex
    int ftpPort = closedPort();

    // Declared before client, so it is destroyed after it.
    MainQueue queue;
    std::shared_ptr<RecordingLog> log;
    std::shared_ptr<CurlHttpClient> client;
};

TEST_F(CurlHttpClientTest, AnswersCarryStatusBodyAndAReadableError) {
    // errorPart is matched as a substring. Pieces such as "imed out" and "onnect" leave out the
    // first letter, so the match does not depend on its case. An ok case must have no error text
    // at all.
    struct Case { const char* name; std::string url; bool ok; int status; std::string body; std::string errorPart; };
    const int closed = closedPort();
    // The status tells how far a failed request got. Both oversized bodies keep the 200 that
    // arrived before the body was dropped, while timeouts, refusals and a fourth redirect report
    // 0.
    const std::vector<Case> cases = {
        {"200 answer", url("/ok"), true, 200, "hello zembra", ""},
        {"JSON body", url("/json"), true, 200, R"({"result":{"interstitial_freq":"3"}})", ""},
        {"204 empty", url("/empty"), true, 204, "", ""},
        {"404 status", url("/missing"), false, 404, "no such thing", "404"},
        {"500 status", url("/server-error"), false, 500, "boom", "500"},
        {"timeout", url("/slow"), false, 0, "", "imed out"},
        {"2 MiB announced", url("/big"), false, 200, "", CurlHttpClient::BODY_TOO_LARGE},
        {"2 MiB unannounced", url("/big-unannounced"), false, 200, "", CurlHttpClient::BODY_TOO_LARGE},
        {"exactly 1 MiB", url("/exactly-the-cap"), true, 200, std::string(MIB, 'z'), ""},
        {"refused connection", "http://127.0.0.1:" + std::to_string(closed) + "/ok", false, 0, "", "onnect"},
        {"three redirects", url("/redirect/3"), true, 200, "landed", ""},
        {"four redirects", url("/redirect/4"), false, 0, "", "edirect"},
        {"redirect to a file", url("/to-file"), false, 0, "", ""},
        {"redirect to ftp", url("/to-ftp"), false, 0, "", "not supported or disabled"},
        {"file scheme", "file:///etc/passwd", false, 0, "", "refused"},
        {"ftp scheme", "ftp://127.0.0.1/x", false, 0, "", "refused"},
        {"no scheme", "127.0.0.1/ok", false, 0, "", "refused"},
        {"empty URL", "", false, 0, "", "refused"},
        {"unconfigured server", "http://games.zembra.invalid/games/init", false, 0, "", "names no server"},
        {"upper-case scheme", "HTTP://127.0.0.1:" + std::to_string(port) + "/ok", true, 200, "hello zembra", ""},
    };
    for (const auto& c : cases) {
        const HttpResponse r = fetch(c.url);
        EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.error;
        // EXPECT_TRUE on the comparison, with only the size in the message, keeps a mismatch from
        // printing a body of up to a megabyte.
        EXPECT_TRUE(r.body == c.body) << c.name << ": body of " << r.body.size() << " bytes";
        if (c.ok) {
            EXPECT_TRUE(r.error.empty()) << c.name << ": " << r.error;
        } else {
            EXPECT_FALSE(r.error.empty()) << c.name;
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
        }
    }
    // The log is read under its own mutex because the client may write to it from another thread.
    std::lock_guard<std::mutex> lock(log->mutex);
    EXPECT_FALSE(log->lines.empty()) << "failures go to the diagnostic log";
}

TEST_F(CurlHttpClientTest, RequestsRunInOrderOnOneWorkerAndAllAnswer) {
    std::vector<std::string> order;
    // Odd numbers ask for /ok and even ones for /missing, so the statuses alternate and a swapped
    // pair would show. The callback copies i, since the loop variable has moved on by the time
    // answers arrive.
    for (int i = 0; i < 5; ++i)
        client->get(url(i % 2 ? "/ok" : "/missing"), [&order, i](const HttpResponse& r) {
            order.push_back(std::to_string(i) + ":" + std::to_string(r.status));
        });
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<std::string>{"0:404", "1:200", "2:404", "3:200", "4:404"}));
}

TEST_F(CurlHttpClientTest, PicturesAreDecodedByTheHookOrReportAnError) {
    // Stand-in for the SDL decoder: "PIC WxH" becomes a WxH picture, anything else is not one.
    auto fakeDecoder = [](const std::string& bytes) -> std::shared_ptr<const Image> {
        int w = 0, h = 0;
        // sscanf returns the number of fields it filled, so anything but 2 means the bytes are not
        // in this format; "<html>" fills none.
        if (std::sscanf(bytes.c_str(), "PIC %dx%d", &w, &h) != 2) return nullptr;
        auto image = std::make_shared<Image>();
        image->width = w;
        image->height = h;
        // Four bytes per pixel: the 3 by 2 picture gets 24.
        image->rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
        return image;
    };
    struct Case { const char* name; bool withDecoder; std::string url; int width; std::string errorPart; };
    const std::vector<Case> cases = {
        {"no decoder set", false, url("/picture"), 0, "no image decoder"},
        {"decoded", true, url("/picture"), 3, ""},
        {"not a picture", true, url("/not-a-picture"), 0, "not a picture"},
        {"404", true, url("/missing"), 0, "404"},
        {"too large", true, url("/big"), 0, CurlHttpClient::BODY_TOO_LARGE},
        {"refused scheme", true, "file:///tmp/x.png", 0, "refused"},
    };
    for (const auto& c : cases) {
        // The hook is set anew for each case on the same client, so no case inherits the decoder
        // of the one before it.
        client->setImageDecoder(c.withDecoder ? CurlHttpClient::ImageDecoder(fakeDecoder) : CurlHttpClient::ImageDecoder());
        bool answered = false;
        std::shared_ptr<const Image> image;
        std::string error;
        client->downloadImage(c.url, [&](std::shared_ptr<const Image> i, const std::string& e) {
            answered = true;
            image = std::move(i);
            error = e;
        });
        EXPECT_FALSE(answered) << c.name << ": answered inside the call";
        ASSERT_TRUE(pumpUntil([&] { return answered; })) << c.name;
        // A missing picture counts as width 0, which lets one comparison cover both the decoded
        // case and the failures.
        EXPECT_EQ(image ? image->width : 0, c.width) << c.name << ": " << error;
        if (c.width > 0) {
            EXPECT_EQ(image->height, 2) << c.name;
            EXPECT_TRUE(error.empty()) << c.name << ": " << error;
        } else {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST_F(CurlHttpClientTest, DestroyingTheClientStopsATransferInFlightAndDropsTheQueue) {
    // Timeouts far beyond the cap below: only the stop flag can end the slow transfer in time.
    CurlHttpClient::Options patient;
    // Ten minutes, against the 60 seconds the test allows for shutdown. A client that merely
    // waited for its own timeout would fail.
    patient.totalTimeoutMs = 600000;
    auto doomed = std::make_shared<CurlHttpClient>(queue, log, patient);
    int answers = 0;
    doomed->get(url("/slow"), [&](const HttpResponse&) { ++answers; });
    // Queued behind the slow request on the single worker, so it is still waiting when the client
    // is destroyed.
    doomed->get(url("/ok"), [&](const HttpResponse&) { ++answers; });
    // Waits until the server has the slow request in hand. Destroying the client earlier might
    // only drop a queued request and never interrupt a running one.
    ASSERT_TRUE(pumpUntil([&] { return slowStarted.load() > 0; }));
    // The reset runs on another thread so that this one can put a time limit on a destructor that
    // may block.
    auto destroyed = std::async(std::launch::async, [&doomed] { doomed.reset(); });
    ASSERT_EQ(destroyed.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "shutdown waits for the server";
    // Runs whatever the shutdown may have left in the queue, so a late callback would be counted
    // before the check.
    queue.drain();
    EXPECT_EQ(answers, 0) << "nobody waits for answers after shutdown";
}

TEST_F(CurlHttpClientTest, ASlowPictureDecodeNeverHoldsUpTheReachabilityProbe) {
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> decoding{false};
    client->setImageDecoder([&](const std::string&) -> std::shared_ptr<const Image> {
        // Tells the test that the decode has begun. From here the decoder blocks until the test
        // opens the gate, and it must do so away from the test thread, which goes on pumping.
        decoding = true;
        std::unique_lock<std::mutex> lock(gate);
        // This limit ends before pumpUntil's 30 seconds do, so a probe stuck behind the decode
        // could still get its answer. The check below that the picture is unanswered is there for
        // that case.
        opened.wait_for(lock, std::chrono::seconds(20), [&] { return open; });
        return nullptr;
    });
    bool pictureAnswered = false;
    client->downloadImage(url("/picture"), [&](std::shared_ptr<const Image>, const std::string&) { pictureAnswered = true; });
    ASSERT_TRUE(pumpUntil([&] { return decoding.load(); }));
    CurlReachability reachability(client, url("/ok"), 500);
    std::optional<bool> verdict;
    reachability.probe([&](bool up) { verdict = up; });
    EXPECT_TRUE(pumpUntil([&] { return verdict.has_value(); })) << "the probe waited for the decode";
    EXPECT_EQ(verdict, true);
    EXPECT_FALSE(pictureAnswered);
    {
        // Opening under the mutex means the decoder cannot miss the change between its check and
        // its wait.
        std::lock_guard<std::mutex> lock(gate);
        open = true;
    }
    opened.notify_all();
    // The decoder and the callback both use locals of this test, so the picture has to be answered
    // before they go out of scope.
    EXPECT_TRUE(pumpUntil([&] { return pictureAnswered; }));
}

TEST_F(CurlHttpClientTest, ReachabilityCountsAnyAnswerAsUpAndNoAnswerAsDown) {
    struct Case { const char* name; std::string url; bool reachable; };
    // Any HTTP answer proves that the network works, so a 404 counts as up. Only the absence of an
    // answer counts as down.
    const std::vector<Case> cases = {
        {"server answers 200", url("/ok"), true},
        {"server answers 404", url("/missing"), true},
        {"nothing listens", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", false},
        {"server too slow", url("/slow"), false},
        {"unconfigured server", "http://games.zembra.invalid/", false},
    };
    for (const auto& c : cases) {
        CurlReachability reachability(client, c.url, 500);
        // Each case has its own object, and before the first probe its last result is empty, which
        // is distinct from false.
        EXPECT_FALSE(reachability.lastResult().has_value()) << c.name;
        std::optional<bool> verdict;
        reachability.probe([&](bool up) { verdict = up; });
        EXPECT_FALSE(verdict) << c.name << ": answered inside the call";
        ASSERT_TRUE(pumpUntil([&] { return verdict.has_value(); })) << c.name;
        EXPECT_EQ(*verdict, c.reachable) << c.name;
        EXPECT_EQ(reachability.lastResult(), c.reachable) << c.name;
    }
    // The last probe to reach this server was the one for /slow, as the final case names a
    // different host. HEAD shows that probes ask for no body.
    EXPECT_EQ(methodOfLastRequest(), "HEAD");
}

TEST_F(CurlHttpClientTest, AProbeAnsweringAfterItsReachabilityIsGoneIsHarmless) {
    // Declared outside the block so that it outlives the probe's object and can still be written
    // when the callback runs.
    bool answered = false;
    {
        // The block destroys the object before the queue is drained, so the answer is bound to
        // arrive after it has gone. The caller's callback must run all the same.
        CurlReachability reachability(client, url("/ok"));
        reachability.probe([&](bool) { answered = true; });
    }
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
}

}  // namespace
}  // namespace zembra
