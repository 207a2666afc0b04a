#pragma once
// A throwaway PostgreSQL cluster for tests: initdb in a temporary folder,
// a server on a free loopback port, stopped and removed at the end. As root
// it runs as the "postgres" user (PostgreSQL refuses to run as root).
#include <memory>
#include <string>

namespace prism::leaderboard::test {

class PostgresCluster {
public:
    // The cluster this test program shares, started at the first call; null
    // when it cannot run here, and then Unavailable() says why.
    static PostgresCluster* Shared();
    static const std::string& Unavailable();

    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // The URL of a new empty database.
    std::string NewDatabase();
    // Stops and starts the PostgreSQL server itself, as an outage would.
    bool StopServer();
    bool StartServer();
    int Port() const { return port; }

private:
    PostgresCluster() = default;
    static std::unique_ptr<PostgresCluster> Start(std::string& whyNot);

    std::string folder;
    std::string bin;
    int port = 0;
    int databases = 0;
    bool asPostgresUser = false;
};

}  // namespace prism::leaderboard::test
