/*
 * Runs a banner from request to removal on the test ad network: LoadAd starts a load keyed by this
 * object, OnLoadDone creates the view on the first fill and raises the events, and Destroy cancels
 * and removes. A destroyed banner cannot load again.
 */
#include "platform/services/banner_view.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/services/mobile_ads.hpp"
#include "platform/services/test_ad_banner.hpp"
#include "platform/services/test_ad_network.hpp"
#include "platform/services/test_ads.hpp"

namespace prism {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : BannerView(std::move(adUnitId), size, position, "banner") {}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position, const char* kind)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position), kind_(kind) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_) {
        Log::Warning("AdMob (test ads): LoadAd on a destroyed " + std::string(kind_));
        return;
    }
    // The callback captures this, so the request must be cancelled before the object goes; the
    // destructor does so through Destroy.
    MobileAds::Network().StartLoad(this, [this](bool filled) { OnLoadDone(filled); });
}

void BannerView::OnLoadDone(bool filled) {
    TestAdNetwork& network = MobileAds::Network();
    if (!filled) {
        // A failed reload leaves a banner that is already on screen as it is.
        network.Report(kind_, adUnitId_, "OnAdFailedToLoad");
        OnAdFailedToLoad.Raise(*this, "No fill");
        return;
    }
    // A reload of a banner on screen refreshes it in place.
    if (!view_) {
        view_ = &TestAdBanner::Create(network, kind_, adUnitId_, size_, position_);
        TestAds::NoteShown(network, kind_, adUnitId_);
    }
    network.Report(kind_, adUnitId_, "OnAdLoaded");
    OnAdLoaded.Raise(*this);
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    MobileAds::Network().Cancel(this);
    // The namespace is spelled out because the member function Destroy would otherwise hide the
    // free one.
    if (TestAdBanner* view = view_.Get()) prism::Destroy(view->gameObject());
    view_.Reset();
}

bool BannerView::IsShowing() const { return view_.Get() != nullptr && !view_->IsDestroying(); }

}  // namespace prism
