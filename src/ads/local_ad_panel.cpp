/*
 * Fills the panel's views from one ad entry and turns taps into a close report. Both button
 * handlers end in ClosePanel, which destroys the panel and tells LocalAd whether the ad was
 * tapped. The store or web page opens only after that report.
 */
#include "ads/local_ad_panel.hpp"

#include <algorithm>

#include "ads/local_ad.hpp"
#include "app/google_play_market_helper.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

// Centres the picture in its parent's rectangle, as large as fits with its
// aspect ratio; without a known size it fills the parent.
void FitPicture(RectTransform& rt, const LocalAdEntry::Picture& picture) {
    rt.SetPivot({0.5f, 0.5f});
    if (picture.width <= 0 || picture.height <= 0) {
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        rt.SetAnchoredPosition({0, 0});
        return;
    }
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    RectTransform* parent = rt.gameObject().parent() ? rt.gameObject().parent()->GetComponent<RectTransform>() : nullptr;
    const Rect area = parent ? parent->rect() : rt.rect();
    // The smaller ratio keeps the whole picture inside: 400 by 200 in an area of 300 by 300 gives
    // min(0.75, 1.5), so 300 by 150.
    const float scale = std::min(area.width / float(picture.width), area.height / float(picture.height));
    // Both anchors are at the same point, so the size delta is the size itself.
    rt.SetSizeDelta({float(picture.width) * scale, float(picture.height) * scale});
    rt.SetAnchoredPosition({0, 0});
}

void Show(const Ref<Text>& view, const std::string& text) {
    if (Text* t = view.Get()) t->SetText(text);
}

}  // namespace

bool LocalAdPanel::ShowPanel(const LocalAdEntry& entry) {
    // Kept as a copy, so a later tap does not depend on the caller's entry.
    adEntry = entry;
    if (Image* image = adImageView.Get()) {
        image->sprite = entry.adImage.sprite;
        if (auto* rt = image->gameObject().GetComponent<RectTransform>()) FitPicture(*rt, entry.adImage);
    }
    Show(titleView, entry.title);
    Show(textView, entry.text);
    Show(buttonTextView, entry.buttonText);
    gameObject().SetActive(true);
    return true;
}

void LocalAdPanel::OnClickClose() { ClosePanel(false); }

void LocalAdPanel::OnClickPanel() {
    if (!adEntry) {
        Log::Info("No URL Ad");
        return;
    }
    if (gameObject().IsDestroying()) return;  // already closed by an earlier tap
    // Copied to a local because ClosePanel destroys the panel that holds adEntry, and its
    // subscribers run before the entry is used below.
    const LocalAdEntry entry = *adEntry;
    ClosePanel(true);
    if (!entry.androidPkgId.empty())
        GooglePlayMarketHelper::ShowAppProductDetailPageWithPackageName(entry.androidPkgId);
    else if (!entry.url.empty())
        UrlOpener::OpenURL(entry.url);
}

void LocalAdPanel::ClosePanel(bool clicked) {
    if (gameObject().IsDestroying()) return;
    // Destroyed before the report, so a subscriber that closes the panel again is stopped by the
    // check above and the events are not raised twice.
    Destroy(gameObject());
    LocalAd::InvokeAdClose(clicked);
}

}  // namespace prism
