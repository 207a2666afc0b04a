#pragma once
// The on-screen counter of the three diamond colours that every screen
// showing diamonds uses. It holds the counts it displays (its owner sets them
// from the store, then changes them through the operations below; the HUD
// never writes the store), animates each change of a count, and makes the
// flying diamonds that travel to and from the counters.
//
// Colour index 0 red, 1 yellow, 2 blue; another index is std::out_of_range.
#include <array>
#include <vector>

#include "assets/player_assets_center.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace prism {

class AudioSource;
class Text;

class DiamondsHUD : public Component {
public:
    static constexpr float TEXT_ANIMATION_SECONDS = 0.1f;

    // The counts shown.
    std::array<int, PlayerAssetsCenter::COLOR_COUNT> diamonds{};
    // One counter text per colour.
    std::vector<Ref<Text>> diamondTexts;
    // The flying-diamond template of each colour.
    std::vector<TemplateRef> animDiamonds;
    // The spending sound of each colour (an entry may be missing).
    std::vector<Ref<AudioSource>> diamondAudioEffects;
    // Where each colour's counter sits: the start of spending flights and the
    // landing point of reward flights.
    std::vector<Ref<GameObject>> animDiamondsDefaultPos;

    // The text becomes the count, over TEXT_ANIMATION_SECONDS with random
    // digits in the part not yet shown.
    void UpdateDiamondText(int index);
    void UpdateDiamondsTexts();
    void SetDiamonds(int index, int value);
    // An addition of 0 changes nothing (no animation).
    void AddDiamonds(int index, int addition);
    // A copy of the colour's flying diamond under this object, at a world position.
    GameObject& CreateAnimDiamond(int index, Vec3 position);

    // The world position of a colour's counter.
    Vec3 DefaultPosition(int index) const;

private:
    static std::size_t Checked(int index);

    std::array<Tween, PlayerAssetsCenter::COLOR_COUNT> textTweens;
};

}  // namespace prism
