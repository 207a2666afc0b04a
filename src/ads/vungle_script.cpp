/*
 * Copies the Android settings into the working fields on the first frame, then serves play
 * requests from placementIds, whose order is also the order of preference.
 */
#include "ads/vungle_script.hpp"

#include <vector>

#include "platform/services/vungle.hpp"

namespace prism {

void VungleScript::Start() {
    config = androidConfig;
    // The reward placement stands first, so FirstPlayable picks it when both have an ad ready.
    placementIds = {config.rewardVideoAdPlacement, config.normalVideoAdPlacement};
    Vungle::Init(config.appId, std::vector<std::string>(placementIds.begin(), placementIds.end()));
    for (const auto& id : placementIds) Vungle::LoadAd(id);
}

bool VungleScript::IsAdPlayable(const std::string& placement) const { return Vungle::IsAdvertAvailable(placement); }

bool VungleScript::HasPlayableAd() const { return !FirstPlayable().empty(); }

std::string VungleScript::FirstPlayable() const {
    // An unset placement is an empty string and is skipped, so an empty result can only mean that
    // nothing is ready; HasPlayableAd and PlayAd rely on that.
    for (const auto& id : placementIds)
        if (!id.empty() && IsAdPlayable(id)) return id;
    return "";
}

bool VungleScript::PlayAd(std::string placement) {
    if (placement.empty()) placement = FirstPlayable();
    if (placement.empty()) return false;
    Vungle::PlayAd(placement);
    return true;
}

bool VungleScript::PlayPreferAd(const std::string& preferredPlacementId) {
    return PlayAd(IsAdPlayable(preferredPlacementId) ? preferredPlacementId : std::string());
}

}  // namespace prism
