/*
 * Shows a board client's last answer as a leaderboard. No scores are stored here: each read parses
 * the client's text again and builds new score objects, so a later answer shows up by itself.
 * Loading and its flag belong to the platform service, and without an instance of it a load
 * reports failure at once.
 */
#include "social/dreamlo_leader_board.hpp"

#include "platform/core/clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/services/date_time_text.hpp"
#include "social/dreamlo_social_platform.hpp"

namespace prism {

std::string DreamloLeaderBoard::id() const {
    const DreamloBoardClient* client = board.Get();
    return client ? client->publicCode : std::string();
}

void DreamloLeaderBoard::SetId(const std::string& code) {
    // A client that already has this code is kept, so setting the same id again does not search or
    // switch.
    if (const DreamloBoardClient* client = board.Get(); client && client->publicCode == code) return;
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    if (!platform) return;
    std::vector<DreamloBoardClient*> clients;
    platform->gameObject().GetComponents(clients);
    for (DreamloBoardClient* client : clients)
        if (client->publicCode == code) board = client;
}

std::string DreamloLeaderBoard::title() const {
    const DreamloBoardClient* client = board.Get();
    return client ? client->leaderboardName : std::string();
}

bool DreamloLeaderBoard::loading() const {
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    return platform && platform->GetLoading(*this);
}

void DreamloLeaderBoard::LoadScores(std::function<void(bool)> callback) {
    if (DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance())
        platform->LoadScores(*this, std::move(callback));
    else if (callback)
        callback(false);
}

std::optional<std::vector<std::shared_ptr<DreamloScore>>> DreamloLeaderBoard::GetScores() const {
    const DreamloBoardClient* client = board.Get();
    if (!client) return std::nullopt;
    auto records = client->ResponseRecords();
    if (!records) return std::nullopt;
    std::vector<std::shared_ptr<DreamloScore>> scores;
    scores.reserve(records->size());
    // The records are a fresh parse owned by this call, so each can be moved into its score. Ranks
    // count from 1: the entry at index 0 gets rank 1.
    for (std::size_t i = 0; i < records->size(); ++i)
        scores.push_back(std::make_shared<DreamloScore>(client->publicCode, std::move((*records)[i]), int(i) + 1));
    return scores;
}

std::optional<RankScores> DreamloLeaderBoard::scores() const {
    auto own = GetScores();
    if (!own) return std::nullopt;
    return RankScores(own->begin(), own->end());
}

// Looks for the local user's id in list order and returns the first match, which is the best
// placed one. The result is never null, since a placeholder stands in when nothing matches.
std::shared_ptr<IRankScore> DreamloLeaderBoard::localUserScore() const {
    const DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    const DreamloUser user = platform ? *platform->dreamloUser : DreamloUser();
    const auto scores = GetScores();
    if (scores)
        for (const auto& score : *scores)
            if (score->userID() == user.id()) return score;
    DreamloBoardRecord placeholder;
    placeholder.playerName = user.id();
    placeholder.shortText = user.userName();
    placeholder.dateString = DateTimeText::LongDate(Clock::LocalNowTicks());
    return std::make_shared<DreamloScore>(id(), std::move(placeholder), scores ? NOT_LISTED_RANK : NO_DATA_RANK);
}

// Counts the lines without parsing them into records; 0 stands for no client as well as for no
// answer.
uint32_t DreamloLeaderBoard::maxRange() const {
    const DreamloBoardClient* client = board.Get();
    const auto lines = client ? client->ResponseLines() : std::nullopt;
    return lines ? uint32_t(lines->size()) : 0;
}

}  // namespace prism
