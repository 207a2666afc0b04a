/*
 * Plays the part of a video ad SDK on top of the test network. Init registers the placements and
 * must come before LoadAd, which ignores unknown ids. A load ends in the playable event, and a
 * failed one is tried again after the retry time. PlayAd uses up the loaded ad and shows it;
 * closing it posts the finished event and starts the next load. Started and finished events go
 * through the network's queue, so subscribers do not hear them inside PlayAd.
 */
#include "platform/services/vungle.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/services/test_ad_network.hpp"
#include "platform/services/test_ads.hpp"

namespace prism {
namespace {

constexpr const char* KIND = "video";

// The two flags are not true together: a load starts only when both are false, and its end clears
// loading.
struct Placement {
    std::string id;
    bool available = false;
    bool loading = false;
};

struct VungleState {
    uint64_t generation = 0;
    std::vector<Placement> placements;
    Vungle::OnAdStartedEvent started;
    Vungle::OnAdFinishedEvent finished;
    Vungle::AdPlayableEvent playable;
};

// Never destroyed at exit (see RewardBasedVideoAd::Instance); fresh after TestAds::Reset.
VungleState& St() {
    static VungleState* state = new VungleState();
    if (state->generation != TestAds::Generation()) {
        *state = VungleState{};
        // The blank state has generation 0; without this line each call would wipe it again.
        state->generation = TestAds::Generation();
    }
    return *state;
}

// The owner of the network callbacks this SDK posts.
const char OWNER = 0;

Placement* Find(const std::string& id) {
    auto& placements = St().placements;
    auto it = std::find_if(placements.begin(), placements.end(), [&id](const Placement& p) { return p.id == id; });
    return it == placements.end() ? nullptr : &*it;
}

void Finish(const std::string& id, bool completed) {
    // The id is captured by value, since the callback runs after this call has returned.
    Vungle::Network().Post(&OWNER, [id, completed] {
        Vungle::Network().Report(KIND, id, completed ? "onAdFinishedEvent: completed" : "onAdFinishedEvent: not completed");
        St().finished.Raise(id, Vungle::AdFinishedEventArgs{completed, false});
    });
}

}  // namespace

Vungle::OnAdStartedEvent& Vungle::onAdStartedEvent() { return St().started; }
Vungle::OnAdFinishedEvent& Vungle::onAdFinishedEvent() { return St().finished; }
Vungle::AdPlayableEvent& Vungle::adPlayableEvent() { return St().playable; }

TestAdNetwork& Vungle::Network() { return TestAds::Network(TestAds::NetworkId::Vungle); }

void Vungle::Init(const std::string& appId, const std::vector<std::string>& placements) {
    Network().Initialise(appId);
    // A repeated Init adds new ids and leaves the state of known ones as it is.
    auto& known = St().placements;
    for (const auto& id : placements)
        if (!id.empty() && !Find(id)) known.push_back({id});
}

void Vungle::LoadAd(const std::string& placement) {
    Placement* p = Find(placement);
    if (!p) {
        Log::Warning("Vungle (test ads): unknown placement \"" + placement + "\"");
        return;
    }
    if (p->available || p->loading) return;
    p->loading = true;
    Network().StartLoad(&OWNER, [placement](bool filled) {
        // Looked up again, because Init may have moved the vector's entries since the request.
        Placement* loaded = Find(placement);
        if (!loaded) return;
        loaded->loading = false;
        // Set before the event, so a subscriber can call PlayAd straight from its handler.
        loaded->available = filled;
        Network().Report(KIND, placement, filled ? "adPlayableEvent: true" : "adPlayableEvent: false");
        St().playable.Raise(placement, filled);
        // Loading is already false during the wait, so LoadAd can be called earlier; the retry
        // then returns at once if an ad is loading or ready.
        if (!filled)
            Network().PostAfter(&OWNER, Network().settings.retrySeconds, [placement] { LoadAd(placement); });
    });
}

bool Vungle::IsAdvertAvailable(const std::string& placement) {
    const Placement* p = Find(placement);
    return p && p->available;
}

void Vungle::PlayAd(const std::string& placement) {
    Placement* p = Find(placement);
    if (!p || !p->available) {
        Log::Warning("Vungle (test ads): no ad is ready for placement \"" + placement + "\"");
        // A caller waiting for the finished event gets one even when no ad was shown.
        Finish(placement, false);
        return;
    }
    // Cleared first, so a second PlayAd is refused and the LoadAd on closing gets past its early
    // return.
    p->available = false;
    // Skippable keeps its default of true, so closing early is allowed and finishes as not
    // completed.
    TestAdShowRequest request;
    request.network = &Network();
    request.owner = &OWNER;
    request.kind = KIND;
    request.placement = placement;
    request.onClosed = [placement](bool completed) {
        Finish(placement, completed);
        LoadAd(placement);
    };
    TestAds::ShowFullScreen(std::move(request));
    // Queued before the ad can be closed, so started comes ahead of finished even within one
    // delivery.
    Network().Post(&OWNER, [placement] {
        Network().Report(KIND, placement, "onAdStartedEvent");
        St().started.Raise(placement);
    });
}

}  // namespace prism
