#pragma once
// One entry of a leaderboard: whose it is, its value and its rank.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace prism {

class IRankScore {
public:
    virtual ~IRankScore() = default;
    virtual std::string leaderboardID() const = 0;
    virtual void SetLeaderboardID(const std::string& id) = 0;
    virtual int64_t value() const = 0;
    virtual void SetValue(int64_t value) = 0;
    // When the entry was made, in ticks (see Clock); 0 when not known.
    virtual int64_t date() const = 0;
    virtual std::string formattedValue() const = 0;
    virtual std::string userID() const = 0;
    // 1-based.
    virtual int rank() const = 0;
    virtual void ReportScore(std::function<void(bool success)> callback) = 0;
};

using RankScores = std::vector<std::shared_ptr<IRankScore>>;

}  // namespace prism
