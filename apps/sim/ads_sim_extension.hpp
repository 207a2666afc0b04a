#pragma once
// The ads' part of the sim: --ads fill|nofill sets every test ad network
// before the run starts; the report's "adsShown" lists every ad that
// appeared (network, kind, placement; cross-promotion ads as network
// "LocalAd", kind "crossPromotion"), in order; the trace has an "ad" event
// for every SDK event and every cross-promotion panel shown, closed or tapped.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeAdsSimExtension();

}  // namespace prism
