#pragma once
// The third video-ad SDK, here served by the "UnityAds" test network (see
// TestAds). It knows two placements by name, "video" (skippable) and
// "rewardedVideo" (watched to the end before it can be closed), loads both
// when initialised and keeps them loaded by itself: after a show, and some
// time after a failed load. A show reports its result through the show
// options' callback, from the frame loop.
#include <functional>
#include <string>

namespace prism {

class TestAdNetwork;

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class Advertisement {
public:
    static constexpr const char* VIDEO_PLACEMENT = "video";
    static constexpr const char* REWARDED_VIDEO_PLACEMENT = "rewardedVideo";

    static void Initialize(const std::string& gameId, bool testMode = false);
    static bool isInitialized();
    static bool testMode();
    // Whether any placement has an ad ready.
    static bool IsReady();
    static bool IsReady(const std::string& placementId);
    // Without an ad ready for the placement the result is Failed.
    static void Show(const std::string& placementId, const ShowOptions& options = {});

    static TestAdNetwork& Network();
};

const char* ShowResultName(ShowResult result);

}  // namespace prism
