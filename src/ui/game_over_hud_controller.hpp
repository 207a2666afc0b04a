#pragma once
// The screen shown when a run ends. It turns the run's tallies into a score
// (the whole part of the distance plus `comboToScore` per action of every
// recorded air combo), keeps the best score of its scene, and two seconds
// after opening converts the run's coins, together with the colour materials
// left from earlier runs, into diamonds (`colorMaterialPerDiamonds` coins of
// a colour make one diamond of that colour; the rest stays as materials),
// counting the coins down on screen with one flying diamond for each diamond
// made. When the count is over an ad break may follow. Replay, home and
// share are offered throughout; replay and home wait while the coins count.
//
// Leaving before the conversion has run stores it at once, so the run's
// coins are never lost; the conversion is stored in full when it starts, in
// one store commit, so neither leaving while the coins count nor the game
// being killed at any moment loses anything.
//
// Hidden from its first frame until the game state becomes Over. Its parts
// are set per scene object; the buttons are the children "HomeButton",
// "ReplayButton", "WatchButton", "RankButton", "ShareButton" and
// "MoreGameButton" of its child "Panel".
//
// A watched run (a replay played back, RunRecorder::IsPlaying) is shown
// with its score and best, but changes nothing: no best score, no coin
// conversion, no report to the boards, no ad break.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/game_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "social/game_ketto_bridge.hpp"

namespace prism {

class Animator;
struct CoinConversion;
class DiamondsHUD;
class PickupText;
class Text;

class GameOverHUDController : public Component {
public:
    static constexpr int COLOR_COUNT = 3;
    static constexpr const char* PANEL_CHILD = "Panel";
    static constexpr const char* HOME_BUTTON = "HomeButton";
    static constexpr const char* REPLAY_BUTTON = "ReplayButton";
    static constexpr const char* WATCH_BUTTON = "WatchButton";
    static constexpr const char* RANK_BUTTON = "RankButton";
    static constexpr const char* SHARE_BUTTON = "ShareButton";
    static constexpr const char* MORE_GAME_BUTTON = "MoreGameButton";
    static constexpr const char* GAME_OVER_TRIGGER = "GameOver";
    static constexpr const char* HOME_SCENE = "Home";
    static constexpr float COUNT_PICKUPS_DELAY = 2.0f;
    static constexpr float DIAMOND_FLIGHT_SECONDS = 1.0f;

    // Waiting: open, the conversion not run yet; Counting: the coins count
    // down (home and replay wait); Done: the count is over and the ad break
    // decided, or the player left before.
    enum class Phase { Hidden, Waiting, Counting, Done };

    Ref<Text> distanceText;
    Ref<Text> bestDistanceText;
    Ref<PickupText> pickupsText;
    Ref<DiamondsHUD> diamondHud;
    Ref<Text> comboText;
    // The ranking and its change; emptied at the first frame.
    Ref<Text> rankText;
    // The public code of the screen's board on the web leaderboard.
    std::string dreamloLeaderboardId;
    // The active social service's id of the same board, and the key of the cached rank.
    std::string leaderboardId;
    int comboToScore = 10;
    // Must be above 0; otherwise no diamonds are made and every coin stays a material.
    int colorMaterialPerDiamonds = 10;
    // The screen's own animation controller, looked up when it is shown.
    Ref<Animator> anim;

    // Opens the screen for a finished run: pickups per colour, distance, and
    // the recorded air combos.
    void ShowGameOver(std::span<const int> pickups, float distance, std::span<const int> combos);
    void SetPickups(std::span<const int> pickups);
    // Shows the combo summary; returns the combo points.
    int SetCombo(std::span<const int> combos);
    // Stores the best score of the screen's scene, shows both, and hands
    // them to the ranking.
    void SetScore(int score);
    // Stores the conversion and starts the count.
    void CountPickups();
    // A diamond of colour i flies from the counters to the diamond HUD.
    void StartDiamondAnim(int i);
    // The ad break after the count.
    void TryShowInsertAd();
    // The ranking flow, from the settled scores: reports the best score to
    // the web board and to the active social service, then loads the
    // player's new rank on the active service (LoadScore) and shows it with
    // its change against the cached rank (SetRankingChange). The answers may
    // come in any later frame; a failed report or load shows the cached rank
    // as both old and new.
    void LoadRankingChange(int64_t score, int64_t best, bool newRecord);
    void LoadScore(int oldRanking);
    void SetRankingChange(int oldRanking, int newRanking);

    // Reloads the screen's scene for a new run.
    void OnClickReplay();
    // Plays the scene's last run again as it was played (the run shown, when it is itself watched).
    void OnClickWatch();
    // Loads "Home".
    void OnClickHome();
    // Copies the share text and opens the screenshot share sheet with it.
    void OnClickShare();
    // Opens the game's leaderboard screen for the web board.
    void OnClickRank();
    // Its button is hidden.
    void OnClickMoreGame();
    // Hides the screen.
    void GameStart();

    // The browser editions, from the screen's first frame: no rank, share or
    // more-games button (the page has its own), and replay where share was.
    void InitWebGLGame();
    // The portal edition: the portal's answer to the score report gives the
    // new rank (HandleReportScoreCallback); ReleaseKettoGame, when the
    // screen goes, stops listening.
    void InitKettoGame();
    void ReleaseKettoGame();
    void HandleReportScoreCallback(bool suc, const std::optional<GameKettoBridge::ReportScoreResult>& result);

    Phase phase() const { return phase_; }
    // The run's score and the best after it; none until the screen opened.
    const std::optional<int>& score() const { return score_; }
    const std::optional<int>& bestScore() const { return bestScore_; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                            GameController::GameState newState);
    void OnCounting(int index, int value, int target);
    void OnCountingFinished();
    // Adds the stored materials to the run's coins, stores the diamonds made
    // and the rest, and returns the rest per colour.
    std::array<int, COLOR_COUNT> StoreConversion();
    // The one place a conversion's counts are written to the store, as one commit.
    void StoreCounts(const CoinConversion& conversion);
    // Before leaving: a conversion not run yet is stored now, a running count
    // is dropped; either way the diamond HUD shows the stored counts.
    void SettleBeforeLeaving();
    void ReloadDiamondHud();
    void SetHomeAndReplayInteractable(bool interactable);
    void SetTerm(const Ref<Text>& text, const char* term);
    void SetTerm(const Ref<Text>& text, const char* term, const char* parameter, int value);
    GameObject* PanelChild(const char* name);
    // In the portal edition the rank comes with the report's answer.
    bool rankFromPortal = false;
    void ReportMissingParts();
    // Whether the run shown is a watched replay.
    bool Watching() const;

    Ref<GameController> gameController;
    Phase phase_ = Phase::Hidden;
    std::array<int, COLOR_COUNT> runPickups{};
    std::optional<int> score_;
    std::optional<int> bestScore_;
};

}  // namespace prism
