#pragma once
// A native express ad of the banner SDK: a fixed-size view at a position,
// loaded and destroyed as a banner is.
#include "platform/services/banner_view.hpp"

namespace prism {

class NativeExpressAdView : public BannerView {
public:
    NativeExpressAdView(std::string adUnitId, AdSize size, AdPosition position)
        : BannerView(std::move(adUnitId), size, position, "nativeExpress") {}
};

}  // namespace prism
