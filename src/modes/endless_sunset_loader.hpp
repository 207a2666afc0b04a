#pragma once
// The loader of the endless-sunset card. Pressing it pays ENTRY_COST (2
// diamonds of each colour): the red, yellow and blue diamonds fly from the
// panel's counter to lock pieces 0, 1 and 2, each piece vanishing as its
// diamond lands, then the final lock (piece 3) vanishes with its unlock
// sound and the scene loads through the card's AnimationSceneLoader. The
// button is greyed out while paying. Too few diamonds charge nothing and
// open the timed-reward offer instead.
#include <array>
#include <vector>

#include "assets/player_assets_center.hpp"
#include "modes/select_game_panel_scene_loader.hpp"
#include "platform/core/game_object.hpp"

namespace prism {

class EndlessSunsetLoader : public SelectGamePanelSceneLoader {
public:
    static constexpr std::array<int, PlayerAssetsCenter::COLOR_COUNT> ENTRY_COST{2, 2, 2};
    static constexpr float PIECE_VANISH_SECONDS = 0.3f;
    static constexpr float LOCK_VANISH_SECONDS = 0.8f;
    static constexpr int LOCK_ITEM_COUNT = 4;

    // The three lock pieces, then the final lock with its unlock sound.
    std::vector<Ref<GameObject>> lockItems;

    // Fewer than LOCK_ITEM_COUNT lock items is an error here (logged, nothing charged).
    void LoadScene() override;
    void StartGame();

private:
    void OnColourCharged(int index);
    void OpenTimedRewardOffer();
};

}  // namespace prism
