/*
 * Limits requests with one token bucket per client, spread by hash over shards that each have
 * their own lock, so clients in different shards do not wait for each other. Take finds or creates
 * the bucket, refills it for the time passed and then spends a token or reports the wait. Forget
 * makes room when a new client meets a full shard.
 */
#include "leaderboard/rate_limiter.hpp"

#include <algorithm>
#include <functional>

namespace prism::leaderboard {

RateLimiter::RateLimiter(Settings settings) : settings(settings) {}

RateLimiter::Shard& RateLimiter::ShardOf(std::string_view client) {
    return shards[std::hash<std::string_view>{}(client) % SHARDS];
}

void RateLimiter::Refill(Bucket& bucket, double now) const {
    // Threads can arrive with times slightly out of order; the clamp keeps a negative interval
    // from taking tokens away.
    double elapsed = std::max(0.0, now - bucket.last);
    bucket.tokens = std::min(settings.burst, bucket.tokens + elapsed * settings.perSecond);
    bucket.last = now;
}

// The caller must hold the shard's lock.
void RateLimiter::Forget(Shard& shard, double now) {
    // A full bucket holds nothing a fresh one would not.
    for (auto it = shard.buckets.begin(); it != shard.buckets.end();) {
        // The stored count dates from the bucket's last refill, so an idle client shows as full
        // only after this one.
        Refill(it->second, now);
        it = it->second.tokens >= settings.burst ? shard.buckets.erase(it) : std::next(it);
    }
    // Still too many busy clients: drop the ones heard from longest ago.
    std::size_t limit = std::max<std::size_t>(1, settings.maxClients / SHARDS);
    while (shard.buckets.size() >= limit) {
        auto oldest = std::min_element(shard.buckets.begin(), shard.buckets.end(),
                                       [](auto& a, auto& b) { return a.second.last < b.second.last; });
        shard.buckets.erase(oldest);
    }
}

double RateLimiter::Take(std::string_view client, double now) {
    if (settings.perSecond <= 0) return 0;
    Shard& shard = ShardOf(client);
    std::lock_guard lock(shard.lock);
    auto it = shard.buckets.find(std::string(client));
    if (it == shard.buckets.end()) {
        if (shard.buckets.size() >= std::max<std::size_t>(1, settings.maxClients / SHARDS)) Forget(shard, now);
        it = shard.buckets.emplace(std::string(client), Bucket{settings.burst, now}).first;
    }
    Bucket& bucket = it->second;
    Refill(bucket, now);
    // With 0.4 tokens at 20 per second the wait is 0.6 / 20 = 0.03 seconds. A refused request
    // spends nothing.
    if (bucket.tokens < 1) return (1 - bucket.tokens) / settings.perSecond;
    bucket.tokens -= 1;
    return 0;
}

std::size_t RateLimiter::TrackedClients() {
    std::size_t total = 0;
    for (auto& shard : shards) {
        std::lock_guard lock(shard.lock);
        total += shard.buckets.size();
    }
    return total;
}

}  // namespace prism::leaderboard
