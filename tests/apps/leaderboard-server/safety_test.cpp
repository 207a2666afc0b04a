// What the server does with abuse and mistakes: the rate limit, bounded
// requests, bodies that must not turn into requests, private codes kept out
// of the log, and junk that never stops it answering.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "support/raw_http.hpp"
#include "load/server_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_boards.hpp"

namespace prism::leaderboard {
namespace {

// Starts a real server process on a fresh folder and checks what comes back for hostile or broken
// requests. A test calls Start first, since server is null until then. It then sends well-formed
// requests through an HTTP client, or exact bytes through SendRaw when the client would not build
// such a request. The outcome is read from the reply, from the board's rows or from the server's
// log.
class SafetyTest : public ::testing::Test {
protected:
    // The default turns the rate limit off, because the tests send many requests from one address.
    // Flags passed in replace that default rather than add to it. Port 0 lets the system pick a
    // free port, so runs do not collide.
    void Start(std::vector<std::string> more = {"--rate-limit", "0"}) {
        std::vector<std::string> args{"--listen", "127.0.0.1:0", "--boards", test::WriteBoardsFile(folder.path, boards).string(),
                                      "--db", (folder.path / "lb.sqlite").string()};
        args.insert(args.end(), more.begin(), more.end());
        server = std::make_unique<ServerProcess>(args, folder.path / "server.log");
        ASSERT_TRUE(server->Started()) << server->Log();
    }
    std::string Private(const std::string& path) const { return "/lb/" + boards[0].privateCode + "/" + path; }
    std::string Public(const std::string& path) const { return "/lb/" + boards[0].publicCode + "/" + path; }
    std::string Pipe() {
        auto client = server->Client();
        return HttpGet(client, Public("pipe")).body;
    }

