#pragma once
// The adapter of the third ad network (video ads), which knows two
// placements by name: "rewardedVideo" and "video". On its first frame it
// initialises the SDK with androidGameId, test mode off.
#include <string>

#include "platform/core/component.hpp"
#include "platform/services/advertisement.hpp"

namespace prism {

class VideoAdsScript : public Component {
public:
    static constexpr const char* REWARDED_VIDEO_PLACEMENT = Advertisement::REWARDED_VIDEO_PLACEMENT;
    static constexpr const char* VIDEO_PLACEMENT = Advertisement::VIDEO_PLACEMENT;

    std::string iosGameId;
    std::string androidGameId;

    // False when the SDK has no ad ready for the placement; otherwise shows
    // "rewardedVideo" (reward) or "video", whose result reaches options.
    bool PlayVideoAd(bool reward, const ShowOptions& options);

    void Start() override;
};

}  // namespace prism
