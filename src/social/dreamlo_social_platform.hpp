#pragma once
// The game's own leaderboard service: the web leaderboard, one
// DreamloBoardClient per board on this component's object. It gives the
// device a player id ("Pemrik_" and the device identifier) and a display
// name, both kept in the store per player, submits scores as (player id,
// score, 0, display name), loads a board with one load at a time per board
// and a 5-second wait, and opens the game's leaderboard screen for a board.
// The game's screens use it directly for the web boards whichever service
// is active; Activate makes it the active service as well.
//
// One instance lives for the whole process (a later one destroys its
// object). Its boards, the player id and the local user are set up on its
// first frame; until then reports and loads find no boards.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "social/custom_leaderboard_panel.hpp"
#include "social/dreamlo_board_client.hpp"
#include "social/dreamlo_leader_board.hpp"
#include "social/dreamlo_user.hpp"
#include "social/i_social_service.hpp"

namespace prism {

class DreamloSocialPlatform : public Component, public ISocialService {
public:
    // Where a player's entry came from: the part of its player id before the first "_".
    enum class SubPlatform : int32_t { Default = 0, Dreamlo = 1, GameCenter = 2, GamePlay = 3, GamePemrik = 4 };
    struct SubPlatformImageEntry {
        SubPlatform platform = SubPlatform::Default;
        // The picture's sprite name.
        std::string image;
    };

    static constexpr const char* PLAYER_ID_KEY = "DreamloPlayerId";
    static constexpr const char* PLAYER_NAME_KEY = "DreamloPlayerName";
    static constexpr const char* PLAYER_ID_PREFIX = "Pemrik";
    static constexpr const char* PLAYER_NAME_PREFIX = "Player";
    static constexpr float LOAD_TIMEOUT_SECONDS = 5.0f;

    TemplateRef leaderboardPanelTemplateTall;
    TemplateRef leaderboardPanelTemplateWide;
    // The local player; filled in on the first frame. Shared with the screens it opens.
    std::shared_ptr<DreamloUser> dreamloUser = std::make_shared<DreamloUser>();
    std::vector<SubPlatformImageEntry> subPlatformImageEntries;

    static DreamloSocialPlatform* Instance() { return instance.Get(); }

    // The stored player id and display name; empty when none is stored.
    static std::string playerId();
    static bool SetPlayerId(std::string_view id);
    static std::string playerName();
    static bool SetPlayerName(std::string_view name);
    // The signed-in name of the active service's player, else the stored name.
    static std::string preferActiveSocialPlayerName();
    // The tall layout on a portrait screen, the wide one otherwise.
    const TemplateRef& leaderboardPanelTemplate() const;

    static SubPlatform ParsePlatform(std::string_view name);
    // The entry of that platform, else the first Default one, else null.
    const SubPlatformImageEntry* GetPlatformEntry(SubPlatform platform) const;

    void Activate();
    // Opens the leaderboard screen for the board with that public code;
    // nothing for an id that names no board.
    void ShowLeaderboardUI(const std::string& board);
    void ShowCustomLeaderboard(DreamloBoardClient* client);
    // The screen's rows for loaded scores (none when the load gave none).
    std::optional<std::vector<CustomLeaderboardPanel::RankEntry>> BuildRankEntries(
        const std::optional<RankScores>& scores) const;

    // The client of the board with this public code, or null.
    DreamloBoardClient* FindBoard(const std::string& publicCode) const;
    // Public codes in the order the boards were added.
    const std::vector<std::string>& BoardIds() const { return boardOrder; }

    // ISocialService.
    ILocalPlayer& localUser() override { return *dreamloUser; }
    void Authenticate(ILocalPlayer& user, ILocalPlayer::AuthenticateCallback callback) override;
    void Authenticate(ILocalPlayer& user, ILocalPlayer::AuthenticateMessageCallback callback) override;
    // True when the submission went to a board's client (a throttled one
    // included), false for an id that names no board.
    void ReportScore(int64_t score, const std::string& board, SuccessCallback callback) override;
    void LoadScores(const std::string& leaderboardID, ScoresCallback callback) override;
    void LoadScores(IRankBoard& board, SuccessCallback callback) override;
    std::shared_ptr<IRankBoard> CreateLeaderboard() override;
    bool GetLoading(const IRankBoard& board) override;
    // Opens the screen for the first board added.
    void ShowLeaderboardUI() override;
    void ShowAchievementsUI() override;
    void LoadFriends(ILocalPlayer& user, SuccessCallback callback) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(std::vector<std::shared_ptr<IPlayerProfile>>)> callback) override;
    void ReportProgress(const std::string& achievementID, double progress, SuccessCallback callback) override;
    void LoadAchievementDescriptions(
        std::function<void(std::vector<std::shared_ptr<IAchievementDescription>>)> callback) override;
    void LoadAchievements(std::function<void(std::vector<std::shared_ptr<IAchievement>>)> callback) override;
    std::shared_ptr<IAchievement> CreateAchievement() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitForScores(std::string boardId, ScoresCallback callback);
    void OnPlayerNameChanged(const std::string& name);

    static inline Ref<DreamloSocialPlatform> instance;
    std::map<std::string, Ref<DreamloBoardClient>, std::less<>> leaderboards;
    std::map<std::string, bool, std::less<>> leaderboardLoading;
    std::vector<std::string> boardOrder;
};

}  // namespace prism
