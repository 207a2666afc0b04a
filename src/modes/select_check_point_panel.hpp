#pragma once
// The level selection screen of the checkpoint mode, made afresh every time
// the checkpoint scene loads: when the mode is entered and after every
// level run. Its level buttons are ordered by their numeric labels; the
// first level is always open and each further one opens once the one before
// it has been finished. It shows the selected level's progress (a
// percentage, or its stars once finished), a preview of its road, the total
// checkpoint score and the diamonds. Starting a level costs START_COST
// diamonds, paid through the diamond spending with the timed-reward offer on
// a shortfall.
//
// Its first frame, after a run (the scene reloaded with a result):
//   reward animation of the run's pickups and extra reward -> the level's
//   stored progress raised where the run beat it, the total score kept and
//   reported -> "NewRecord" -> the result consumed (it is read once) ->
//   the buttons, the one after a level finished for the first time shown
//   locked and unlocked 6 s later -> ads once the reward animation ends.
//
// The stored keys (player-scoped): "SelectedCheckPointName", the level
// selected last, and "CheckPointScore", the sum of every level's best score.
//
// A level run is recorded from the moment the level starts; in a scene that
// plays one back, the screen starts the replay's level at its first frame's
// end, as a paid start would, instead of waiting for taps.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/check_point_button.hpp"
#include "modes/check_point_result.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Button;
class CheckPointStatus;
class DiamondsHUD;
class Image;
class RewardAnimPanel;
class Text;

class SelectCheckPointPanel : public Component, public CheckPointButton::CheckPointButtonDelegate {
public:
    static constexpr const char* SELECTED_CHECK_POINT_KEY = "SelectedCheckPointName";
    static constexpr const char* CHECK_POINT_SCORE_KEY = "CheckPointScore";
    static constexpr std::array<int, 3> START_COST{5, 5, 5};
    static constexpr float UNLOCK_DELAY_SECONDS = 6;
    static constexpr float UNLOCK_SECONDS = 1;
    // After an interstitial or video, the start button waits this long.
    static constexpr float START_AFTER_AD_SECONDS = 2;
    static constexpr const char* NEW_RECORD_TERM = "NewRecord";
    static constexpr const char* SCORE_PARAMETER = "SCORE";
    static constexpr const char* HOME_SCENE = "Home";
    static constexpr const char* OPEN_LEADERBOARD_EVENT = "OpenLeaderboard";
    static constexpr std::size_t STAR_COUNT = 3;

    // The last run's result; it outlives the scene reload and is consumed
    // by the next panel's first frame.
    static inline CheckPointResult result;

    // The board that ranks the total checkpoint score: its public code on
    // the web leaderboard, and its id on the active social service.
    std::string dreamloLeaderboardId;
    std::string leaderboardId;

    Ref<Button> startButton;
    Ref<Button> homeButton;
    Ref<Button> rankButton;
    // The selected level's progress as a percentage.
    Ref<Text> statusText;
    // The new-record notice.
    Ref<Text> tipsText;
    Ref<GameObject> finishStarsContainer;
    // Entries 0 to 2: the earned stars 1 to 3; 3 to 5: the same stars unearned.
    std::array<Ref<Image>, 2 * STAR_COUNT> finishStars;
    ClipRef unlockEffectClip;
    Ref<RewardAnimPanel> rewardPanel;
    // The total checkpoint score (a localised text with the parameter "SCORE").
    Ref<Text> scoreText;
    // The finish effect handed to each level.
    Ref<GameObject> checkPointFinishedPs;

    static std::string selectedCheckPointName();
    static void SetSelectedCheckPointName(std::string_view name);
    static int CheckPointScore();
    static void SetCheckPointScore(int score);

    // Selects a level (a locked one, or the one selected already, changes nothing).
    void OnCheckPointClicked(CheckPointButton& sender) override;
    void SetTexts(const CheckPointStatus& checkPointStatus);
    // Pays for and starts the selected level.
    void OnClickStart();
    // True once the flights have started; the level starts when the last one lands.
    bool ConsumeDiamondsForStartCheckPoint(std::function<void()> callback);
    void InitCheckPointButtons();
    void TryPlayAd();
    void UnlockNewCheckPoint();
    void OnClickHome();
    void OnClickRank();
    // Labels read as decimal integers; one that is not is std::invalid_argument.
    static int CheckPointButtonCompare(const CheckPointButton& x, const CheckPointButton& y);

    // What the screen shows and holds, for reports and tests.
    const std::vector<Ref<CheckPointButton>>& CheckPointButtons() const { return checkPointButtons; }
    CheckPointButton* SelectedCheckPointButton() const { return selectedCheckPointButton.Get(); }
    GameObject* LoadedRoad() const { return loadedRoad.Get(); }
    CheckPointButton* NewUnlockCheckPoint() const { return newUnlockCheckPoint.Get(); }

    void Awake() override;
    void Start() override;

private:
    // Consumes a run's result: the reward, the stored progress, the total
    // score; returns the term of the notice.
    std::string ConsumeResult(DiamondsHUD& hud);
    // Sends the total checkpoint score to the web board and the active social service.
    void ReportCheckPointScore(int total) const;
    void StartSelectedLevel();
    // A played-back level run starts its level straight away: no payment,
    // no selection, locked or not, and nothing stored.
    void StartReplayedLevel();
    void SetStartInteractable(bool interactable);
    DiamondsHUD& PanelDiamondsHUD() const;

    std::vector<Ref<CheckPointButton>> checkPointButtons;
    Ref<GameObject> loadedRoad;
    Ref<CheckPointButton> selectedCheckPointButton;
    std::optional<std::string> newFinishedCheckPointName;
    Ref<CheckPointButton> newUnlockCheckPoint;
};

}  // namespace prism
