#pragma once
// A leaderboard query: which board, whose entries, which ranks and which
// time span; loading fills `scores` and `localUserScore`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/i_rank_score.hpp"

namespace prism {

class IRankBoard {
public:
    enum class UserScope { Global, FriendsOnly };
    enum class TimeScope { Today = 0, Week = 1, AllTime = 2 };
    struct Range {
        int from = 1;  // first rank
        int count = 10;
    };

    virtual ~IRankBoard() = default;
    virtual std::string id() const = 0;
    virtual void SetId(const std::string& id) = 0;
    virtual std::string title() const = 0;
    virtual void SetUserFilter(const std::vector<std::string>& userIds) = 0;
    virtual UserScope userScope() const = 0;
    virtual void SetUserScope(UserScope scope) = 0;
    virtual Range range() const = 0;
    virtual void SetRange(Range range) = 0;
    virtual TimeScope timeScope() const = 0;
    virtual void SetTimeScope(TimeScope scope) = 0;
    virtual bool loading() const = 0;
    virtual void LoadScores(std::function<void(bool success)> callback) = 0;
    // None when nothing was loaded.
    virtual std::optional<RankScores> scores() const = 0;
    virtual std::shared_ptr<IRankScore> localUserScore() const = 0;
    virtual uint32_t maxRange() const = 0;
};

}  // namespace prism
