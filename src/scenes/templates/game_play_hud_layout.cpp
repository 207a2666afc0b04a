#include "scenes/templates/game_play_hud_layout.hpp"

#include <array>

#include "platform/anim/animator.hpp"
#include "platform/core/content_path.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "platform/ui/ui_style.hpp"
#include "scenes/templates/lane_colors.hpp"
#include "scenes/templates/ui_layout.hpp"
#include "ui/color_shape_marks.hpp"
#include "ui/game_play_hud_controller.hpp"

namespace prism {
namespace {

struct BarLook {
    const char* name;
    Color fill;
    // The lane's shape, for players who cannot tell the colours apart.
    const char* shape;
};
// In colour-index order: red, yellow, blue.
constexpr std::array<BarLook, GamePlayHUDController::COLOR_COUNT> BARS = {{
    {"Red", LANE_COLORS[0], SpriteRegistry::CIRCLE},
    {"Yellow", LANE_COLORS[1], SpriteRegistry::TRIANGLE},
    {"Blue", LANE_COLORS[2], SpriteRegistry::SQUARE},
}};
constexpr float SHAPE_SIZE = 30;
constexpr Color SHAPE_COLOR{1, 1, 1, 0.95f};
constexpr Vec2 BAR_SIZE{420, 36};
constexpr float BAR_SPACING = 56;
constexpr Color DISTANCE_COLOR = Color::white();
// The banner starts invisible; its clip fades it in and out.
constexpr Color COMBO_COLOR{1.00f, 0.82f, 0.25f, 0};

Slider& BuildBar(GameObject& bars, int index, ColorShapeMarks& marks) {
    const BarLook& look = BARS[std::size_t(index)];
    GameObject& bar =
        PlaceUIObject(look.name, bars, {0, 1}, {0, 1}, {0, -BAR_SPACING * float(index)}, BAR_SIZE).gameObject();
    auto& background = StretchUIObject("Background", bar).gameObject().AddComponent<Image>();
    background.sprite = UiStyle::PLATE_SPRITE;
    background.color = UiStyle::Shared().Panel("hud").fill;
    background.raycastTarget = false;
    GameObject& area = StretchUIObject("Fill Area", bar, 4).gameObject();
    RectTransform& fillRect = StretchUIObject("Fill", area);
    auto& fill = fillRect.gameObject().AddComponent<Image>();
    fill.sprite = UiStyle::PLATE_SPRITE;
    fill.color = look.fill;
    fill.raycastTarget = false;

    // Over the fill's left end, white so it shows on the colour and on the dark.
    GameObject& shapeObject =
        PlaceUIObject("Shape", bar, {0, 0.5f}, {0, 0.5f}, {8, 0}, {SHAPE_SIZE, SHAPE_SIZE}).gameObject();
    auto& shape = shapeObject.AddComponent<Image>();
    shape.sprite = look.shape;
    shape.color = SHAPE_COLOR;
    shape.raycastTarget = false;
    marks.marks.push_back(&shapeObject);

    // A display only: the player's pointer never moves it.
    auto& slider = bar.AddComponent<Slider>();
    slider.interactable = false;
    slider.fillRect = &fillRect;
    return slider;
}

}  // namespace

GameObject& BuildGamePlayHUD(GameObject& canvas) {
    GameObject& hud = StretchUIObject(GAME_PLAY_HUD_NAME, canvas).gameObject();
    auto& controller = hud.AddComponent<GamePlayHUDController>();

    GameObject& distance = PlaceUIObject("Distance", hud, {0.5f, 1}, {0.5f, 1}, {0, -30}, {800, 130}).gameObject();
    // HUD text is outlined so it reads over sky, sun and road alike.
    controller.distanceText = &OutlineText(AddLabel(distance, "0", 110, TextAnchor::UpperCenter, DISTANCE_COLOR));

    // Above the road, over the horizon, out of the stretch where obstacles approach.
    GameObject& combo = PlaceUIObject("Combo", hud, {0.5f, 0.8f}, {0.5f, 0.5f}, {0, 0}, {800, 110}).gameObject();
    controller.comboText = &OutlineText(AddLabel(combo, "", 80, TextAnchor::MiddleCenter, COMBO_COLOR));
    combo.AddComponent<Animator>().AddClip(AnimationClip::FromJson(ReadContentFile(COMBO_BANNER_CLIP)));

    GameObject& bars = PlaceUIObject("CollectedBars", hud, {0, 1}, {0, 1}, {40, -40},
                                     {BAR_SIZE.x, BAR_SIZE.y + BAR_SPACING * float(BARS.size() - 1)})
                           .gameObject();
    // The bars' shapes show while the colour-shapes setting is on.
    auto& marks = bars.AddComponent<ColorShapeMarks>();
    for (int i = 0; i < GamePlayHUDController::COLOR_COUNT; ++i)
        controller.collectedSliders[std::size_t(i)] = &BuildBar(bars, i, marks);
    return hud;
}

}  // namespace prism
