/*
 * Builds a full-screen shade that is itself one large button, with a row of reward icons on it,
 * each with an empty amount label. The icons start hidden, and a tap on the shade goes to the
 * RewardAnimPanel on the same object.
 */
#include "scenes/templates/reward_anim_panel_template.hpp"

#include "assets/reward_anim_panel.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "scenes/templates/diamonds_hud_layout.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {
namespace {

constexpr Color SHADE_COLOR{0, 0, 0, 0.6f};
constexpr Color AMOUNT_COLOR = Color::white();
constexpr Vec2 ICON_SIZE{140, 140};
constexpr float ICON_SPACING = 360;

}  // namespace

TemplateRef RewardAnimPanelTemplate() {
    return MakeTemplate("RewardAnimPanel", [](GameObject& o) {
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        o.AddComponent<Image>().color = SHADE_COLOR;
        auto& button = o.AddComponent<Button>();
        for (std::size_t i = 0; i < RewardAnimPanel::ICON_NAMES.size(); ++i) {
            // Centres a row of three: i = 0, 1, 2 gives x = -360, 0, 360. Another number of icons
            // would need another offset than 1.
            const float x = ICON_SPACING * (float(i) - 1);
            GameObject& icon =
                PlaceUIObject(RewardAnimPanel::ICON_NAMES[i], o, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 40}, ICON_SIZE)
                    .gameObject();
            auto& image = icon.AddComponent<Image>();
            image.sprite = SpriteRegistry::DIAMOND;
            // Names and colours are matched by index alone, so both arrays must keep the same
            // order.
            image.color = DIAMOND_COLORS[i];
            // Lets a tap on an icon through to the shade's button.
            image.raycastTarget = false;
            GameObject& amount =
                PlaceUIObject("Amount", icon, {0.5f, 0}, {0.5f, 1}, {0, -20}, {320, 80}).gameObject();
            AddLabel(amount, "", 60, TextAnchor::UpperCenter, AMOUNT_COLOR);
            icon.SetActive(false);
        }
        button.onClick.Add(&o.AddComponent<RewardAnimPanel>(), &RewardAnimPanel::OnClickPanel);
    });
}

}  // namespace prism
