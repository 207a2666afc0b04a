#pragma once
// A banner of the banner SDK: made for one ad unit, size and position, shown
// as soon as a request for it has loaded, and removed by Destroy (or when
// the object is deleted). Loaded and failed events come from the frame loop.
#include <string>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/services/ad_request.hpp"
#include "platform/services/ad_size.hpp"

namespace prism {

class TestAdBanner;

class BannerView {
public:
    using AdLoaded = Event<BannerView&>;
    using AdFailedToLoad = Event<BannerView&, const std::string&>;

    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    virtual ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdLoaded OnAdLoaded;
    AdFailedToLoad OnAdFailedToLoad;

    void LoadAd(const AdRequest& request);
    // Removes the banner from the screen and drops its pending request.
    void Destroy();

    bool IsShowing() const;
    bool IsDestroyed() const { return destroyed_; }
    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

protected:
    // For ad views of another kind that behave as banners.
    BannerView(std::string adUnitId, AdSize size, AdPosition position, const char* kind);

private:
    void OnLoadDone(bool filled);

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    const char* kind_;
    bool destroyed_ = false;
    Ref<TestAdBanner> view_;
};

}  // namespace prism
