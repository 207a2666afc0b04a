// A thousand connections held at once on loopback: every one is accepted and
// every request on it answered.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "load/loopback_load.hpp"
#include "load/server_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_boards.hpp"

namespace prism::leaderboard {
namespace {

TEST(LoadTest, AThousandConcurrentConnectionsAreAllServed) {
    constexpr std::size_t CONNECTIONS = 1000, REQUESTS = 3;
    // The client's thousand sockets, and the server's, which inherits the limit.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    ASSERT_GE(limit.rlim_max, 2 * CONNECTIONS + 100) << "the hard descriptor limit is too low for this test";
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    test::TempFolder folder;
    auto boards = test::MakeBoards({100, CONNECTIONS});
    ServerProcess server({"--listen", "127.0.0.1:0", "--boards", test::WriteBoardsFile(folder.path, boards).string(),
                                "--db", (folder.path / "lb.sqlite").string(), "--rate-limit", "0"},
                               folder.path / "server.log");
    ASSERT_TRUE(server.Started()) << server.Log();
    {
        auto client = server.Client();
        for (int i = 0; i < 100; ++i)
            HttpGet(client, "/lb/" + boards[0].privateCode + "/add/p" + std::to_string(i) + "/" + std::to_string(i));
    }

    LoadPlan plan;
    plan.port = server.Port();
    plan.connections = CONNECTIONS;
    plan.threads = 8;
    plan.requestsPerConnection = REQUESTS;
    plan.seconds = 30;  // the bound on the whole run
    plan.target = [&](std::size_t connection, std::size_t request) {
        // Mostly list reads of a 100-entry board, and a write on every connection.
        if (request == 1)
            return "/lb/" + boards[1].privateCode + "/add/c" + std::to_string(connection) + "/" + std::to_string(connection);
        return "/lb/" + boards[0].publicCode + "/pipe";
    };
    LoadResult result = RunLoad(plan);
    EXPECT_EQ(result.failedConnections, 0u) << (result.failures.empty() ? "" : result.failures[0]);
    EXPECT_EQ(result.answered, CONNECTIONS * REQUESTS);
    EXPECT_EQ(result.statuses[200], CONNECTIONS * REQUESTS);

    auto client = server.Client();
    std::string pipe = HttpGet(client, "/lb/" + boards[1].publicCode + "/pipe").body;
    EXPECT_EQ(std::count(pipe.begin(), pipe.end(), '\n'), static_cast<long>(CONNECTIONS));
}

}  // namespace
}  // namespace prism::leaderboard
