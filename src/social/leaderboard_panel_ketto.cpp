/*
 * Creates the ranking panel from the template and fills its text from the page's answer. Start
 * wires the buttons, subscribes to the bridge's static ranking event and then sends the request;
 * the first answer ends the subscription and replaces the loading text. Closing destroys the
 * object, and OnDestroy drops a subscription that is still waiting.
 */
#include "social/leaderboard_panel_ketto.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "social/game_ketto.hpp"

namespace prism {

LeaderboardPanelKetto* LeaderboardPanelKetto::ShowLeaderboardPanel() {
    GameKetto* ketto = GameKetto::Instance();
    if (!ketto || !ketto->leaderBoardTemplate) {
        Log::Error("LeaderboardPanelKetto: there is no GameKetto with a ranking panel template");
        return nullptr;
    }
    Canvas* canvas = FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Error("LeaderboardPanelKetto: the scene has no canvas to show the ranking on");
        return nullptr;
    }
    GameObject& panel = Instantiate(*ketto->leaderBoardTemplate, &canvas->gameObject());
    auto* component = panel.GetComponent<LeaderboardPanelKetto>();
    if (!component) Log::Error("LeaderboardPanelKetto: the ranking panel template has no LeaderboardPanelKetto");
    return component;
}

std::string LeaderboardPanelKetto::RankListText(bool success,
                                                const std::optional<GameKettoBridge::GetRankResult>& result) {
    // One entry with rank 1 and score 500 gives "Score:500,Rank:1" and a line break; the last line
    // ends with a break too.
    if (success && result && !result->data.empty()) {
        std::string text;
        for (const GameKettoBridge::RankInfo& entry : result->data)
            text += "Score:" + std::to_string(entry.score) + ",Rank:" + std::to_string(entry.rank) + "\n";
        return text;
    }
    // Rows that come with a failure code are not shown: success false gives the failure text
    // whatever the result holds.
    return success ? NO_DATA_TEXT : FAIL_TEXT;
}

void LeaderboardPanelKetto::Start() {
    // The text and both buttons are optional: a template lacking one of them still loads the
    // ranking.
    if (Text* text = rankListText.Get()) text->SetText(LOADING_TEXT);
    if (GameObject* close = gameObject().Find(CLOSE_BUTTON))
        if (auto* button = close->GetComponent<Button>()) button->onClick.Add(this, &LeaderboardPanelKetto::Close);
    if (GameObject* more = gameObject().Find(MORE_GAME_BUTTON))
        if (auto* button = more->GetComponent<Button>()) button->onClick.Add(this, [] { GameKettoBridge::MoreGame(); });
    // Subscribe before asking, because the bridge drops an answer that arrives while nobody
    // listens.
    GameKettoBridge::getRankingCallback.Add(this, &LeaderboardPanelKetto::OnGetRanking);
    GameKettoBridge::GetRank();
}

void LeaderboardPanelKetto::OnDestroy() {
    // The event is static and outlives the panel, so closing before the answer must unsubscribe
    // here.
    GameKettoBridge::getRankingCallback.Remove(this, &LeaderboardPanelKetto::OnGetRanking);
}

void LeaderboardPanelKetto::OnGetRanking(bool success, const std::optional<GameKettoBridge::GetRankResult>& result) {
    // One answer per panel: a later ranking answer, perhaps requested by another panel, does not
    // change this text.
    GameKettoBridge::getRankingCallback.Remove(this, &LeaderboardPanelKetto::OnGetRanking);
    if (Text* text = rankListText.Get()) text->SetText(RankListText(success, result));
}

void LeaderboardPanelKetto::Close() { Destroy(gameObject()); }

}  // namespace prism