    // Declared before server, so it is destroyed after it: the database and log files live in this
    // folder.
    test::TempFolder folder;
    std::vector<BoardConfig> boards = test::MakeBoards({100, 100});
    std::unique_ptr<ServerProcess> server;
};

TEST_F(SafetyTest, AClientOverItsRateGets429UntilItsBucketRefills) {
    // Two tokens a second into a bucket that holds five.
    Start({"--rate-limit", "2", "--rate-burst", "5"});
    auto client = server->Client();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(HttpGet(client, Public("pipe")).status, 200) << i;
    // The five reads emptied the bucket, and this write is refused although it uses the other
    // code: both kinds of request draw on one bucket. This relies on less than half a second
    // having passed, the time in which a token comes back.
    HttpReply refused = HttpGet(client, Private("add/Ann/1"));
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body, "too many requests; slow down");
    // The next token is at most half a second away, but the header holds whole seconds, so it is
    // rounded up to 1.
    EXPECT_EQ(refused.headers.find("Retry-After")->second, "1");
    EXPECT_EQ(refused.headers.find("Access-Control-Allow-Origin")->second, "*");
    // 0.6 s at 2 tokens a second gives back about 1.2 tokens: enough for the next request, while
    // the 0.2 left over refuses the one after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(HttpGet(client, Private("add/Ann/1")).status, 200);
    EXPECT_EQ(HttpGet(client, Private("add/Ann/2")).status, 429);
}

TEST_F(SafetyTest, RequestsAreBoundedAndABodyNeverBecomesARequest) {
    Start();
    auto client = server->Client();
    // This row is the witness for the whole test: if any clear below were carried out, it would be
    // gone at the end.
    ASSERT_EQ(HttpGet(client, Private("add/Ann/5")).body, "OK");
    std::string head = "Host: x\r\n";
    struct Case {
        std::string bytes;
        std::string status;
    } cases[] = {
        {"GET /lb/" + std::string(3000, 'a') + " HTTP/1.1\r\n" + head + "\r\n", "414"},
        {"GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n" + head + "\r\n", "414"},
        {"GET " + Public("pipe") + " HTTP/1.1\r\n" + head + "Content-Length: 9\r\n\r\n123456789", "413"},
        {"POST " + Private("clear") + " HTTP/1.1\r\n" + head + "Content-Length: 3\r\n\r\nabc", "405"},
        {"DELETE " + Private("clear") + " HTTP/1.1\r\n" + head + "\r\n", "405"},
    };
    for (const auto& c : cases) {
        std::string answer = test::SendRaw(server->Port(), c.bytes);
        // "HTTP/1.1 " is 9 characters and the status 3, so the first 12 hold both.
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + c.status) << answer.substr(0, 200);
    }
    // Requests hidden in bodies, small and past the body bound, are never carried out.
    std::string smuggled = "GET " + Private("clear") + " HTTP/1.1\r\n" + head + "\r\n";
    // Padding 0 puts the hidden clear at the very start of the body; 5000 puts it behind more
    // bytes than the body bound allows.
    for (std::size_t padding : {0, 5000}) {
        std::string body = std::string(padding, 'y') + smuggled;
        // If the server refused this body unread but kept the connection open, its bytes would be
        // parsed as the next request.
        test::SendRaw(server->Port(), "GET " + Public("pipe") + " HTTP/1.1\r\n" + head +
                                          "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        // The zero-size chunk ends the chunked body, so what follows stands exactly where a second
        // request on the same connection would.
        test::SendRaw(server->Port(), "GET " + Public("pipe") + " HTTP/1.1\r\n" + head +
                                          "Transfer-Encoding: chunked\r\n\r\n" + "5\r\nhello\r\n0\r\n\r\n" + body);
    }
    // Searching backwards from position 0 can match only there, which makes this a test for a
    // prefix.
    EXPECT_EQ(Pipe().rfind("Ann|5|", 0), 0u) << Pipe();
}

TEST_F(SafetyTest, PrivateCodesNeverReachTheLog) {
    Start();
    auto client = server->Client();
    HttpGet(client, Private("add/Ann/5"));
    HttpGet(client, Private("add-pipe/" + boards[1].privateCode + "/5"));  // a code as a name
    HttpGet(client, "/lb/" + boards[1].privateCode + "/clear");
    HttpGet(client, Public("pipe"));
    HttpGet(client, Public("add/Eve/1"));
    HttpGet(client, "/lb/" + boards[0].privateCode + "x/pipe");  // not a code of ours, maybe someone's
    // The long tail takes the target past the length bound, and whatever is logged about a refused
    // request must hide the code too.
    test::SendRaw(server->Port(), "GET " + Private("pipe") + std::string(9000, 'z') + " HTTP/1.1\r\n\r\n");
    std::string log = server->Log();
    for (const auto& board : boards) {
        EXPECT_EQ(log.find(board.privateCode), std::string::npos) << log;
        // Looking for the first 12 characters also catches a code that was cut, but not short
        // enough; the log may show four.
        EXPECT_EQ(log.find(board.privateCode.substr(0, 12)), std::string::npos) << log;
    }
    EXPECT_NE(log.find("127.0.0.1 GET /lb/" + boards[0].privateCode.substr(0, 4) + "\u2026/add/Ann/5 200 "),
              std::string::npos)
        << log;
    // A public code is logged whole, and an add through it is answered 403.
    EXPECT_NE(log.find("GET /lb/" + boards[0].publicCode + "/add/Eve/1 403 "), std::string::npos) << log;
}

TEST_F(SafetyTest, JunkNeverStopsTheServerAnswering) {
    Start();
    auto client = server->Client();
    // A fixed seed gives the same junk on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The two bytes \xc3\xa9 form one UTF-8 letter, but bytes are picked singly, so broken
    // sequences turn up as well.
    const std::string alphabet = "/%|*+-_.~azAZ09 \t\x01\x7f\xc3\xa9\xff?#&=";
    for (int i = 0; i < 400; ++i) {
        std::string path = "/lb/" + (i % 2 ? boards[0].privateCode : boards[0].publicCode) + "/";
        for (int k = static_cast<int>(random() % 40); k > 0; --k) {
            char c = alphabet[random() % alphabet.size()];
            static const char* HEX = "0123456789ABCDEF";
            // With a signed char, 0xc3 would be negative and would index HEX out of range.
            auto byte = static_cast<unsigned char>(c);
            // Bytes that cannot stand in a request line are always escaped, so 0xc3 becomes %C3.
            // The others are escaped one time in three, and a bare % that stays makes a malformed
            // escape.
            path += (byte <= 0x20 || byte >= 0x7f || random() % 3 == 0) ? std::string{'%', HEX[byte >> 4], HEX[byte & 15]}
                                                                        : std::string(1, c);
        }
        HttpReply reply = HttpGet(client, path);
        // Any refusal will do; what fails is no status at all, or one from 500 up.
        ASSERT_GT(reply.status, 0) << path;
        ASSERT_LT(reply.status, 500) << path;
    }
    for (int i = 0; i < 50; ++i) {
        std::string bytes;
        for (int k = static_cast<int>(random() % 300); k > 0; --k) bytes += static_cast<char>(random());
        test::SendRaw(server->Port(), bytes, 0.02);
    }
    EXPECT_EQ(HttpGet(client, Private("add/Still/1")).body, "OK");
}

}  // namespace
}  // namespace prism::leaderboard
