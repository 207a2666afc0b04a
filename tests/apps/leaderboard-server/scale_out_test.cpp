// Several servers on one PostgreSQL database answer identically: every
// read, on any server, shows every write answered before it on any other,
// and concurrent writes through different servers lose nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "support/postgres_cluster.hpp"
#include "load/server_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_boards.hpp"

namespace prism::leaderboard {
namespace {

// Runs two server processes on one PostgreSQL database with the same boards file, and compares
// what they answer. SetUp makes a new database for each test and starts both servers, or skips the
// test where PostgreSQL cannot be had. Tests write through one server by the private code, read
// through either by the public code, and turn the text they get into a map of names to scores. The
// cluster outlives a single test, so a test that stops it has to start it again.
class ScaleOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::PostgresCluster* cluster = test::PostgresCluster::Shared();
        // A skip in SetUp also keeps the test body from running, so the bodies can use cluster and
        // servers unchecked.
        if (!cluster) GTEST_SKIP() << "PostgreSQL not tested: " << test::PostgresCluster::Unavailable();
        this->cluster = cluster;
        std::string db = cluster->NewDatabase();
        ASSERT_FALSE(db.empty());
        auto file = test::WriteBoardsFile(folder.path, boards);
        // The servers differ only in port and log file. Without the limit switched off, the
        // hundreds of requests from one address would be refused.
        for (int i = 0; i < 2; ++i) {
            servers.push_back(std::make_unique<ServerProcess>(
                std::vector<std::string>{"--listen", "127.0.0.1:0", "--boards", file.string(), "--db", db,
                                         "--rate-limit", "0"},
                folder.path / ("server" + std::to_string(i) + ".log")));
            ASSERT_TRUE(servers.back()->Started()) << servers.back()->Log();
        }
    }

    HttpReply Write(std::size_t server, std::size_t board, const std::string& path) {
        auto client = servers[server]->Client();
        return HttpGet(client, "/lb/" + boards[board].privateCode + "/" + path);
    }
    std::string Pipe(std::size_t server, std::size_t board) {
        auto client = servers[server]->Client();
        return HttpGet(client, "/lb/" + boards[board].publicCode + "/pipe").body;
    }

    // Takes the first field of each line as the name and the number after the first bar as the
    // score: "Ann|10|..." becomes {"Ann", 10}. An empty board gives an empty map. The other fields
    // are dropped, so tests also compare the raw text.
    static std::map<std::string, int> Scores(const std::string& pipe) {
        std::map<std::string, int> scores;
        std::istringstream lines(pipe);
        for (std::string line; std::getline(lines, line);) {
            std::size_t bar = line.find('|');
            scores[line.substr(0, bar)] = std::stoi(line.substr(bar + 1));
        }
        return scores;
    }

    test::PostgresCluster* cluster = nullptr;
    test::TempFolder folder;
    // Board 0 has room for all rows the tests add; board 1 keeps five, so that rows get pushed
    // out.
    std::vector<BoardConfig> boards = test::MakeBoards({1000, 5});
    std::vector<std::unique_ptr<ServerProcess>> servers;
};

TEST_F(ScaleOutTest, AWriteOnOneServerIsReadOnTheOtherAtOnce) {
    const char* steps[] = {"add/Ann/10/1/a", "add/Bob/20", "add/Ann/30/0/better", "delete/Bob", "add/Cid/5",
                           "clear", "add/Dee/1"};
    // after[i] is the whole board once steps[i] is done: Ann's 30 replaces her 10, and the clear
    // leaves nothing.
    std::map<std::string, int> after[] = {{{"Ann", 10}}, {{"Ann", 10}, {"Bob", 20}}, {{"Ann", 30}, {"Bob", 20}},
                                          {{"Ann", 30}}, {{"Ann", 30}, {"Cid", 5}}, {}, {{"Dee", 1}}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // The writer alternates: step 0 goes to server 0 and is read on server 1, step 1 the other
        // way round. Each server thus has to show changes it did not make itself.
        ASSERT_EQ(Write(i % 2, 0, steps[i]).body, "OK") << steps[i];
        std::string seenByOther = Pipe((i + 1) % 2, 0);
        EXPECT_EQ(Scores(seenByOther), after[i]) << "after " << steps[i];
        EXPECT_EQ(seenByOther, Pipe(i % 2, 0)) << "after " << steps[i];
    }
}

