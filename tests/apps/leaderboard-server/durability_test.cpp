// Nothing answered OK is ever lost: a server killed with SIGKILL in the
// middle of a stream of writes has every acknowledged write after its
// restart, and SIGTERM finishes the requests in flight, answers none
// half-way and closes the database cleanly. On both backends.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "backend_param.hpp"
#include "load/server_process.hpp"
#include "support/test_boards.hpp"

namespace prism::leaderboard {
namespace {

class DurabilityTest : public test::BackendTest {
protected:
    void SetUp() override {
        test::BackendTest::SetUp();
        if (IsSkipped()) return;
        boardsFile = test::WriteBoardsFile(folder.path, boards);
    }

    std::unique_ptr<ServerProcess> Start() {
        auto server = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--boards", boardsFile.string(), "--db", db,
                                     "--rate-limit", "0"},
            folder.path / "server.log");
        EXPECT_TRUE(server->Started()) << server->Log();
        return server;
    }

    // Writers stream adds of fresh names until `stop`; each answered OK is kept.
    struct Stream {
        std::atomic<bool> stop{false};
        std::mutex lock;
        std::map<std::string, int> acknowledged;
        std::set<std::string> sent;
        std::atomic<int> badAnswers{0};
        std::vector<std::thread> writers;
    };

    void StartWriters(Stream& stream, ServerProcess& server, int trial) {
        for (int w = 0; w < WRITERS; ++w) {
            stream.writers.emplace_back([&, w, trial] {
                auto client = server.Client();
                client.set_read_timeout(2, 0);
                for (int i = 0; !stream.stop; ++i) {
                    std::string name = "t" + std::to_string(trial) + "w" + std::to_string(w) + "_" + std::to_string(i);
                    int score = trial * 100000 + i;
                    {
                        std::lock_guard guard(stream.lock);
                        stream.sent.insert(name);
                    }
                    HttpReply reply =
                        HttpGet(client, "/lb/" + boards[0].privateCode + "/add/" + name + "/" + std::to_string(score));
                    if (reply.status == -1) {
                        // No answer: the server is gone, or it shut this connection.
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        continue;
                    }
                    if (reply.status != 200 || reply.body != "OK") {
                        ++stream.badAnswers;
                        continue;
                    }
                    std::lock_guard guard(stream.lock);
                    stream.acknowledged[name] = score;
                }
            });
        }
    }

    static void StopWriters(Stream& stream) {
        stream.stop = true;
        for (auto& writer : stream.writers) writer.join();
    }

    std::map<std::string, int> Board(ServerProcess& server) {
        auto client = server.Client();
        std::string pipe = HttpGet(client, "/lb/" + boards[0].publicCode + "/pipe").body;
        std::map<std::string, int> rows;
        std::istringstream lines(pipe);
        for (std::string line; std::getline(lines, line);) {
            std::size_t bar = line.find('|');
            rows[line.substr(0, bar)] = std::stoi(line.substr(bar + 1));
        }
        return rows;
    }

    static constexpr int WRITERS = 4;
    std::vector<BoardConfig> boards = test::MakeBoards({100000});
    std::filesystem::path boardsFile;
};

TEST_P(DurabilityTest, EveryWriteAnsweredOkSurvivesSigkill) {
    constexpr int TRIALS = 8;
    std::mt19937 random(12345);
    std::map<std::string, int> acknowledged;
    std::size_t answeredBeforeKills = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        auto server = Start();
        ASSERT_TRUE(server->Started());
        Stream stream;
        StartWriters(stream, *server, trial);
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + random() % 120));
        EXPECT_EQ(server->Stop(SIGKILL), -SIGKILL);
        StopWriters(stream);
        EXPECT_EQ(stream.badAnswers, 0);
        answeredBeforeKills += stream.acknowledged.size();
        acknowledged.insert(stream.acknowledged.begin(), stream.acknowledged.end());

        auto restarted = Start();
        ASSERT_TRUE(restarted->Started());
        auto rows = Board(*restarted);
        for (const auto& [name, score] : acknowledged) {
            auto row = rows.find(name);
            ASSERT_NE(row, rows.end()) << "trial " << trial << ": " << name << " was answered OK and is lost";
            EXPECT_EQ(row->second, score) << name;
        }
        restarted->Stop(SIGKILL);
    }
    EXPECT_GT(answeredBeforeKills, static_cast<std::size_t>(TRIALS));  // the kills did land mid-stream
}

TEST_P(DurabilityTest, SigtermFinishesTheRequestsInFlightAndClosesTheDatabase) {
    auto server = Start();
    ASSERT_TRUE(server->Started());
    Stream stream;
    StartWriters(stream, *server, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(server->Stop(SIGTERM), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(4));
    StopWriters(stream);
    EXPECT_EQ(stream.badAnswers, 0);
    ASSERT_FALSE(stream.acknowledged.empty());
    std::string log = server->Log();
    EXPECT_NE(log.find("stopping (SIGTERM): finishing the requests in flight"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped; database closed"), std::string::npos) << log;
    if (GetParam() == "sqlite") {
        EXPECT_FALSE(std::filesystem::exists(db + "-wal"));  // checkpointed and closed
    }

    auto restarted = Start();
    ASSERT_TRUE(restarted->Started());
    auto rows = Board(*restarted);
    // Exactly the writes answered OK: none lost, and none carried out without its answer.
    std::map<std::string, int> stored;
    for (const auto& [name, score] : rows)
        if (stream.sent.count(name)) stored[name] = score;
    EXPECT_EQ(stored, stream.acknowledged);
}

INSTANTIATE_TEST_SUITE_P(Backends, DurabilityTest, test::Backends(), test::BackendName);

}  // namespace
}  // namespace prism::leaderboard
