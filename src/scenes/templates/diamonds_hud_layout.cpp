/*
 * Builds the diamond counter and the small diamonds that fly to or from it. BuildDiamondsHUD makes
 * one slot per entry of DIAMOND_COLORS and appends to the DiamondsHUD's four lists in the same
 * pass, so index i means the same colour in each of them.
 */
#include "scenes/templates/diamonds_hud_layout.hpp"

#include <string>

#include "assets/diamonds_hud.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {
namespace {

// Three slots of SLOT_WIDTH fill the width exactly: 3 * 220 = 660. Another colour would need a
// wider counter and a new centring offset below.
constexpr Vec2 HUD_SIZE{660, 90};
constexpr float SLOT_WIDTH = 220;
constexpr Vec2 ICON_SIZE{64, 64};
constexpr Vec2 FLYING_SIZE{56, 56};
constexpr int COUNT_FONT_SIZE = 56;
constexpr Color COUNT_COLOR = Color::white();
constexpr const char* SPEND_CLIP = "Diamond";
constexpr const char* REWARD_LANDED_CLIP = "Count";

}  // namespace

TemplateRef AnimDiamondTemplate(int colorIndex) {
    // Looked up with at() before the template is made, so a bad index throws here and not later
    // when a diamond is built. The lambda keeps its own copy of the colour.
    const Color color = DIAMOND_COLORS.at(std::size_t(colorIndex));
    return MakeTemplate("FlyingDiamond" + std::to_string(colorIndex), [color](GameObject& o) {
        o.AddComponent<RectTransform>().SetSizeDelta(FLYING_SIZE);
        auto& image = o.AddComponent<Image>();
        image.sprite = SpriteRegistry::DIAMOND;
        image.color = color;
        // A diamond in flight may pass over buttons and must not catch their taps.
        image.raycastTarget = false;
    });
}

DiamondsHUD& BuildDiamondsHUD(GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position) {
    GameObject& o = PlaceUIObject("DiamondsHUD", parent, anchor, pivot, position, HUD_SIZE).gameObject();
    AudioClipLibrary& clips = AudioClipLibrary::Shared();
    o.AddComponent<AudioSource>().clip = clips.Get(REWARD_LANDED_CLIP);
    auto& hud = o.AddComponent<DiamondsHUD>();
    for (int i = 0; i < int(DIAMOND_COLORS.size()); ++i) {
        // Centres the row for three slots: x = -220, 0 and 220.
        const float x = SLOT_WIDTH * (float(i) - 1);
        GameObject& slot = PlaceUIObject("Diamond" + std::to_string(i), o, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0},
                                         {SLOT_WIDTH, HUD_SIZE.y})
                               .gameObject();
        // The icon's centre is 64 / 2 + 8 = 40 from the slot's left edge, so it covers 8 to 72.
        GameObject& icon =
            PlaceUIObject("Icon", slot, {0, 0.5f}, {0.5f, 0.5f}, {ICON_SIZE.x * 0.5f + 8, 0}, ICON_SIZE).gameObject();
        auto& image = icon.AddComponent<Image>();
        image.sprite = SpriteRegistry::DIAMOND;
        image.color = DIAMOND_COLORS[std::size_t(i)];
        image.raycastTarget = false;
        // Set against the slot's right edge and 220 - 64 - 24 = 132 wide, the count starts at 88,
        // leaving a gap of 16 after the icon.
        GameObject& count = PlaceUIObject("Count", slot, {1, 0.5f}, {1, 0.5f}, {0, 0},
                                          {SLOT_WIDTH - ICON_SIZE.x - 24, HUD_SIZE.y})
                                .gameObject();
        hud.diamondTexts.push_back(&AddLabel(count, "0", COUNT_FONT_SIZE, TextAnchor::MiddleLeft, COUNT_COLOR));
        // Each colour has its own source, apart from the one on the counter itself, so one
        // colour's sound need not cut off another's.
        auto& spend = icon.AddComponent<AudioSource>();
        spend.clip = clips.Get(SPEND_CLIP);
        hud.diamondAudioEffects.push_back(&spend);
        hud.animDiamonds.push_back(AnimDiamondTemplate(i));
        // The icon's object is stored, not a position, so the place can be read after the layout
        // has moved it.
        hud.animDiamondsDefaultPos.push_back(&icon);
    }
    return hud;
}

}  // namespace prism
