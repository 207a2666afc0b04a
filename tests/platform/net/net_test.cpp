/*
 * Checks that web requests and pings hand over their results later, from an engine frame, and
 * never inside the call that made them. The fixture installs a client whose answers a test sets in
 * advance, the test queues requests through the static Net calls, and engine.Frame then runs the
 * callbacks. Callbacks write into locals captured by reference, so the frame that delivers them
 * has to run while those locals are still in scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/net/net.hpp"
#include "platform/net/offline_net_client.hpp"
#include "platform/net/scripted_net_client.hpp"

namespace prism {
namespace {

class NetTest : public ::testing::Test {
protected:
    // The fixture keeps its own shared_ptr to the client it hands to Net, so a test can script and
    // inspect the very object that serves the requests.
    NetTest() : client(std::make_shared<ScriptedNetClient>()) { Net::SetCurrent(client); }
    Engine engine;
    std::shared_ptr<ScriptedNetClient> client;
};

TEST_F(NetTest, ResultsArriveInTheNextFrameNotInsideTheCall) {
    client->SetResponse("http://127.0.0.1:1/a", {true, 200, "hello", ""});
    client->SetPingResult("127.0.0.1", {true, 3, ""});
    std::vector<std::string> seen;
    Net::Get("http://127.0.0.1:1/a", [&](const HttpResponse& r) { seen.push_back(r.body); });
    Net::Get("http://127.0.0.1:1/missing", [&](const HttpResponse& r) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 0);
        seen.push_back(r.error);
    });
    Net::Ping("127.0.0.1", [&](const PingResult& p) { seen.push_back(p.ok ? "pong" : p.error); });
    Net::Ping("127.0.0.2", [&](const PingResult& p) { seen.push_back(p.ok ? "pong" : p.error); });
    EXPECT_TRUE(seen.empty());
    engine.Frame(0.02f);
    // Results come in the order of the calls, failures among them.
    const std::vector<std::string> expected = {"hello", "not reachable: http://127.0.0.1:1/missing", "pong",
                                               "not reachable: 127.0.0.2"};
    EXPECT_EQ(seen, expected);
    const std::vector<std::string> urls = {"http://127.0.0.1:1/a", "http://127.0.0.1:1/missing"};
    EXPECT_EQ(client->RequestedUrls(), urls);
    EXPECT_EQ(client->PingedAddresses(), (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
}

TEST_F(NetTest, AThrowingCallbackIsLoggedAndOthersStillRun) {
    int ran = 0;
    Net::Get("http://127.0.0.1:1/x", [](const HttpResponse&) { throw std::runtime_error("bad handler"); });
    Net::Get("http://127.0.0.1:1/y", [&](const HttpResponse&) { ++ran; });
    Net::Ping("127.0.0.1");  // result ignored
    engine.Frame(0.02f);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "bad handler"));
    EXPECT_EQ(client->PendingCount(), 0u);
}

TEST_F(NetTest, ARequestFromACallbackCompletesOnTheFollowingPoll) {
    int second = 0;
    Net::Get("http://127.0.0.1:1/first", [&](const HttpResponse&) {
        // Queued while the first frame is handing out results, so it waits for the next poll,
        // which is why one more frame is needed.
        Net::Get("http://127.0.0.1:1/second", [&](const HttpResponse&) { ++second; });
    });
    engine.Frame(0.02f);
    EXPECT_EQ(second, 0);
    engine.Frame(0.02f);
    EXPECT_EQ(second, 1);
}

TEST_F(NetTest, AScriptedFailureHandsOverNoBody) {
    // The scripted body is filled in so that an empty one in the callback shows it was dropped;
    // status 500 proves the callback ran.
    client->SetResponse("http://127.0.0.1:1/error", {false, 500, "<html>internal error</html>", "HTTP 500"});
    HttpResponse seen;
    Net::Get("http://127.0.0.1:1/error", [&](const HttpResponse& r) { seen = r; });
    engine.Frame(0.02f);
    EXPECT_FALSE(seen.ok);
    EXPECT_EQ(seen.status, 500);
    EXPECT_EQ(seen.body, "");
}

TEST_F(NetTest, WithoutAClientEveryRequestFailsAsOfflineOnTheNextFrame) {
    // Net::Current() still gives a usable client after this, as the PendingCount checks rely on.
    Net::SetCurrent(nullptr);
    std::vector<std::string> seen;
    Net::Get("http://127.0.0.1:1/a", [&](const HttpResponse& r) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.body, "");
        seen.push_back(r.ok ? "ok" : r.error);
    });
    Net::Ping("127.0.0.1", [&](const PingResult& p) { seen.push_back(p.ok ? "pong" : p.error); });
    EXPECT_EQ(Net::Current().PendingCount(), 2u);
    EXPECT_TRUE(seen.empty());
    engine.Frame(0.02f);
    EXPECT_EQ(seen, (std::vector<std::string>{OfflineNetClient::OFFLINE_ERROR, OfflineNetClient::OFFLINE_ERROR}));
    EXPECT_EQ(Net::Current().PendingCount(), 0u);
}

}  // namespace
}  // namespace prism
