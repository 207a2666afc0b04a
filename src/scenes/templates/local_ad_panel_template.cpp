#include "scenes/templates/local_ad_panel_template.hpp"

#include "ads/local_ad_panel.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

constexpr Color SHADE_COLOR{0, 0, 0, 0.75f};
// White, so the picture shows in its own colours.
constexpr Color PICTURE_COLOR = Color::white();
constexpr Color CLOSE_COLOR{1, 1, 1, 0.9f};
constexpr Color CLOSE_LABEL_COLOR{0.15f, 0.16f, 0.22f, 1};
constexpr float PICTURE_INSET = 60;
constexpr float CLOSE_SIZE = 120;
constexpr float CLOSE_MARGIN = 30;

void Stretch(RectTransform& rt, float inset) {
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({-2 * inset, -2 * inset});
    rt.SetAnchoredPosition({0, 0});
}

}  // namespace

TemplateRef LocalAdPanelTemplate() {
    return MakeTemplate("LocalAdPanel", [](GameObject& o) {
        Stretch(o.AddComponent<RectTransform>(), 0);
        // The shade catches every tap, so nothing behind the ad reacts.
        o.AddComponent<Image>().color = SHADE_COLOR;
        auto& panel = o.AddComponent<LocalAdPanel>();

        GameObject& frame = CreateUIObject("Frame", &o);
        Stretch(*frame.GetComponent<RectTransform>(), PICTURE_INSET);
        GameObject& picture = CreateUIObject("AdImage", &frame);
        Stretch(*picture.GetComponent<RectTransform>(), 0);
        auto& image = picture.AddComponent<Image>();
        image.color = PICTURE_COLOR;
        picture.AddComponent<Button>().onClick.Add(&panel, &LocalAdPanel::OnClickPanel);
        panel.adImageView = &image;

        GameObject& close = CreateUIObject("CloseButton", &o);
        auto& closeRect = *close.GetComponent<RectTransform>();
        closeRect.SetAnchors({1, 1}, {1, 1});
        closeRect.SetPivot({1, 1});
        closeRect.SetSizeDelta({CLOSE_SIZE, CLOSE_SIZE});
        closeRect.SetAnchoredPosition({-CLOSE_MARGIN, -CLOSE_MARGIN});
        close.AddComponent<Image>().color = CLOSE_COLOR;
        close.AddComponent<Button>().onClick.Add(&panel, &LocalAdPanel::OnClickClose);
        GameObject& label = CreateUIObject("Label", &close);
        Stretch(*label.GetComponent<RectTransform>(), 0);
        auto& text = label.AddComponent<Text>();
        text.SetText("X");
        text.fontSize = 72;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = CLOSE_LABEL_COLOR;
        text.raycastTarget = false;
    });
}

}  // namespace prism
