/*
 * Fills one leaderboard row from a rank entry. Awake looks up the row's child components by name,
 * and SetEntry then stores the entry and writes rank, name, score and picture into those that were
 * found. SetEntry therefore has to follow Awake, unless the references were set by other means.
 * Missing children are logged once by Awake and skipped afterwards.
 */
#include "social/player_rank_item.hpp"

#include <utility>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rich_text.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

constexpr int THOUSAND = 1000;

// Null both when the child is missing and when it lacks the component, so the caller needs one
// check only.
template <class T>
T* ChildComponent(const GameObject& row, const char* name) {
    const GameObject* child = row.Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}

// The format's "{0}", "{1}" and "{2}" filled in.
std::string Fill(std::string_view format, const std::string& name, const std::string& score,
                 const std::string& suffix) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A placeholder is exactly three characters, and the bound keeps the look-ahead inside the
        // format. Anything else, such as "{3}" or a lone brace, is copied as it stands.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '2') {
            const char which = format[i + 1];
            // Inserted text goes straight to the output and is not scanned again, so a player
            // named "{1}" does not pull in the score.
            out += which == '0' ? name : which == '1' ? score : suffix;
            // Together with the loop's own increment this steps over all three characters.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

void PlayerRankItem::Awake() {
    platformImage = ChildComponent<Image>(gameObject(), PLATFORM_IMAGE);
    playerInfoText = ChildComponent<Text>(gameObject(), PLAYER_INFO_TEXT);
    rankText = ChildComponent<Text>(gameObject(), RANK_TEXT);
    if (!platformImage || !playerInfoText || !rankText)
        Log::Error(Describe() + ": a row needs the children " + PLATFORM_IMAGE + " (Image), " + PLAYER_INFO_TEXT +
                   " and " + RANK_TEXT + " (Text)");
}

void PlayerRankItem::SetEntry(CustomLeaderboardPanel::RankEntry entry) {
    rankEntry = std::move(entry);
    if (Text* text = rankText.Get()) text->SetText(GetRankString());
    // Names come from the board's server: shown as typed, never read as markup.
    const std::string name = RichText::Escape(rankEntry.player ? rankEntry.player->userName() : std::string());
    // An entry without a score shows "0", matching the rank 0 that GetRankString gives it.
    const std::string score = rankEntry.playerScore ? std::to_string(rankEntry.playerScore->value()) : "0";
    if (Text* text = playerInfoText.Get())
        text->SetText(Fill(rankEntry.isSelfRecord ? SELF_INFO_FORMAT : INFO_FORMAT, name, score, scoreSubfix));
    const std::string picture = rankEntry.player ? rankEntry.player->image() : std::string();
    if (Image* image = platformImage.Get(); image && !picture.empty()) image->sprite = picture;
}

std::string PlayerRankItem::GetRankString() const {
    return RankString(rankEntry.playerScore ? rankEntry.playerScore->rank() : 0);
}

std::string PlayerRankItem::RankString(int rank) {
    // Integer division drops the remainder: 2750 / 1000 is 2, shown as "2K+", while 999 stays
    // "999".
    if (rank >= THOUSAND) return std::to_string(rank / THOUSAND) + "K+";
    return std::to_string(rank);
}

}  // namespace prism