TEST_F(ScaleOutTest, ConcurrentWritesThroughBothServersLoseNothing) {
    // 6 threads of 60 writes make 360 for each board. With just 12 names, threads keep hitting the
    // same rows, which is where an update could get lost.
    constexpr int THREADS = 6, WRITES = 60, NAMES = 12;
    // Each thread touches only its own best[t], so no lock is needed; the maps are merged after
    // the joins.
    std::vector<std::map<std::string, int>> best(THREADS);
    std::atomic<int> refused{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t) {
        // t is copied because the loop goes on changing it; the locals taken by reference outlive
        // the threads, which are joined below.
        writers.emplace_back([&, t] {
            std::mt19937 random(t);
            auto a = servers[0]->Client(), b = servers[1]->Client();
            for (int i = 0; i < WRITES; ++i) {
                std::string name = "n" + std::to_string(random() % NAMES);
                int score = static_cast<int>(random() % 100000);
                std::string path = "/lb/" + boards[0].privateCode + "/add/" + name + "/" + std::to_string(score);
                if (HttpGet(i % 2 ? a : b, path).body != "OK") ++refused;
                best[t][name] = std::max(best[t][name], score);
                // The small board: every thread's rows compete for 5 places.
                std::string small = "/lb/" + boards[1].privateCode + "/add/t" + std::to_string(t) + "_" +
                                    std::to_string(i) + "/" + std::to_string(t * WRITES + i);
                // The servers are swapped against the write above: for even i, board 0 goes
                // through server 1 and board 1 through server 0.
                if (HttpGet(i % 2 ? b : a, small).body != "OK") ++refused;
            }
        });
    }
    for (auto& writer : writers) writer.join();
    EXPECT_EQ(refused, 0);
    // A name not seen before starts at 0, and no score is below that, so the maximum is right from
    // the first entry on.
    std::map<std::string, int> expected;
    for (const auto& scores : best)
        for (const auto& [name, score] : scores) expected[name] = std::max(expected[name], score);
    EXPECT_EQ(Scores(Pipe(0, 0)), expected);
    EXPECT_EQ(Pipe(0, 0), Pipe(1, 0));
    // The five highest of all 360 scores, whichever server took them.
    std::map<std::string, int> top;
    // Scores are t * 60 + i, so they run from 0 to 359 without repeats. The top five are 355 to
    // 359; 355 / 60 is 5 and 355 % 60 is 55, which gives t5_55 up to t5_59.
    for (int i = THREADS * WRITES - 5; i < THREADS * WRITES; ++i)
        top["t" + std::to_string(i / WRITES) + "_" + std::to_string(i % WRITES)] = i;
    EXPECT_EQ(Scores(Pipe(1, 1)), top);
    EXPECT_EQ(Pipe(0, 1), Pipe(1, 1));
}

TEST_F(ScaleOutTest, WhileTheDatabaseIsAwayRequestsGet503AndThenItAllComesBack) {
    ASSERT_EQ(Write(0, 0, "add/Ann/10").body, "OK");
    // Requests at once, so that each server holds several connections in its pool.
    auto together = [&](auto request) {
        // Twelve requests at once, six to each server as the callers choose by i % 2; the result
        // is how many were not answered 200.
        std::vector<std::thread> threads;
        std::atomic<int> failed{0};
        for (int i = 0; i < 12; ++i)
            threads.emplace_back([&, i] {
                if (request(i).status != 200) ++failed;
            });
        for (auto& thread : threads) thread.join();
        return failed.load();
    };
    auto read = [&](int i) {
        auto client = servers[i % 2]->Client();
        return HttpGet(client, "/lb/" + boards[0].publicCode + "/pipe");
    };
    ASSERT_EQ(together(read), 0);
    ASSERT_TRUE(cluster->StopServer());
    HttpReply write = Write(0, 0, "add/Bob/20");
    HttpReply away = read(1);
    // The database is started again before any reply is checked, so that no early exit leaves it
    // down for other tests.
    bool restarted = cluster->StartServer();
    ASSERT_TRUE(restarted);
    EXPECT_EQ(write.status, 503);
    EXPECT_EQ(write.body, "the leaderboard storage is unavailable; nothing was changed");
    EXPECT_EQ(away.status, 503);
    EXPECT_NE(servers[0]->Log().find("storage failed: PostgreSQL: "), std::string::npos) << servers[0]->Log();
    // Both servers reconnect on their own, every pooled connection too.
    EXPECT_EQ(together(read), 0);
    // Writes have to recover as well as reads: p0 to p11 add twelve rows.
    EXPECT_EQ(together([&](int i) { return Write(i % 2, 0, "add/p" + std::to_string(i) + "/" + std::to_string(i)); }), 0);
    auto scores = Scores(Pipe(0, 0));
    // Ann and the twelve p rows make 13. Bob's write got a 503 that promised no change, so he must
    // not appear later either.
    EXPECT_EQ(scores.size(), 13u);
    EXPECT_EQ(scores.count("Bob"), 0u);
}

}  // namespace
}  // namespace prism::leaderboard
