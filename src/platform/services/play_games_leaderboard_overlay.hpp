#pragma once
// The test game service's own leaderboard screen: a panel over every
// canvas naming the service and the board, its best entries with the
// signed-in player's marked, and a close button. It catches every tap, as
// the real service's screen does, and is kept across scene loads.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/services/leaderboard_score_data.hpp"

namespace prism {

class PlayGamesLeaderboardOverlay : public Component {
public:
    static PlayGamesLeaderboardOverlay& Create(const std::string& board, const std::vector<PlayGamesScore>& scores,
                                               const std::string& playerId);
    // The rows as shown, top first.
    const std::vector<std::string>& rows() const { return rows_; }
    void OnClickClose();

private:
    std::vector<std::string> rows_;
};

}  // namespace prism
