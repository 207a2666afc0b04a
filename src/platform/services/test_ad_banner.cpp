/*
 * Builds a banner as its own canvas holding a coloured strip with a label in it. Anchor turns the
 * position into a point, and Create places and sizes the strip by it. The banner component sits on
 * the root object, which is kept across scene loads, and records the size and position it was made
 * with.
 */
#include "platform/services/test_ad_banner.hpp"

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/screen.hpp"
#include "platform/services/test_ad_network.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

// The anchor and pivot of each position, in fractions of the screen.
Vec2 Anchor(AdPosition position) {
    switch (position) {
        // y runs upwards. With one point as both anchor and pivot the strip lies inside the
        // screen: for Top, its top centre is pinned to the screen's top centre and it hangs down
        // from there.
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    // A value outside the enum is placed as Bottom.
    return {0.5f, 0};
}

}  // namespace

TestAdBanner& TestAdBanner::Create(const TestAdNetwork& network, std::string_view kind, std::string_view placement,
                                   AdSize size, AdPosition position) {
    // No scaler: one canvas unit is one screen pixel, as banner sizes are.
    GameObject& root = CreateUIObject("TestAdBanner", nullptr);
    root.AddComponent<Canvas>().sortingOrder = TestAds::BANNER_SORTING_ORDER;

    GameObject& strip = CreateUIObject("Strip", &root);
    auto& rt = *strip.GetComponent<RectTransform>();
    const Vec2 anchor = Anchor(position);
    rt.SetPivot(anchor);
    if (size.smart) {
        // Spans the full width: the anchors run from x 0 to 1, and the zero in the size delta adds
        // nothing to that.
        rt.SetAnchors({0, anchor.y}, {1, anchor.y});
        rt.SetSizeDelta({0, float(AdSize::SmartBannerHeight(Screen::height()))});
    } else {
        rt.SetAnchors(anchor, anchor);
        rt.SetSizeDelta({float(size.width), float(size.height)});
    }
    strip.AddComponent<Image>().color = network.color();

    GameObject& label = CreateUIObject("Label", &strip);
    auto& labelRect = *label.GetComponent<RectTransform>();
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({0, 0});
    auto& text = label.AddComponent<Text>();
    text.fontSize = 20;
    text.alignment = TextAnchor::MiddleCenter;
    text.richText = false;
    // The label covers the whole strip, so it lets taps through to the strip's image.
    text.raycastTarget = false;
    text.SetText("Test " + std::string(kind) + " \xC2\xB7 " + network.name() + " \xC2\xB7 " + std::string(placement));

    auto& banner = root.AddComponent<TestAdBanner>();
    banner.size_ = size;
    banner.position_ = position;
    DontDestroyOnLoad(root);
    return banner;
}

}  // namespace prism
