#pragma once
// The second video-ad SDK, here served by the "Vungle" test network (see
// TestAds). It is initialised with an app id and its placements, loads a
// placement on request and keeps it loaded by itself: after an ad was played,
// and some time after a failed load, it loads that placement again. Events
// come from the frame loop: a placement became playable (or its load
// failed), an ad started, an ad finished (watched to the end or not).
#include <string>
#include <vector>

#include "platform/core/event.hpp"

namespace prism {

class TestAdNetwork;

class Vungle {
public:
    struct AdFinishedEventArgs {
        bool IsCompletedView = false;
        bool WasCallToActionClicked = false;
    };
    using OnAdStartedEvent = Event<const std::string&>;
    using OnAdFinishedEvent = Event<const std::string&, const AdFinishedEventArgs&>;
    using AdPlayableEvent = Event<const std::string&, bool>;

    static OnAdStartedEvent& onAdStartedEvent();
    static OnAdFinishedEvent& onAdFinishedEvent();
    static AdPlayableEvent& adPlayableEvent();

    static void Init(const std::string& appId, const std::vector<std::string>& placements);
    static void LoadAd(const std::string& placement);
    static bool IsAdvertAvailable(const std::string& placement);
    // Plays the placement's ad. Without one ready it logs, plays nothing and
    // reports the ad as finished without a completed view, so listeners that
    // wait for the end are released.
    static void PlayAd(const std::string& placement);

    static TestAdNetwork& Network();
};

}  // namespace prism
