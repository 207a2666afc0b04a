// prismrun-leaderboard on loopback, the real program with its access log
// written to a file: list requests (pipe of a 100-entry board) and writes
// (add, each a new name, one committed transaction each) per second with 1,
// 16 and 256 connections held open, and the latency of each request from
// first byte sent to last byte read (p50, p99).
//   leaderboard_bench [--seconds S] [--db postgresql://...] [Google Benchmark flags]
// Without --db the server uses a fresh SQLite file (synchronous=FULL, so a
// write costs a synced commit); with it, that PostgreSQL database (the
// boards' rows are added to it). Exits with 1 when any request failed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "leaderboard/board_codes.hpp"
#include "leaderboard/boards_file.hpp"
#include "load/loopback_load.hpp"
#include "load/server_process.hpp"

namespace prism::leaderboard {
namespace {

double runSeconds = 3;
std::string database;
bool anyFailed = false;

// One server for the whole program, with a 100-entry board to read and a
// roomy one to write to.
class BenchServer {
public:
    BenchServer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prism-lb-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        read = {"Read", NewPublicCode(), NewPrivateCode(), 100};
        write = {"Write", NewPublicCode(), NewPrivateCode(), BoardConfig::MAX_CAPACITY};
        std::ofstream(folder / "boards.json") << "{\"boards\": [" << BoardJson(read) << ",\n" << BoardJson(write) << "]}";
        std::string db = database.empty() ? (folder / "lb.sqlite").string() : database;
        server = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--boards", (folder / "boards.json").string(), "--db",
                                     db, "--rate-limit", "0"},
            folder / "access.log");
        if (!server->Started()) throw std::runtime_error("the server did not start: " + server->Log());
        auto client = server->Client();
        for (int i = 0; i < 100; ++i)
            HttpGet(client, "/lb/" + read.privateCode + "/add/Pemrik_" + NewPublicCode() + "/" +
                                std::to_string(1000 + i * 37) + "/0/Player17000000" + std::to_string(10 + i));
        client.stop();
    }
    ~BenchServer() {
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    int Port() const { return server->Port(); }
    BoardConfig read, write;

private:
    std::filesystem::path folder;
    std::unique_ptr<ServerProcess> server;
};

BenchServer& Server() {
    static BenchServer server;
    return server;
}

void Report(benchmark::State& state, const LoadResult& result) {
    state.SetIterationTime(result.seconds);
    state.counters["requests_per_s"] = result.PerSecond();
    state.counters["p50_us"] = result.PercentileMicros(50);
    state.counters["p99_us"] = result.PercentileMicros(99);
    state.counters["failed_connections"] = static_cast<double>(result.failedConnections);
    std::size_t notOk = result.answered - (result.statuses.count(200) ? result.statuses.at(200) : 0);
    state.counters["not_200"] = static_cast<double>(notOk);
    if (result.failedConnections > 0 || notOk > 0) {
        anyFailed = true;
        state.SkipWithError("some requests failed");
    }
}

LoadPlan Plan(benchmark::State& state) {
    LoadPlan plan;
    plan.port = Server().Port();
    plan.connections = static_cast<std::size_t>(state.range(0));
    plan.threads = std::min<std::size_t>(plan.connections, 8);
    plan.seconds = runSeconds;
    return plan;
}

void ListRequests(benchmark::State& state) {
    LoadPlan plan = Plan(state);
    std::string target = "/lb/" + Server().read.publicCode + "/pipe";
    plan.target = [&](std::size_t, std::size_t) { return target; };
    for (auto _ : state) Report(state, RunLoad(plan));
}

void Writes(benchmark::State& state) {
    LoadPlan plan = Plan(state);
    std::string prefix = "/lb/" + Server().write.privateCode + "/add/c" + std::to_string(plan.connections) + "_";
    plan.target = [&](std::size_t connection, std::size_t request) {
        return prefix + std::to_string(connection) + "_" + std::to_string(request) + "/" + std::to_string(request) +
               "/0/Player1700000000";
    };
    for (auto _ : state) Report(state, RunLoad(plan));
}

BENCHMARK(ListRequests)->Arg(1)->Arg(16)->Arg(256)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(Writes)->Arg(1)->Arg(16)->Arg(256)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace prism::leaderboard

int main(int argc, char** argv) {
    // Our own flags first; the rest are Google Benchmark's.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            prism::leaderboard::runSeconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) {
            prism::leaderboard::database = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return prism::leaderboard::anyFailed ? 1 : 0;
}
