// The desktop HTTP client and reachability probe against a real server on 127.0.0.1: answers,
// error statuses, timeouts, the body cap, refused connections, refused schemes, redirects,
// picture decoding, and shutting down with a transfer in flight. Answers only ever arrive
// through the main queue, which the tests pump.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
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

// Collects the lines for the tests to look at. Appending takes the mutex because lines may be
// written from a thread other than the test's.
class RecordingLog : public Log {
public:
    void write(const std::string& line) override {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

// A small HTTP/1.1 server on a free loopback port, one thread per connection, every answer
// closing its connection. Small enough to read, real enough for curl.
class LoopbackServer {
public:
    // The defaults make an empty 200 answer that announces its length, so a handler can name just
    // the fields it cares about, as in {404, "no such thing"}.
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;
        bool sendLength = true;   // false: the body runs until the connection closes
    };
    using Handler = std::function<Reply(const std::string& method, const std::string& path)>;

    // The accepting thread starts last, once the socket listens and the port is known. If
    // listening fails, the test is marked as failed, no thread is started and port_ stays 0; the
    // destructor copes with that state.
    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for any free port, so test runs side by side do not collide.
        // getsockname() below tells which one it chose.
        addr.sin_port = 0;
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 32) != 0) {
            ADD_FAILURE() << "cannot listen on loopback";
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    // Order matters here. The accepting thread is joined first, after which no new connection
    // thread can appear; then the connection threads are joined, and the listening socket is
    // closed when nobody polls it any longer. A handler that does not return would hold this up,
    // so tests must release theirs first.
    ~LoopbackServer() {
        stopping_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        std::vector<std::thread> connections;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The list is moved out under the lock and joined outside it, so the lock is not held
            // while waiting for a handler.
            connections.swap(connections_);
        }
        for (auto& t : connections) t.join();
        if (listenFd_ >= 0) ::close(listenFd_);
    }

    // The part before the port is 17 characters long, and the upper-case scheme case below cuts it
    // off by that number.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // A port on which nothing listens: bound once, then closed again.
    static int closedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void acceptLoop() {
        while (!stopping_) {
            // Waiting at most 20 ms at a time lets the loop notice stopping_ soon after it is set.
            // A plain accept() would block until another client came along.
            pollfd p{listenFd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            // The new thread takes over the descriptor, and serve() closes it. The list is locked
            // because the destructor takes it over from another thread.
            connections_.emplace_back([this, fd] { serve(fd); });
        }
    }

    // Handles one request and then closes the connection. The request's headers and body are not
    // looked at: the method and the path from the first line are all a handler gets.
    void serve(int fd) {
        std::string request;
        char buf[4096];
        // A request may arrive in several pieces, so the whole text so far is searched for the
        // blank line that ends the headers. 64 KiB is the point at which reading stops if that
        // line does not come.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        const auto sp1 = request.find(' ');
        // For "GET /ok HTTP/1.1" the spaces are at 3 and 7, and the path is the three characters
        // from position 4. Without a first space this search begins at 0 again, so both results
        // are checked before use.
        const auto sp2 = request.find(' ', sp1 + 1);
        if (sp1 != std::string::npos && sp2 != std::string::npos) {
            const std::string method = request.substr(0, sp1);
            const Reply reply = handler_(method, request.substr(sp1 + 1, sp2 - sp1 - 1));
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Reason\r\nConnection: close\r\n";
            for (const auto& h : reply.headers) out += h + "\r\n";
            if (reply.sendLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            out += "\r\n";
            // An answer to HEAD has the same headers, its length included, but no body may follow
            // them.
            if (method != "HEAD") out += reply.body;
            std::size_t sent = 0;
            while (sent < out.size()) {
                // send() may take just part of the data, hence the loop. MSG_NOSIGNAL turns a
                // write to a closed connection into an error return; without it the signal would
                // end the whole test program.
                ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;   // the client gave up (the body cap), which is fine
                sent += static_cast<std::size_t>(n);
            }
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    // Called from the connection threads, possibly several at once, so whatever it touches must
    // allow for that.
    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    // Set by the thread that destroys the server and read by the accepting thread, so it has to be
    // atomic.
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// The body cap as the tests see it: exactly this many bytes are accepted, and twice as many are
// refused.
constexpr std::size_t MIB = 1024 * 1024;

// Sets up one server, one client and the queue that carries answers back. Requests leave from the
// test's thread, answer() runs on the server's threads, and callbacks run inside queue.drain() on
// the test's thread, so locals written by a callback need no lock.
class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<LoopbackServer>([this](const std::string& method, const std::string& path) {
            return answer(method, path);
        });
        log = std::make_shared<RecordingLog>();
        CurlHttpClient::Options options;
        options.connectTimeoutMs = 5000;
        options.totalTimeoutMs = 1500;   // short, for the sleeping handler; loopback answers are far quicker
        client = std::make_shared<CurlHttpClient>(queue, log, options);
    }
    // The client goes first so that it stops using the server. The slow handler is then released
    // before the server is destroyed, because the server joins its connection threads and would
    // otherwise wait up to two minutes for it.
    void TearDown() override {
        client.reset();
        releaseSlow = true;
        server.reset();
    }

    // Picks the reply by path alone; the method is noted for the reachability test. Unknown paths
    // get a 404 with its own text, so a misspelt path in a test is told apart from "/missing".
    LoopbackServer::Reply answer(const std::string& method, const std::string& path) {
        lastMethod = method;
        if (path == "/ok") return {200, "hello zembra", {"Content-Type: text/plain"}};
        if (path == "/json") return {200, R"({"result":{"interstitial_freq":"3"}})"};
        if (path == "/missing") return {404, "no such thing"};
        if (path == "/server-error") return {500, "boom"};
        if (path == "/empty") return {204, ""};
        if (path == "/big") return {200, std::string(2 * MIB, 'x')};
        if (path == "/big-unannounced") return {200, std::string(2 * MIB, 'y'), {}, false};
        if (path == "/exactly-the-cap") return {200, std::string(MIB, 'z'), {}, false};
        if (path == "/picture") return {200, "PIC 3x2"};
        if (path == "/not-a-picture") return {200, "<html>"};
        if (path.rfind("/redirect/", 0) == 0) {
            // The number is how many redirects are still to come: "/redirect/3" leads to 2, 1 and
            // 0 in turn, and 0 answers with the page.
            const int hops = std::stoi(path.substr(10));
            if (hops == 0) return {200, "landed"};
            return {302, "", {"Location: /redirect/" + std::to_string(hops - 1)}};
        }
        if (path == "/to-file") return {302, "", {"Location: file:///etc/passwd"}};
        if (path == "/to-ftp") return {302, "", {"Location: ftp://127.0.0.1:" + std::to_string(ftpPort) + "/x"}};
        if (path == "/slow") {
            // Tells a waiting test that its transfer has reached the server and is now in flight.
            ++slowStarted;
            // Far beyond any timeout; ends early only when the test tears the server down.
            for (int i = 0; i < 24000 && !releaseSlow; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return {200, "too late"};
        }
        return {404, "unknown path"};
    }

    // Drains the main queue until the condition holds; a generous cap so a hang fails loudly.
    bool pumpUntil(const std::function<bool()>& done) {
        // 30000 rounds with a 1 ms sleep allow at least 30 seconds. The condition is checked after
        // draining, so an answer delivered in this round counts at once.
        for (int i = 0; i < 30000; ++i) {
            queue.drain();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Makes one request and waits for its answer. The callback must not run inside get(), since
    // callers rely on answers arriving through the queue. If nothing comes, an empty response is
    // returned so that the remaining cases still run.
    HttpResponse fetch(const std::string& url) {
        std::optional<HttpResponse> got;
        client->get(url, [&](const HttpResponse& r) { got = r; });
        EXPECT_FALSE(got) << url << ": answered inside the call";
        EXPECT_TRUE(pumpUntil([&] { return got.has_value(); })) << url << ": no answer";
        return got.value_or(HttpResponse{});
    }

    // Declared first and so destroyed last, which keeps it alive beyond the clients that are
    // handed a reference to it.
    MainQueue queue;
    std::unique_ptr<LoopbackServer> server;
    std::shared_ptr<RecordingLog> log;
    std::shared_ptr<CurlHttpClient> client;
    // These two are shared with the server's threads: the slow handler raises the first and
    // watches the second.
    std::atomic<int> slowStarted{0};
    std::atomic<bool> releaseSlow{false};
    // Nothing listens on this port, so no FTP server has to exist. The redirect is expected to
    // fail over its scheme, with the matching error text, and not over the connection.
    int ftpPort = LoopbackServer::closedPort();
    std::string lastMethod;
};

TEST_F(CurlHttpClientTest, AnswersCarryStatusBodyAndAReadableError) {
    // A status of 0 means that no final HTTP answer was had. An answer over the cap keeps its
    // status 200 but is not ok and has an empty body. Some expected error parts lack their first
    // letter, as in "imed out", so that they match with a capital or a small letter.
    struct Case { const char* name; std::string url; bool ok; int status; std::string body; std::string errorPart; };
    const int closed = LoopbackServer::closedPort();
    const std::vector<Case> cases = {
        {"200 answer", server->url("/ok"), true, 200, "hello zembra", ""},
        {"JSON body", server->url("/json"), true, 200, R"({"result":{"interstitial_freq":"3"}})", ""},
        {"204 empty", server->url("/empty"), true, 204, "", ""},
        {"404 status", server->url("/missing"), false, 404, "no such thing", "404"},
        {"500 status", server->url("/server-error"), false, 500, "boom", "500"},
        {"timeout", server->url("/slow"), false, 0, "", "imed out"},
        {"2 MiB announced", server->url("/big"), false, 200, "", CurlHttpClient::BODY_TOO_LARGE},
        {"2 MiB unannounced", server->url("/big-unannounced"), false, 200, "", CurlHttpClient::BODY_TOO_LARGE},
        {"exactly 1 MiB", server->url("/exactly-the-cap"), true, 200, std::string(MIB, 'z'), ""},
        {"refused connection", "http://127.0.0.1:" + std::to_string(closed) + "/ok", false, 0, "", "onnect"},
        {"three redirects", server->url("/redirect/3"), true, 200, "landed", ""},
        {"four redirects", server->url("/redirect/4"), false, 0, "", "edirect"},
        {"redirect to a file", server->url("/to-file"), false, 0, "", ""},
        {"redirect to ftp", server->url("/to-ftp"), false, 0, "", "not supported or disabled"},
        {"file scheme", "file:///etc/passwd", false, 0, "", "refused"},
        {"ftp scheme", "ftp://127.0.0.1/x", false, 0, "", "refused"},
        {"no scheme", "127.0.0.1/ok", false, 0, "", "refused"},
        {"empty URL", "", false, 0, "", "refused"},
        {"upper-case scheme", "HTTP://127.0.0.1:" + server->url("/ok").substr(17), true, 200, "hello zembra", ""},
    };
    for (const auto& c : cases) {
        const HttpResponse r = fetch(c.url);
        EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.error;
        // Compared with == inside EXPECT_TRUE so that a failure prints the size and not a megabyte
        // of text.
        EXPECT_TRUE(r.body == c.body) << c.name << ": body of " << r.body.size() << " bytes";
        if (c.ok) {
            EXPECT_TRUE(r.error.empty()) << c.name << ": " << r.error;
        } else {
            EXPECT_FALSE(r.error.empty()) << c.name;
            // An empty part is found in any text, so the redirect to a file asks just for some
            // error and leaves its wording open.
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << c.name << ": " << r.error;
        }
    }
    EXPECT_FALSE(log->lines.empty()) << "failures go to the diagnostic log";
}

TEST_F(CurlHttpClientTest, RequestsRunInOrderOnOneWorkerAndAllAnswer) {
    std::vector<std::string> order;
    // Odd numbers fetch "/ok" and even ones "/missing". The server gives each connection its own
    // thread and would not keep an order by itself, so the order seen here has to come from the
    // client.
    for (int i = 0; i < 5; ++i)
        client->get(server->url(i % 2 ? "/ok" : "/missing"), [&order, i](const HttpResponse& r) {
            order.push_back(std::to_string(i) + ":" + std::to_string(r.status));
        });
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 5; }));
    EXPECT_EQ(order, (std::vector<std::string>{"0:404", "1:200", "2:404", "3:200", "4:404"}));
}

TEST_F(CurlHttpClientTest, PicturesAreDecodedByTheHookOrReportAnError) {
    // Stand-in for the SDL decoder: "PIC WxH" becomes a WxH picture, anything else is not one.
    auto fakeDecoder = [](const std::string& bytes) -> std::shared_ptr<const Image> {
        int w = 0, h = 0;
        // Both numbers must be read, so "<html>" gives null, which is how a decoder reports bytes
        // that are not a picture.
        if (std::sscanf(bytes.c_str(), "PIC %dx%d", &w, &h) != 2) return nullptr;
        auto image = std::make_shared<Image>();
        image->width = w;
        image->height = h;
        // Four bytes for each pixel: a 3 x 2 picture has 24 of them, all 255, which is opaque
        // white.
        image->rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
        return image;
    };
    // A width of 0 stands for an expected failure, and errorPart then says what the error must
    // mention.
    struct Case { const char* name; bool withDecoder; std::string url; int width; std::string errorPart; };
    const std::vector<Case> cases = {
        {"no decoder set", false, server->url("/picture"), 0, "no image decoder"},
        {"decoded", true, server->url("/picture"), 3, ""},
        {"not a picture", true, server->url("/not-a-picture"), 0, "not a picture"},
        {"404", true, server->url("/missing"), 0, "404"},
        {"too large", true, server->url("/big"), 0, CurlHttpClient::BODY_TOO_LARGE},
        {"refused scheme", true, "file:///tmp/x.png", 0, "refused"},
    };
    for (const auto& c : cases) {
        // The hook stays set on the client between requests, so it is set anew for each case; an
        // empty function stands for no decoder.
        client->setImageDecoder(c.withDecoder ? CurlHttpClient::ImageDecoder(fakeDecoder) : CurlHttpClient::ImageDecoder());
        bool answered = false;
        std::shared_ptr<const Image> image;
        std::string error;
        // Picture and error are delivered together: on success the error is empty, on failure the
        // picture is null.
        client->downloadImage(c.url, [&](std::shared_ptr<const Image> i, const std::string& e) {
            answered = true;
            image = std::move(i);
            error = e;
        });
        EXPECT_FALSE(answered) << c.name << ": answered inside the call";
        ASSERT_TRUE(pumpUntil([&] { return answered; })) << c.name;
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
    // Ten minutes, while the slow handler itself lasts about two and the wait below is 60 seconds.
    // A shutdown that waited for either would miss that limit.
    patient.totalTimeoutMs = 600000;
    auto doomed = std::make_shared<CurlHttpClient>(queue, log, patient);
    int answers = 0;
    doomed->get(server->url("/slow"), [&](const HttpResponse&) { ++answers; });
    // Waits behind the slow request and has not been started when the client goes away.
    doomed->get(server->url("/ok"), [&](const HttpResponse&) { ++answers; });
    // Without this wait the client might be destroyed before the transfer had begun, and there
    // would be nothing in flight to stop.
    ASSERT_TRUE(pumpUntil([&] { return slowStarted.load() > 0; }));
    // Runs on another thread so that a destructor that blocks shows up as a timeout the test can
    // report.
    auto destroyed = std::async(std::launch::async, [&doomed] { doomed.reset(); });
    ASSERT_EQ(destroyed.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "shutdown waits for the server";
    // An answer already posted to the queue would run here, so the count is checked after this.
    queue.drain();
    EXPECT_EQ(answers, 0) << "nobody waits for answers after shutdown";
}

TEST_F(CurlHttpClientTest, ReachabilityCountsAnyAnswerAsUpAndNoAnswerAsDown) {
    // A 404 still proves that a server is there, so it counts as up. A refused connection and a
    // server that stays silent beyond the 500 ms limit count as down.
    struct Case { const char* name; std::string url; bool reachable; };
    const std::vector<Case> cases = {
        {"server answers 200", server->url("/ok"), true},
        {"server answers 404", server->url("/missing"), true},
        {"nothing listens", "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/", false},
        {"server too slow", server->url("/slow"), false},
    };
    for (const auto& c : cases) {
        CurlReachability reachability(client, c.url, 500);
        // Before the first probe there is no result at all, which is different from a result of
        // false.
        EXPECT_FALSE(reachability.lastResult().has_value()) << c.name;
        std::optional<bool> verdict;
        reachability.probe([&](bool up) { verdict = up; });
        EXPECT_FALSE(verdict) << c.name << ": answered inside the call";
        ASSERT_TRUE(pumpUntil([&] { return verdict.has_value(); })) << c.name;
        EXPECT_EQ(*verdict, c.reachable) << c.name;
        // The verdict given to the callback is also remembered for later calls.
        EXPECT_EQ(reachability.lastResult(), c.reachable) << c.name;
    }
    // A probe asks for headers alone and so does not fetch a page it has no use for.
    EXPECT_EQ(lastMethod, "HEAD");
}

TEST_F(CurlHttpClientTest, AProbeAnsweringAfterItsReachabilityIsGoneIsHarmless) {
    bool answered = false;
    {
        // The queue is not drained inside this block, so the answer can be delivered only after
        // the object is gone. The callback must still be called, and delivering it must not touch
        // the destroyed object.
        CurlReachability reachability(client, server->url("/ok"));
        reachability.probe([&](bool) { answered = true; });
    }
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
}

}  // namespace
}  // namespace zembra
