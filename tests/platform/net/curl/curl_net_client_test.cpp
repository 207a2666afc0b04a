/*
 * Runs CurlNetClient against a real HTTP server on the loopback address, so connections, delays
 * and failures are real ones. A request returns at once, and its callback runs later, when engine
 * frames or a direct Poll hand over the finished result. The fixture makes its client the current
 * one of Net and runs frames until nothing is pending. The tests cover errors, timeouts, order,
 * requests made from callbacks, pings and a client destroyed while still at work.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/net/curl/curl_net_client.hpp"
#include "platform/net/net.hpp"

namespace prism {
namespace {

// A real HTTP server on a free loopback port, answering on its own thread.
class LoopbackServer {
public:
    // Sets up the handlers before listening begins and returns only once the server is running, so
    // a test can send its first request straight away.
    LoopbackServer() {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such board\n", "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        server.Get(R"(/order/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            // The first one lingers, so a second connection would overtake it.
            if (req.matches[1] == "0") std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // The server's threads write the list while the test thread may read it. The lock is
            // taken after the sleep; held during it, it would keep a later request from recording
            // itself first, which is what the order test looks for.
            std::lock_guard lock(mutex);
            arrivals.push_back(req.matches[1]);
            res.set_content(req.matches[1], "text/plain");
        });
        // Binding happens here and not on the thread, so the port is known before anyone asks for
        // a Url.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: listen_after_bind returns only after stop, so joining first would wait
    // forever.
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Returns a copy made under the lock, so the caller can read it while the server goes on.
    std::vector<std::string> Arrivals() {
        std::lock_guard lock(mutex);
        return arrivals;
    }
    int port = 0;

private:
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> arrivals;
};

// A port nothing listens on: one the system gave out and took back.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which asks the system to pick a free one; getsockname
    // then tells which. The socket never listens, and the port comes back in network byte order.
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(fd);
    return ntohs(address.sin_port);
}

class CurlNetClientTest : public ::testing::Test {
protected:
    // The tests ask through Net, but the fixture keeps the client under its own type to reach
    // PendingCount and settings.
    CurlNetClientTest() : client(std::make_shared<CurlNetClient>()) { Net::SetCurrent(client); }

    // Frames of the game, with a short real pause between them, until
    // nothing is pending; returns the number of frames run.
    int RunFramesUntilSettled() {
        int frames = 0;
        // The limit makes a lost callback a failed test instead of an endless loop.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client->PendingCount() > 0 && std::chrono::steady_clock::now() < limit) {
            engine.Frame(0.02f);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(client->PendingCount(), 0u) << "requests still pending after 10 s";
        return frames;
    }

    // Members are built in this order and destroyed in reverse, so the server is up before the
    // client exists and is the last of them to go.
    LoopbackServer server;
    Engine engine;
    std::shared_ptr<CurlNetClient> client;
};

TEST_F(CurlNetClientTest, AnswersAndFailuresReachTheirCallbacks) {
    struct Case {
        std::string what;
        std::string url;
        bool ok;
        int status;
        std::string body;
        // Parts such as "onnect" leave out the first letter, so they match with or without a
        // capital.
        std::string errorPart;  // in the error text; empty: no error
    };
    // A status of 0 means that no HTTP answer came at all. For a 404 the server's text goes into
    // the error and the body stays empty.
    const std::vector<Case> cases = {
        {"an answer", server.Url("/hello"), true, 200, "hello", ""},
        {"an error status hands over no body", server.Url("/missing"), false, 404, "", "HTTP 404: no such board"},
        {"no server on the port", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", false, 0, "", "onnect"},
        {"another protocol is never fetched", "file:///etc/passwd", false, 0, "", "only http and https"},
    };
    std::vector<std::optional<HttpResponse>> seen(cases.size());
    // The index is captured by value, because the loop is over before the callbacks run.
    for (std::size_t i = 0; i < cases.size(); ++i)
        Net::Get(cases[i].url, [&seen, i](const HttpResponse& r) { seen[i] = r; });
    for (const auto& s : seen) EXPECT_FALSE(s) << "a callback ran inside Get";
    RunFramesUntilSettled();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Must be an ASSERT: the checks after it read through the optional, which is empty if no
        // callback ran.
        ASSERT_TRUE(seen[i]) << c.what;
        EXPECT_EQ(seen[i]->ok, c.ok) << c.what;
        EXPECT_EQ(seen[i]->status, c.status) << c.what;
        EXPECT_EQ(seen[i]->body, c.body) << c.what;
        if (c.errorPart.empty())
            EXPECT_EQ(seen[i]->error, "") << c.what;
        else
            EXPECT_NE(seen[i]->error.find(c.errorPart), std::string::npos) << c.what << ": " << seen[i]->error;
    }
}

TEST_F(CurlNetClientTest, FramesGoOnWhileAnAnswerIsSlowAndATimeoutEndsTheWait) {
    std::optional<HttpResponse> slow;
    Net::Get(server.Url("/slow"), [&](const HttpResponse& r) { slow = r; });
    const int frames = RunFramesUntilSettled();
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body, "late");
    // 600 ms of server time passed in frames of a few milliseconds each.
    EXPECT_GT(frames, 20);

    // 0.2 s is less than the 600 ms that /slow sleeps, so only the timeout can end this request.
    client->settings.timeoutSeconds = 0.2;
    std::optional<HttpResponse> timedOut;
    Net::Get(server.Url("/slow"), [&](const HttpResponse& r) { timedOut = r; });
    RunFramesUntilSettled();
    ASSERT_TRUE(timedOut);
    EXPECT_FALSE(timedOut->ok);
    EXPECT_EQ(timedOut->body, "");
    EXPECT_NE(timedOut->error.find("imed out"), std::string::npos) << timedOut->error;
}

TEST_F(CurlNetClientTest, RequestsToOneHostReachItInTheOrderMade) {
    std::vector<std::string> answered;
    for (int i = 0; i < 5; ++i)
        Net::Get(server.Url("/order/" + std::to_string(i)), [&](const HttpResponse& r) { answered.push_back(r.body); });
    RunFramesUntilSettled();
    const std::vector<std::string> inOrder = {"0", "1", "2", "3", "4"};
    // Checked on both sides: the order in which the server handled the requests and the order in
    // which the callbacks ran.
    EXPECT_EQ(server.Arrivals(), inOrder);
    EXPECT_EQ(answered, inOrder);
}

TEST_F(CurlNetClientTest, ACallbackMayStartTheNextRequest) {
    std::vector<std::string> bodies;
    Net::Get(server.Url("/hello"), [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        Net::Get(server.Url("/order/7"), [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    // The loop stops as soon as nothing is pending, so the second request must already count when
    // the first one ceases to.
    RunFramesUntilSettled();
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello", "7"}));
}

TEST_F(CurlNetClientTest, APingConnectsToTheAddress) {
    // The callbacks append in the order they run, and the checks take the first entry for the open
    // port, so the results must come in the order asked.
    std::vector<PingResult> results;
    Net::Ping("127.0.0.1:" + std::to_string(server.port), [&](const PingResult& p) { results.push_back(p); });
    Net::Ping("127.0.0.1:" + std::to_string(ClosedPort()), [&](const PingResult& p) { results.push_back(p); });
    RunFramesUntilSettled();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok) << results[0].error;
    EXPECT_GE(results[0].milliseconds, 0.0f);
    EXPECT_FALSE(results[1].ok);
    EXPECT_FALSE(results[1].error.empty());
}

TEST_F(CurlNetClientTest, WaitUntilIdleLeavesTheCallbackToTheNextPoll) {
    std::optional<HttpResponse> seen;
    client->Get(server.Url("/slow"), [&](const HttpResponse& r) { seen = r; });
    // Waits for the transfer, not for the callback. The 5 s leave ample room for the 600 ms
    // answer, which still counts as pending until Poll hands it over.
    EXPECT_TRUE(client->WaitUntilIdle(5));
    EXPECT_FALSE(seen);
    EXPECT_EQ(client->PendingCount(), 1u);
    client->Poll();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->body, "late");

    // An empty callback is accepted. 50 ms is too short for /slow, so the wait must give up and
    // return false.
    client->Get(server.Url("/slow"), {});
    EXPECT_FALSE(client->WaitUntilIdle(0.05));
}

TEST_F(CurlNetClientTest, AClientDestroyedWithTransfersInFlightCallsNothing) {
    bool called = false;
    {
        // A client of its own, not shared with Net, so it is destroyed at the end of the block.
        // The flag lives outside the block and can still be read afterwards.
        CurlNetClient doomed;
        doomed.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
        doomed.Get(server.Url("/hello"), [&](const HttpResponse&) { called = true; });
        doomed.Poll();
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace prism
