/*
 * Runs the web leaderboard as a social service. Awake settles which instance lives; Start indexes
 * the object's board clients by public code and makes sure a player id is stored, and calls that
 * name a board look it up in that index. A load sets the board's flag and asks the client, then a
 * coroutine watches the client's responseText until there is text or time runs out and builds the
 * scores from it. The leaderboard screen is wired to the same load path, and renames made there go
 * to the store and the shared local user.
 */
#include "social/dreamlo_social_platform.hpp"

#include <utility>

#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/core/time.hpp"
#include "platform/services/device_info.hpp"
#include "platform/ui/canvas.hpp"
#include "app/player_setting_rw.hpp"
#include "social/active_social_service.hpp"
#include "social/edit_player_name_panel.hpp"
#include "social/not_implemented_error.hpp"

namespace prism {
namespace {

constexpr char PLATFORM_SEPARATOR = '_';

// Throws for the service calls a web board has no counterpart for, naming the member in the error.
void Unsupported(const char* member) { throw NotImplementedError(std::string("DreamloSocialPlatform.") + member); }

}  // namespace

std::string DreamloSocialPlatform::playerId() { return PlayerSettingRW::getPlayerString(PLAYER_ID_KEY); }

bool DreamloSocialPlatform::SetPlayerId(std::string_view id) { return PlayerSettingRW::setPlayerValue(PLAYER_ID_KEY, id); }

std::string DreamloSocialPlatform::playerName() { return PlayerSettingRW::getPlayerString(PLAYER_NAME_KEY); }

bool DreamloSocialPlatform::SetPlayerName(std::string_view name) {
    return PlayerSettingRW::setPlayerValue(PLAYER_NAME_KEY, name);
}

// The active service can be this one after Activate; the name then comes from dreamloUser if that
// user counts as authenticated. ReportScore sends the result as the entry's display text.
std::string DreamloSocialPlatform::preferActiveSocialPlayerName() {
    if (ISocialService* active = ActiveSocialService::Get(); active && active->localUser().authenticated())
        return active->localUser().userName();
    return playerName();
}

// The screen size is read on each call, so the layout fits the orientation at the moment of
// opening. A square screen gets the wide one.
const TemplateRef& DreamloSocialPlatform::leaderboardPanelTemplate() const {
    return Screen::width() < Screen::height() ? leaderboardPanelTemplateTall : leaderboardPanelTemplateWide;
}

// The match is exact, case included. "Pemrik" is the prefix Start puts in new player ids, so those
// entries become GamePemrik.
DreamloSocialPlatform::SubPlatform DreamloSocialPlatform::ParsePlatform(std::string_view name) {
    if (name == "GameCenter") return SubPlatform::GameCenter;
    if (name == "GamePlay") return SubPlatform::GamePlay;
    if (name == "Dreamlo") return SubPlatform::Dreamlo;
    if (name == "Pemrik") return SubPlatform::GamePemrik;
    return SubPlatform::Default;
}

// Two passes, so that a Default entry listed early does not win over an exact match further down.
// The pointer leads into subPlatformImageEntries and must not be kept across changes to that
// vector.
const DreamloSocialPlatform::SubPlatformImageEntry* DreamloSocialPlatform::GetPlatformEntry(SubPlatform platform) const {
    for (const auto& entry : subPlatformImageEntries)
        if (entry.platform == platform) return &entry;
    for (const auto& entry : subPlatformImageEntries)
        if (entry.platform == SubPlatform::Default) return &entry;
    return nullptr;
}

void DreamloSocialPlatform::Awake() {
    if (instance && instance.Get() != this) {
        Log::Info("New Instance Of DreamloSocialPlatform Was Destroyed");
        Destroy(gameObject());
        // Returning here keeps the duplicate from replacing the instance that is already in use.
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void DreamloSocialPlatform::Start() {
    // The three containers describe the same set of codes, so they are cleared and filled
    // together. LoadScores refuses a board that lacks an entry in either map.
    leaderboards.clear();
    leaderboardLoading.clear();
    boardOrder.clear();
    std::vector<DreamloBoardClient*> clients;
    gameObject().GetComponents(clients);
    for (DreamloBoardClient* client : clients) {
        // The first client with a code wins; a second one would have no key of its own to be found
        // or loaded by.
        if (leaderboards.contains(client->publicCode)) {
            Log::Error(Describe() + ": two boards have the public code " +
                       DreamloBoardClient::ShortenedCode(client->publicCode) + "; the board \"" +
                       client->leaderboardName + "\" is left out");
            continue;
        }
        leaderboards.emplace(client->publicCode, client);
        leaderboardLoading.emplace(client->publicCode, false);
        boardOrder.push_back(client->publicCode);
    }
    // An id is made only when none is stored, because the player's entries on the boards are
    // recognised by it. The first display name is made in the same step, so a stored id also
    // leaves the name alone.
    if (playerId().empty()) {
        SetPlayerId(std::string(PLAYER_ID_PREFIX) + PLATFORM_SEPARATOR + DeviceInfo::UniqueIdentifier());
        // Ticks since the Unix epoch, cut to whole seconds: 1700000000 seconds gives the name
        // "Player1700000000".
        const int64_t unixSeconds = (Clock::UtcNowTicks() - Clock::UNIX_EPOCH_TICKS) / Clock::TICKS_PER_SECOND;
        const std::string name = PLAYER_NAME_PREFIX + std::to_string(unixSeconds);
        SetPlayerName(name);
        Log::Info("Dreamlo Player Name:" + name);
    }
    dreamloUser->playerId = playerId();
    dreamloUser->playerName = playerName();
}

void DreamloSocialPlatform::OnDestroy() {
    // A duplicate destroyed by Awake is not the instance, so the surviving one stays registered.
    if (instance == this) instance.Reset();
    ActiveSocialService::Clear(this);
}

void DreamloSocialPlatform::Activate() { ActiveSocialService::Set(this); }

DreamloBoardClient* DreamloSocialPlatform::FindBoard(const std::string& publicCode) const {
    auto it = leaderboards.find(publicCode);
    return it == leaderboards.end() ? nullptr : it->second.Get();
}

// There is no sign-in to wait for, so the callback hears success before this call returns.
void DreamloSocialPlatform::Authenticate(ILocalPlayer&, ILocalPlayer::AuthenticateCallback callback) {
    if (callback) callback(true);
}

void DreamloSocialPlatform::Authenticate(ILocalPlayer&, ILocalPlayer::AuthenticateMessageCallback callback) {
    if (callback) callback(true, std::string());
}

void DreamloSocialPlatform::ReportScore(int64_t score, const std::string& board, SuccessCallback callback) {
    DreamloBoardClient* client = FindBoard(board);
    // Only the low 32 bits of the score are sent. The callback below does not wait for the board's
    // answer; it tells whether the board was found.
    if (client)
        client->SubmitScore(playerId(), static_cast<int32_t>(static_cast<uint32_t>(score)), 0,
                            preferActiveSocialPlayerName());
    if (callback) callback(client != nullptr);
}

void DreamloSocialPlatform::LoadScores(const std::string& leaderboardID, ScoresCallback callback) {
    DreamloBoardClient* client = FindBoard(leaderboardID);
    auto loading = leaderboardLoading.find(leaderboardID);
    // An unknown board or one still loading is answered at once with no value, and the load
    // already under way is not disturbed.
    if (!client || loading == leaderboardLoading.end() || loading->second) {
        if (callback) callback(std::nullopt);
        return;
    }
    // Set before the request, so a second load of this board is refused until WaitForScores clears
    // the flag.
    loading->second = true;
    client->RequestScores();
    StartCoroutine(WaitForScores(leaderboardID, std::move(callback)));
}

// Both parameters are taken by value because the coroutine goes on after LoadScores has returned;
// a reference to the caller's string could dangle.
Routine DreamloSocialPlatform::WaitForScores(std::string boardId, ScoresCallback callback) {
    float timeout = LOAD_TIMEOUT_SECONDS;
    const Ref<DreamloBoardClient> client = FindBoard(boardId);
    // A throttled request leaves the cached list in place, which ends the wait at once.
    while (client && client->responseText.empty() && timeout > 0) {
        // The limit counts frame time: with frames of 0.1 seconds, the 5 seconds last about 50
        // frames.
        timeout -= Time::deltaTime();
        co_await NextFrame{};
    }
    // Cleared before the callback runs, so the callback may start another load of the same board,
    // and before the early return, so a load without a callback frees the board too.
    leaderboardLoading[boardId] = false;
    if (!callback) co_return;
    DreamloLeaderBoard board(client.Get());
    RankScores scores;
    // When the wait ends without an answer the callback gets an empty list; no value at all means
    // the load was refused.
    if (auto own = board.GetScores()) scores.assign(own->begin(), own->end());
    callback(std::move(scores));
}

void DreamloSocialPlatform::LoadScores(IRankBoard& board, SuccessCallback callback) {
    // Only the board's id is used and the scores are not passed on. A DreamloLeaderBoard reads
    // them from its client's answer.
    LoadScores(board.id(), [callback = std::move(callback)](std::optional<RankScores> scores) {
        if (callback) callback(scores.has_value());
    });
}

// The new board has no client until SetId finds one.
std::shared_ptr<IRankBoard> DreamloSocialPlatform::CreateLeaderboard() { return std::make_shared<DreamloLeaderBoard>(); }

bool DreamloSocialPlatform::GetLoading(const IRankBoard& board) {
    // find rather than operator[], so asking about an unknown board adds no entry to the map.
    auto it = leaderboardLoading.find(board.id());
    return it != leaderboardLoading.end() && it->second;
}

std::optional<std::vector<CustomLeaderboardPanel::RankEntry>> DreamloSocialPlatform::BuildRankEntries(
    const std::optional<RankScores>& scores) const {
    if (!scores) return std::nullopt;
    const std::string ownId = playerId();
    std::vector<CustomLeaderboardPanel::RankEntry> rows;
    rows.reserve(scores->size());
    for (const auto& score : *scores) {
        const auto* dreamlo = dynamic_cast<const DreamloScore*>(score.get());
        const std::string id = dreamlo ? dreamlo->RawScore().playerName : score->userID();
        const bool self = id == ownId;
        // "Pemrik_ab_1" is cut at its first separator to "Pemrik". An id without a separator is
        // taken whole, since substr accepts npos as a length.
        const SubPlatformImageEntry* entry = GetPlatformEntry(ParsePlatform(id.substr(0, id.find(PLATFORM_SEPARATOR))));
        const std::string text = dreamlo ? dreamlo->RawScore().shortText : std::string();
        // The player's own row shows the stored name, so a rename appears even while the list
        // still carries the old text. A row of a platform without an entry gets an empty image
        // name.
        auto user = std::make_shared<DreamloUser>(self ? playerName() : text, id, entry ? entry->image : std::string());
        rows.push_back({score, std::move(user), self});
    }
    return rows;
}

void DreamloSocialPlatform::ShowLeaderboardUI(const std::string& board) { ShowCustomLeaderboard(FindBoard(board)); }

void DreamloSocialPlatform::ShowLeaderboardUI() {
    if (!boardOrder.empty()) ShowLeaderboardUI(boardOrder.front());
}

void DreamloSocialPlatform::ShowCustomLeaderboard(DreamloBoardClient* client) {
    if (!client) return;
    Canvas* canvas = Canvas::FirstInActiveScene();
    const TemplateRef& layout = leaderboardPanelTemplate();
    if (!canvas || !layout) {
        // A missing canvas is reported first when both are missing.
        Log::Error(Describe() + (canvas ? ": no leaderboard screen layout" : ": no canvas in the scene") +
                   "; the leaderboard screen does not open");
        return;
    }
    GameObject& screen = Instantiate(*layout, &canvas->gameObject());
    CustomLeaderboardPanel* panel = screen.GetComponent<CustomLeaderboardPanel>();
    if (!panel) {
        Log::Error(Describe() + ": the leaderboard screen layout has no CustomLeaderboardPanel");
        // The screen was already created under the canvas, so it is removed again instead of
        // staying there without a working panel.
        Destroy(screen);
        return;
    }
    if (EditPlayerNamePanel* editor = panel->editPlayerNamePanel.Get())
        editor->onPlayerNameChanged = [self = Ref<DreamloSocialPlatform>(this)](const std::string& name) {
            if (DreamloSocialPlatform* platform = self.Get()) platform->OnPlayerNameChanged(name);
        };
    const std::string boardId = client->publicCode;
    // The code is captured rather than the client pointer, so each load looks the board up again.
    // Each path ends in one call of completion, with false when the service is gone or the load
    // was refused.
    panel->loadEntriesAction = [self = Ref<DreamloSocialPlatform>(this), boardId](
                                   CustomLeaderboardPanel::LoadCompletion completion) {
        DreamloSocialPlatform* platform = self.Get();
        if (!platform) {
            completion(false, {});
            return;
        }
        platform->LoadScores(boardId, [self, completion](std::optional<RankScores> scores) {
            const DreamloSocialPlatform* platform = self.Get();
            auto rows = platform ? platform->BuildRankEntries(scores) : std::nullopt;
            if (rows)
                completion(true, std::move(*rows));
            else
                completion(false, {});
        });
    };
    // The handlers above are in place before loading starts, and the panel shares dreamloUser, so
    // it sees later name changes.
    panel->SetLeaderboard(std::make_shared<DreamloLeaderBoard>(client), dreamloUser);
    panel->StartLoadRanking();
}

void DreamloSocialPlatform::OnPlayerNameChanged(const std::string& name) {
    // An empty name is ignored, which keeps the last stored one.
    if (name.empty()) return;
    SetPlayerName(name);
    // Start copies the name only once, so the shared user has to be updated here along with the
    // store.
    dreamloUser->playerName = name;
}

void DreamloSocialPlatform::ShowAchievementsUI() { Unsupported("ShowAchievementsUI"); }

void DreamloSocialPlatform::LoadFriends(ILocalPlayer&, SuccessCallback) { Unsupported("LoadFriends"); }

void DreamloSocialPlatform::LoadUsers(const std::vector<std::string>&,
                                      std::function<void(std::vector<std::shared_ptr<IPlayerProfile>>)>) {
    Unsupported("LoadUsers");
}

void DreamloSocialPlatform::ReportProgress(const std::string&, double, SuccessCallback) { Unsupported("ReportProgress"); }

void DreamloSocialPlatform::LoadAchievementDescriptions(
    std::function<void(std::vector<std::shared_ptr<IAchievementDescription>>)>) {
    Unsupported("LoadAchievementDescriptions");
}

void DreamloSocialPlatform::LoadAchievements(std::function<void(std::vector<std::shared_ptr<IAchievement>>)>) {
    Unsupported("LoadAchievements");
}

std::shared_ptr<IAchievement> DreamloSocialPlatform::CreateAchievement() {
    Unsupported("CreateAchievement");
    // Not reached, as Unsupported throws; it only gives the function a return value.
    return nullptr;
}

}  // namespace prism
