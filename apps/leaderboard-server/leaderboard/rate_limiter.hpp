#pragma once
// A token bucket per client address: each request takes a token, buckets
// refill at `perSecond` up to `burst`, and a request that finds its bucket
// empty is refused (the server answers 429). Buckets of clients that have
// gone quiet are dropped once too many are kept, so a flood of addresses
// cannot grow memory without bound.
#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace prism::leaderboard {

class RateLimiter {
public:
    struct Settings {
        double perSecond = 20;  // 0 turns the limit off
        double burst = 100;
        std::size_t maxClients = 100000;
    };

    explicit RateLimiter(Settings settings);

    // Takes a token for a request at `now` (seconds on a steady clock):
    // 0 when the request may go ahead, else the seconds until the client's
    // next token.
    double Take(std::string_view client, double now);
    std::size_t TrackedClients();

private:
    struct Bucket {
        double tokens;
        double last;
    };
    struct Shard {
        std::mutex lock;
        std::unordered_map<std::string, Bucket> buckets;
    };
    static constexpr std::size_t SHARDS = 16;

    Shard& ShardOf(std::string_view client);
    void Refill(Bucket& bucket, double now) const;
    void Forget(Shard& shard, double now);

    Settings settings;
    std::array<Shard, SHARDS> shards;
};

}  // namespace prism::leaderboard
