#pragma once
// The adapter of the second ad network (video ads). On its first frame it
// takes the Android configuration, initialises the SDK with the reward and
// the normal placement and asks it to load both, in that order.
#include <array>
#include <string>

#include "platform/core/component.hpp"

namespace prism {

class VungleScript : public Component {
public:
    struct VungleConfig {
        std::string appId;
        std::string rewardVideoAdPlacement;
        std::string normalVideoAdPlacement;

        template <class V>
        void Members(V& v) {
            v("appId", appId);
            v("rewardVideoAdPlacement", rewardVideoAdPlacement);
            v("normalVideoAdPlacement", normalVideoAdPlacement);
        }
    };

    VungleConfig iosConfig;
    VungleConfig androidConfig;
    // The configuration in use; the first frame takes androidConfig.
    VungleConfig config;
    // The reward placement, then the normal placement.
    std::array<std::string, 2> placementIds;

    const VungleConfig& Config() const { return config; }

    bool IsAdPlayable(const std::string& placement) const;
    // Some placement of placementIds has an ad ready.
    bool HasPlayableAd() const;
    // An empty placement means the first placement with an ad ready; false
    // when there is none. A named placement is played without asking whether
    // it is ready, so the result is true either way.
    bool PlayAd(std::string placement);
    // The preferred placement when it has an ad ready, else as PlayAd("").
    bool PlayPreferAd(const std::string& preferredPlacementId);

    void Start() override;

private:
    std::string FirstPlayable() const;
};

}  // namespace prism
