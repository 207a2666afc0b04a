#pragma once
// The game's own leaderboard screen: the entries of one board as a column
// of rows (PlayerRankItem) in a scroll view, the player's own entry
// highlighted, one line of tips text for the loading, empty and failure
// states, and a button that opens the name editor (EditPlayerNamePanel).
// It knows nothing of where the rows come from: its opener gives it a load
// action, the board (for the title) and the local player.
//
// On creation it finds the first scroll view among its children and the
// objects "EditNameButton" and "TipsText" under it (at any depth, as
// "TitleText"), and hides the scroll view and the name editor. Then: SetLeaderboard, StartLoadRanking; the load
// action's completion shows the rows or a tips term. Its close button
// destroys it; a load that completes after that changes nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "social/i_local_player.hpp"
#include "social/i_rank_board.hpp"
#include "social/i_rank_score.hpp"

namespace prism {

class Button;
class EditPlayerNamePanel;
class ScrollRect;
class Text;

class CustomLeaderboardPanel : public Component {
public:
    struct RankEntry {
        std::shared_ptr<IRankScore> playerScore;
        std::shared_ptr<ILocalPlayer> player;
        bool isSelfRecord = false;
    };
    using LoadCompletion = std::function<void(bool success, std::vector<RankEntry> entries)>;
    using LoadEntriesAction = std::function<void(LoadCompletion completion)>;

    static constexpr const char* EDIT_NAME_BUTTON = "EditNameButton";
    static constexpr const char* TIPS_TEXT = "TipsText";
    static constexpr const char* TITLE_TEXT = "TitleText";
    static constexpr const char* LOADING_TERM = "CLBLoading";
    static constexpr const char* NO_ENTRY_TERM = "CLBNoRankingEntry";
    static constexpr const char* FAILURE_TERM = "CLBLoadingFailure";
    static constexpr float TALL_CELL_HEIGHT = 72;
    static constexpr float WIDE_CELL_HEIGHT = 128;

    std::vector<RankEntry> entries;
    // One row; carries a PlayerRankItem.
    TemplateRef itemTemplate;
    Ref<ScrollRect> rankingScrollView;
    Ref<Text> tipsText;
    LoadEntriesAction loadEntriesAction;
    std::shared_ptr<IRankBoard> leaderboard;
    std::shared_ptr<ILocalPlayer> player;
    Ref<EditPlayerNamePanel> editPlayerNamePanel;
    Ref<Button> editPlayerNameButton;

    // 72 units on a portrait screen, 128 otherwise.
    static float cellHeight();

    void SetLeaderboard(std::shared_ptr<IRankBoard> board, std::shared_ptr<ILocalPlayer> user);
    void StartLoadRanking();
    void SetRankEntries(std::vector<RankEntry> rows);
    bool AllowEditPlayerName() const;
    void SetAllowEditPlayerName(bool allow);
    void SetTitleLocalizaion(const std::string& term);

    void OnClickEditPlayerName();
    void OnClickClose();

    void Awake() override;

private:
    void UpdateEntryies();
    void ShowTips(const char* term);
};

}  // namespace prism
