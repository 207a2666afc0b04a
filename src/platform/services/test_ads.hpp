#pragma once
// The test ad networks of this machine, which has no real ad SDK: the three
// networks with their settings, the full-screen test ads being shown, and a
// feed of every SDK event for tests and the sim.
//
// A full-screen test ad is a real overlay on top of every canvas: a panel in
// the network's colour naming the network, the kind of ad and the
// placement, a countdown and a skip or close button. It runs on unscaled
// time, so it counts down while the game is paused behind it. When the
// countdown ends the ad counts as watched; it then closes by itself or waits
// for its close button (TestAdSettings::closeAtEnd). Closing early (skipping)
// is possible only where the SDK allows it.
//
// Everything here is process-wide, like an SDK's state; Reset gives tests a
// fresh process.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/services/test_ad_network.hpp"

namespace prism {

// One event an SDK raised: network, kind of ad ("interstitial",
// "rewardedVideo", "video", "banner", "nativeExpress", "sdk"), placement (ad
// unit id or placement id) and the SDK's name for it ("Shown" when the ad
// appeared on screen).
struct TestAdEvent {
    std::string network;
    std::string kind;
    std::string placement;
    std::string event;
};

// An ad that appeared on screen.
struct TestAdShown {
    std::string network;
    std::string kind;
    std::string placement;
};

// A full-screen test ad as an SDK asks for it.
struct TestAdShowRequest {
    TestAdNetwork* network = nullptr;
    // The SDK object showing it; DismissFullScreen(owner) takes it away.
    const void* owner = nullptr;
    std::string kind;
    std::string placement;
    // A video counts as watched at the end of its countdown; an interstitial
    // is only closed.
    bool video = true;
    // The player may close it before the countdown ends.
    bool skippable = true;
    // The countdown ended: the ad was watched to the end.
    std::function<void()> onCompleted;
    // The ad closed; `completed` tells whether its countdown had ended.
    std::function<void(bool completed)> onClosed;
};

class TestAds {
public:
    enum class NetworkId { AdMob, Vungle, UnityAds };
    static constexpr int OVERLAY_SORTING_ORDER = 32000;
    static constexpr int BANNER_SORTING_ORDER = 31000;
    // The event raised, besides the SDK's own, when an ad appears on screen.
    static constexpr const char* SHOWN_EVENT = "Shown";

    static TestAdNetwork& Network(NetworkId id);
    static void ApplyToAll(const TestAdSettings& settings);

    // Shows the ad on top of everything else, at once.
    static void ShowFullScreen(TestAdShowRequest request);
    static bool IsShowingFullScreen();
    // The button of the topmost full-screen ad, as a player would press it:
    // false when it cannot be closed yet (an unskippable ad still counting).
    static bool PressClose();
    // Closes the full-screen ad with this overlay id (its own button).
    static bool PressClose(int overlayId);
    // Takes away the full-screen ads of an SDK object without callbacks.
    static void DismissFullScreen(const void* owner);

    // Records an ad that appeared on screen and raises SHOWN_EVENT for it.
    static void NoteShown(const TestAdNetwork& network, std::string_view kind, std::string_view placement);
    static const std::vector<TestAdShown>& Shown();
    // Every SDK event, as it happens.
    static Event<const TestAdEvent&>& onEvent();
    static void RaiseEvent(const TestAdNetwork& network, std::string_view kind, std::string_view placement,
                           std::string_view event);

    // Seconds of unscaled frame time since the process (or the last Reset) began.
    static double Now();
    // Makes sure the running engine delivers test-ad callbacks every frame.
    static void EnsureTicking();
    // Advances test-ad time by one frame's unscaled seconds.
    static void Tick(double seconds);

    // A fresh process for tests: networks, shown ads, overlays, event
    // subscribers and SDK state (which checks Generation()) all start over.
    static void Reset();
    // Changes on every Reset; SDK state made in an older generation is stale.
    static uint64_t Generation();
};

}  // namespace prism
