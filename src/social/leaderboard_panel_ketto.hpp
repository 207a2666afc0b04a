#pragma once
// The web portal's ranking as a plain text panel. Opened from GameKetto's
// template under the scene's first canvas, it shows "Loading...", asks the
// page for its ranking ("getRank") and shows the answer: one line
// "Score:{score},Rank:{rank}" per entry in the order received, "No Data" for
// a successful empty answer, "Fail To Load Data" for a failed one. Its child
// "CloseButton" removes the panel and "MoreGameButton" opens the portal's
// page of more games; a tap elsewhere on it does nothing.
#include <optional>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/text.hpp"
#include "social/game_ketto_bridge.hpp"

namespace prism {

class LeaderboardPanelKetto : public Component {
public:
    static constexpr const char* FRAME = "Frame";
    static constexpr const char* CLOSE_BUTTON = "Frame/CloseButton";
    static constexpr const char* MORE_GAME_BUTTON = "Frame/MoreGameButton";
    static constexpr const char* LOADING_TEXT = "Loading...";
    static constexpr const char* NO_DATA_TEXT = "No Data";
    static constexpr const char* FAIL_TEXT = "Fail To Load Data";

    Ref<Text> rankListText;

    // Null (logged) without a GameKetto, its template or a canvas.
    static LeaderboardPanelKetto* ShowLeaderboardPanel();
    // The panel's text for an answer.
    static std::string RankListText(bool success, const std::optional<GameKettoBridge::GetRankResult>& result);

    void Start() override;
    void OnDestroy() override;

private:
    void OnGetRanking(bool success, const std::optional<GameKettoBridge::GetRankResult>& result);
    void Close();
};

}  // namespace prism
