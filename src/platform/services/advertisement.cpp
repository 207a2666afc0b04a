/*
 * Keeps a small state for each placement and drives it round a loop: loading, ready, shown,
 * loading again. Initialize starts the loop, the network's load callback marks a placement ready
 * or plans a retry, and closing a shown ad starts the next load. Results and events go through the
 * network's queue, tagged with one owner address. The state is shared by the whole process and
 * starts afresh when the TestAds generation changes.
 */
#include "platform/services/advertisement.hpp"

#include <array>

#include "platform/core/log.hpp"
#include "platform/services/test_ad_network.hpp"
#include "platform/services/test_ads.hpp"

namespace prism {
namespace {

struct Placement {
    const char* id;
    bool skippable;
    bool ready = false;
    bool loading = false;
};

struct AdvertisementState {
    uint64_t generation = 0;
    bool testMode = false;
    std::array<Placement, 2> placements{{{Advertisement::VIDEO_PLACEMENT, true},
                                         {Advertisement::REWARDED_VIDEO_PLACEMENT, false}}};
};

// Never destroyed at exit (see RewardBasedVideoAd::Instance); fresh after TestAds::Reset.
AdvertisementState& St() {
    static AdvertisementState* state = new AdvertisementState();
    if (state->generation != TestAds::Generation()) {
        *state = AdvertisementState{};
        state->generation = TestAds::Generation();
    }
    return *state;
}

// Only its address matters, as the tag for this code's loads, posts and shows.
const char OWNER = 0;

// Null for an unknown name. The callbacks below use the result unchecked because their names were
// found in the table before.
Placement* Find(const std::string& id) {
    for (auto& p : St().placements)
        if (id == p.id) return &p;
    return nullptr;
}

// The two flags keep a placement to one load at a time, so a second Initialize or a late retry
// does nothing while an ad is loading or ready.
void Load(Placement& placement) {
    if (placement.ready || placement.loading) return;
    placement.loading = true;
    const std::string id = placement.id;
    // Captures the name and looks the placement up again, which lets St() renew the state first if
    // the generation has changed.
    Advertisement::Network().StartLoad(&OWNER, [id](bool filled) {
        Placement* p = Find(id);
        p->loading = false;
        p->ready = filled;
        TestAdNetwork& network = Advertisement::Network();
        network.Report(id, id, filled ? "Ready" : "LoadFailed");
        if (!filled)
            network.PostAfter(&OWNER, network.settings.retrySeconds, [id] { Load(*Find(id)); });
    });
}

// Posted with its own copy of the callback, so the caller's options may be gone by the time it
// runs; an empty callback is skipped.
void Report(const std::string& id, const ShowOptions& options, ShowResult result) {
    Advertisement::Network().Post(&OWNER, [id, callback = options.resultCallback, result] {
        Advertisement::Network().Report(id, id, ShowResultName(result));
        if (callback) callback(result);
    });
}

}  // namespace

TestAdNetwork& Advertisement::Network() { return TestAds::Network(TestAds::NetworkId::UnityAds); }

void Advertisement::Initialize(const std::string& gameId, bool testMode) {
    Network().Initialise(gameId);
    St().testMode = testMode;
    for (auto& p : St().placements) Load(p);
}

bool Advertisement::isInitialized() { return Network().IsInitialised(); }

bool Advertisement::testMode() { return St().testMode; }

bool Advertisement::IsReady() {
    for (const auto& p : St().placements)
        if (p.ready) return true;
    return false;
}

bool Advertisement::IsReady(const std::string& placementId) {
    const Placement* p = Find(placementId);
    return p && p->ready;
}

void Advertisement::Show(const std::string& placementId, const ShowOptions& options) {
    Placement* p = Find(placementId);
    if (!p || !p->ready) {
        Log::Warning("UnityAds (test ads): no ad is ready for placement \"" + placementId + "\"");
        Report(placementId, options, ShowResult::Failed);
        return;
    }
    // Cleared before the ad is shown: until it has closed and a new load has filled, another Show
    // of this placement reports Failed.
    p->ready = false;
    TestAdShowRequest request;
    request.network = &Network();
    request.owner = &OWNER;
    request.kind = placementId;
    request.placement = placementId;
    request.skippable = p->skippable;
    request.onClosed = [placementId, options](bool completed) {
        Report(placementId, options, completed ? ShowResult::Finished : ShowResult::Skipped);
        Load(*Find(placementId));
    };
    TestAds::ShowFullScreen(std::move(request));
    Network().Post(&OWNER, [placementId] { Network().Report(placementId, placementId, "Start"); });
}

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    return "?";
}

}  // namespace prism
