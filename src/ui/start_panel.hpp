#pragma once
// The home scene's title panel: a start label that fades out and in for as
// long as it is shown, and the buttons for the mode selection, the
// settings, the ranking of the diamond-wealth board, rating and sharing. On
// its first frame it puts the banner at the top and reports the player's
// diamond wealth (the three colours' sum) to the wealth boards. Its child
// "Watch" plays the best run kept of the `watchScenes` (the highest score),
// as it was played; with no run kept it takes no presses.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/replay.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class HomeController;
class Text;

class StartPanel : public Component {
public:
    static constexpr const char* START_CHILD = "Start";
    static constexpr const char* TITLE_CHILD = "Title";
    static constexpr const char* WATCH_CHILD = "Watch";
    static constexpr float FLASH_SECONDS = 0.6f;
    static constexpr const char* SHARE_EVENT = "ClickShare";

    // The diamond-wealth board: its public code on the web leaderboard, its
    // id on the active social service.
    std::string dreamloRichboardId;
    std::string totalMoneyLeaderboardId;
    Ref<HomeController> homeController;
    // The scenes whose best runs Watch may play.
    std::vector<std::string> watchScenes;
    // The label of the start button ("Start/Title"), found when created.
    Ref<Text> startButtonText;

    // The sum of the three stored diamond counts.
    static int TotalDiamonds();

    void OnClickStart();
    void OnClickSetting();
    void OnClickRank();
    void OnClickVote();
    void OnClickShare();
    void OnClickWatch();
    void ReportMoney();

    void Awake() override;
    void Start() override;
    void Update() override { FlashStartButton(); }

private:
    void FlashStartButton();
    // The best run kept of the watchScenes, or none.
    std::optional<Replay> BestKeptRun() const;

    Tween flash;
    void PlayClickSound();
};

}  // namespace prism
