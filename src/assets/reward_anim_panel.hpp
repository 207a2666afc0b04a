#pragma once
// Presents a diamond reward made of a base and an extra part per colour,
// waits START_DELAY_SECONDS or a tap, then flies the diamonds into a
// DiamondsHUD, colour i taking 1 + 0.5 i seconds, and stores each colour as
// its flight lands. The completion callback runs once, at the first landing.
// Leaving the scene before a landing leaves that colour unstored.
//
// The panel's parts are its children "DR", "DY" and "DB" (the red, yellow
// and blue icons, each with a text among its descendants) and a button on
// its own object; a template without them fails when the panel is created.
#include <array>
#include <functional>

#include "assets/player_assets_center.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class DiamondsHUD;
class Image;
class Text;

class RewardAnimPanel : public Component {
public:
    using Amounts = std::array<int, PlayerAssetsCenter::COLOR_COUNT>;

    static constexpr float START_DELAY_SECONDS = 3.0f;
    static constexpr float FLIGHT_SECONDS = 1.0f;
    static constexpr float FLIGHT_SECONDS_PER_COLOUR = 0.5f;
    static constexpr const char* START_GET_REWARD = "StartGetReward";
    static constexpr std::array<const char*, PlayerAssetsCenter::COLOR_COUNT> ICON_NAMES{"DR", "DY", "DB"};

    std::array<Ref<Image>, PlayerAssetsCenter::COLOR_COUNT> images;
    std::array<Ref<Text>, PlayerAssetsCenter::COLOR_COUNT> texts;
    Ref<DiamondsHUD> hud;
    Amounts reward{};
    Amounts extra{};
    std::function<void()> rewardAnimCompleted;

    // Shows the reward and schedules StartGetReward. With nothing to give the
    // panel hides and `animCompleted` runs at once.
    void StartRewardAnim(const Amounts& reward, const Amounts& extra, DiamondsHUD* hud,
                         std::function<void()> animCompleted);
    // The panel's button: the flights start now instead of after the wait.
    void OnClickPanel();
    // The flights; without a HUD the reward is stored at once. A reward is
    // given once, however often this is asked for.
    void StartGetReward();
    void ClosePanel();

    void Awake() override;

private:
    // Runs rewardAnimCompleted if it is still set, and clears it.
    void CompleteOnce();

    // A reward shown and not yet given.
    bool rewardPending = false;
};

}  // namespace prism
