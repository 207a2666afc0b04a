/*
 * Describes the timed-reward panel as a template. The build function adds the shade and the
 * DiamondsCDPanel component to the root, then makes the frame's contents and hands the component
 * pointers to the parts it drives. The component comes before the buttons because their click
 * handlers are bound to it.
 */
#include "scenes/templates/diamonds_cd_panel_template.hpp"

#include <string>

#include "assets/diamonds_cd_panel.hpp"
#include "assets/diamonds_hud.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "scenes/templates/diamonds_hud_layout.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {
namespace {

constexpr Color TEXT_COLOR = Color::white();
constexpr Color TIPS_COLOR{0.75f, 0.78f, 0.9f};
constexpr Color BAR_TRACK_COLOR{0, 0, 0, 0.45f};
constexpr Color BAR_FILL_COLOR{1.00f, 0.82f, 0.20f};
// The ad entry hangs on the root, not on the frame, so its place is worked out from this height:
// 30 - 760 / 2 = -350 from the centre, which is 30 above the frame's lower edge. Being 90 high it
// ends at 120, under the progress bar at 140.
constexpr Vec2 FRAME_SIZE{1100, 760};
// Equal to the slot width in diamonds_hud_layout.cpp. Both rows are centred on the frame, so start
// point i lies straight below counter slot i; change the two together.
constexpr float SPAWN_SPACING = 220;

// A text showing a term with parameters.
Text& AddTermLabel(GameObject& o, int fontSize, Color color) {
    Text& text = AddLabel(o, "", fontSize, TextAnchor::MiddleCenter, color);
    // No term is set here, unlike for the tips below: whoever holds the label has to set the term
    // and its parameters.
    o.AddComponent<Localize>();
    o.AddComponent<LocalizationParamsManager>();
    return text;
}

// A display only, just below the video button: the player's pointer never moves it.
Slider& BuildProgressBar(GameObject& frame) {
    // The bar covers 140 to 158 above the frame's lower edge; the video button starts at 180.
    GameObject& bar =
        PlaceUIObject("LoadingAdProgress", frame, {0.5f, 0}, {0.5f, 0}, {0, 140}, {520, 18}).gameObject();
    auto& track = bar.AddComponent<Image>();
    track.sprite = UiStyle::PLATE_SPRITE;
    track.color = BAR_TRACK_COLOR;
    track.raycastTarget = false;
    RectTransform& fillRect = StretchUIObject("Fill", StretchUIObject("Fill Area", bar, 3).gameObject());
    auto& fill = fillRect.gameObject().AddComponent<Image>();
    fill.sprite = UiStyle::PLATE_SPRITE;
    fill.color = BAR_FILL_COLOR;
    fill.raycastTarget = false;
    auto& slider = bar.AddComponent<Slider>();
    slider.interactable = false;
    // The slider shows its value by resizing this rectangle inside "Fill Area", so the fill must
    // stay a child of that area.
    slider.fillRect = &fillRect;
    return slider;
}

}  // namespace

TemplateRef DiamondsCDPanelTemplate() {
    return MakeTemplate("DiamondsCDPanel", [](GameObject& o) {
        auto& rt = o.AddComponent<RectTransform>();
        // Anchors on opposite corners with a zero size delta make the panel cover its parent at
        // whatever size that has.
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        // The shade catches every tap, so nothing behind the panel reacts.
        o.AddComponent<Image>().color = UiStyle::Shared().Panel("shade").fill;
        auto& panel = o.AddComponent<DiamondsCDPanel>();

        GameObject& frame = PlaceUIObject("Frame", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, FRAME_SIZE).gameObject();
        AddPanelPlate(frame, "modal");

        panel.diamondHud = &BuildDiamondsHUD(frame, {0.5f, 1}, {0.5f, 1}, {0, -40});

        GameObject& cd = PlaceUIObject("CDText", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {1000, 90}).gameObject();
        panel.cdText = &AddTermLabel(cd, 64, TEXT_COLOR);
        GameObject& tips =
            PlaceUIObject("TipsText", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {1000, 60}).gameObject();
        panel.tipsText = &AddLabel(tips, "", 40, TextAnchor::MiddleCenter, TIPS_COLOR);
        tips.AddComponent<Localize>().SetTerm("DiamondsCDTips");
        // The hint starts hidden; it shows only once something activates the object.
        tips.SetActive(false);

        // The start points have no image, as only their positions matter. Indices 0, 1 and 2 give
        // x = -220, 0 and 220.
        for (int i = 0; i < int(panel.spawns.size()); ++i) {
            const float x = SPAWN_SPACING * (float(i) - 1);
            panel.spawns[std::size_t(i)] =
                &PlaceUIObject("Spawn" + std::to_string(i), frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -40}, {10, 10})
                     .gameObject();
        }

        GameObject& video =
            PlaceUIObject("VideoRewardAdButton", frame, {0.5f, 0}, {0.5f, 0}, {0, 180}, {860, 120}).gameObject();
        Button& videoButton = AddLabelledButton(video, "primary", 48);
        // The "Label" child comes from AddLabelledButton, so this must follow that call; the
        // result of Find is used without a null check.
        video.Find("Label")->AddComponent<Localize>().SetTerm("WatchVideoForDiamonds");
        videoButton.onClick.Add(&panel, &DiamondsCDPanel::OnClickWatchingRewardAD);
        panel.videoRewardAdButton = &videoButton;
        panel.loadingAdProgress = &BuildProgressBar(frame);

        // Along the frame's lower edge, below the bar.
        PlaceUIObject(DiamondsCDPanel::KETTO_AD_CHILD, o, {0.5f, 0.5f}, {0.5f, 0}, {0, 30 - FRAME_SIZE.y * 0.5f},
                      {620, 90});

        GameObject& close = PlaceUIObject("CloseButton", frame, {1, 1}, {1, 1}, {-20, -20}, {110, 110}).gameObject();
        Button& closeButton = AddLabelledButton(close, "secondary", 64);
        closeButton.onClick.Add(&panel, &DiamondsCDPanel::ClosePanel);
        // Escape is tied to the button rather than to the panel, so key and tap share the one
        // click handler.
        AddKeyShortcut(closeButton, KeyCode::Escape);
        AddButtonIcon(closeButton, "close", IconPlace::Alone);
    });
}

}  // namespace prism
