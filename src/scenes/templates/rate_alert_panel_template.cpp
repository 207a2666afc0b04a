/*
 * Builds the prompt that asks for a rating, as a wide or a tall frame; the choice is fixed when
 * the template is made. The message is translated when the builder runs. Both buttons report to
 * the RateAlertPanel on the root, which is added before them because their click handlers need its
 * address.
 */
#include "scenes/templates/rate_alert_panel_template.hpp"

#include "app/rate_alert_panel.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_style.hpp"
#include "scenes/templates/home_ui_style.hpp"
#include "scenes/templates/home_widgets.hpp"
#include "scenes/templates/ui_layout.hpp"

namespace prism {

TemplateRef RateAlertPanelTemplate(bool wide) {
    return MakeTemplate("RateAlertPanel", [wide](GameObject& o) {
        const Vec2 size = wide ? Vec2{1300, 560} : Vec2{900, 900};
        GameObject& frame = BuildModalFrame(o, size);
        GameObject& message =
            PlaceUIObject(RateAlertPanel::TEXT_CHILD, frame, {0.5f, 1}, {0.5f, 1}, {0, -60}, {size.x - 80, 260})
                .gameObject();
        // Shown as the template's own text when the prompt comes without one.
        AddLabel(message, LocalizationManager::GetTranslation("RateAskGooglePlayTips"), home_style::DETAIL_FONT,
                 TextAnchor::MiddleCenter, UiStyle::Shared().Palette("white"));
        auto& panel = o.AddComponent<RateAlertPanel>();
        // The wide frame sets the buttons side by side: 440 wide at x -260 and 260, they leave a
        // gap of 520 - 440 = 80. The tall one stacks them with "Yes" on top: 260 - 110 = 150
        // between them, less the height of 130, leaves 20.
        const float spread = wide ? 260 : 0;
        const float yesY = wide ? 110 : 260;
        const float closeY = wide ? 110 : 110;
        Button& yes = BuildTermButton("Yes", frame, {0.5f, 0}, {-spread, yesY}, {440, 130}, "RateYes",
                                      "primary");
        yes.onClick.Add(&panel, &RateAlertPanel::OnClickYes);
        AddButtonIcon(yes, "rate", IconPlace::BesideLabel);
        AddKeyShortcut(yes, KeyCode::Return);
        Button& close = BuildTermButton("Close", frame, {0.5f, 0}, {spread, closeY}, {440, 130}, "RateLater",
                                        "secondary");
        close.onClick.Add(&panel, &RateAlertPanel::OnCloseClicked);
        AddKeyShortcut(close, KeyCode::Escape);
    });
}

}  // namespace prism
