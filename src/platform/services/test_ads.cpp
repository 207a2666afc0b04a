/*
 * Holds the process-wide state of the test networks and runs full-screen ads from showing to
 * closing. ShowFullScreen creates an overlay and a list entry; the engine system then calls Tick
 * after each frame's updates, which moves the clock, lets the networks deliver their callbacks and
 * counts the ads down. At the end of a countdown onCompleted runs before the ad closes, and
 * onClosed runs after its entry has left the list. Callbacks may show or close ads, so entries are
 * found again by id afterwards.
 */
#include "platform/services/test_ads.hpp"

#include <algorithm>
#include <exception>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/services/test_ad_overlay.hpp"

namespace prism {
namespace {

struct Presentation {
    int id = 0;
    TestAdShowRequest request;
    // Time and closing mode are copied from the settings at the start, so later changes leave a
    // running ad alone.
    double remaining = 0;
    bool closeAtEnd = true;
    bool completed = false;
    Ref<TestAdOverlay> overlay;
};

struct State {
    TestAdNetwork adMob{"AdMob", {0.16f, 0.55f, 0.30f, 1}};
    TestAdNetwork vungle{"Vungle", {0.42f, 0.22f, 0.62f, 1}};
    TestAdNetwork unityAds{"UnityAds", {0.13f, 0.20f, 0.32f, 1}};
    std::vector<Presentation> shows;
    std::vector<int> tickIds;  // reused every frame
    std::vector<TestAdShown> shown;
    Event<const TestAdEvent&> events;
    double now = 0;
    int nextOverlayId = 1;
    // Starts at 1, so SDK state that begins with generation 0 counts as stale at first use.
    uint64_t generation = 1;
};

// Runs an SDK's callback; a failure is logged, as the frame loop would.
void RunGuarded(const TestAdShowRequest& request, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(request.network->name() + " (test ads): a callback failed: " + e.what());
    }
}

State& S() {
    static State s;
    return s;
}

// Delivers the test networks' callbacks and runs the full-screen ads, on
// unscaled time, after the frame's updates.
class TestAdSystem : public EngineSystem {
public:
    void AfterUpdate() override { TestAds::Tick(Time::unscaledDeltaTime()); }
};

// The pointer leads into the vector and holds only until an ad is added or removed.
Presentation* Find(int id) {
    auto& shows = S().shows;
    auto it = std::find_if(shows.begin(), shows.end(), [id](const Presentation& p) { return p.id == id; });
    return it == shows.end() ? nullptr : &*it;
}

// An unskippable 5 second ad refuses to close with 3 seconds left, but not once completed.
bool CanClose(const Presentation& p) { return p.completed || p.request.skippable; }

void ShowState(Presentation& p) {
    if (TestAdOverlay* overlay = p.overlay.Get()) overlay->ShowCountdown(p.remaining, CanClose(p), p.completed);
}

void DestroyOverlay(Presentation& p) {
    if (TestAdOverlay* overlay = p.overlay.Get()) Destroy(overlay->gameObject());
}

void Advance(int id, double seconds) {
    Presentation* p = Find(id);
    if (!p) return;
    p->remaining -= seconds;
    // An ad that waits for its button keeps counting below zero; the flag stops onCompleted from
    // running again.
    if (!p->completed && p->remaining <= 0) {
        p->completed = true;
        if (p->request.onCompleted) {
            // The callback may close this very ad or grow the list, so it runs from a copy that
            // outlives the entry.
            const TestAdShowRequest request = p->request;
            RunGuarded(request, request.onCompleted);
            p = Find(id);  // the callback may have closed or added ads
            if (!p) return;
        }
        if (p->closeAtEnd) {
            TestAds::PressClose(id);
            return;
        }
    }
    ShowState(*p);
}

}  // namespace

TestAdNetwork& TestAds::Network(NetworkId id) {
    switch (id) {
        case NetworkId::AdMob: return S().adMob;
        case NetworkId::Vungle: return S().vungle;
        case NetworkId::UnityAds: return S().unityAds;
    }
    return S().adMob;
}

void TestAds::ApplyToAll(const TestAdSettings& settings) {
    S().adMob.settings = settings;
    S().vungle.settings = settings;
    S().unityAds.settings = settings;
}

void TestAds::ShowFullScreen(TestAdShowRequest request) {
    State& s = S();
    Presentation p;
    p.id = s.nextOverlayId++;
    p.remaining = std::max(0.0, request.network->settings.adSeconds);
    p.closeAtEnd = request.network->settings.closeAtEnd;
    p.overlay = &TestAdOverlay::Create(p.id, *request.network, request.kind, request.placement, request.video);
    NoteShown(*request.network, request.kind, request.placement);
    // Moved only now, because the overlay and the shown record above read its strings.
    p.request = std::move(request);
    s.shows.push_back(std::move(p));
    // Writes the first countdown at once instead of leaving it blank until the next tick.
    ShowState(s.shows.back());
    EnsureTicking();
}

bool TestAds::IsShowingFullScreen() { return !S().shows.empty(); }

bool TestAds::PressClose() {
    auto& shows = S().shows;
    return !shows.empty() && PressClose(shows.back().id);
}

bool TestAds::PressClose(int overlayId) {
    auto& shows = S().shows;
    auto it = std::find_if(shows.begin(), shows.end(), [overlayId](const Presentation& p) { return p.id == overlayId; });
    if (it == shows.end() || !CanClose(*it)) return false;
    // The entry leaves the list before onClosed runs, so the callback finds the ad gone and can
    // show another one.
    Presentation p = std::move(*it);
    shows.erase(it);
    DestroyOverlay(p);
    if (p.request.onClosed) RunGuarded(p.request, [&p] { p.request.onClosed(p.completed); });
    return true;
}

void TestAds::DismissFullScreen(const void* owner) {
    auto& shows = S().shows;
    for (auto& p : shows)
        if (p.request.owner == owner) DestroyOverlay(p);
    std::erase_if(shows, [owner](const Presentation& p) { return p.request.owner == owner; });
}

void TestAds::NoteShown(const TestAdNetwork& network, std::string_view kind, std::string_view placement) {
    S().shown.push_back({network.name(), std::string(kind), std::string(placement)});
    RaiseEvent(network, kind, placement, SHOWN_EVENT);
}

const std::vector<TestAdShown>& TestAds::Shown() { return S().shown; }

Event<const TestAdEvent&>& TestAds::onEvent() { return S().events; }

void TestAds::RaiseEvent(const TestAdNetwork& network, std::string_view kind, std::string_view placement,
                         std::string_view event) {
    auto& events = S().events;
    // Saves building four strings when nobody listens.
    if (!events.HasSubscribers()) return;
    events.Raise(TestAdEvent{network.name(), std::string(kind), std::string(placement), std::string(event)});
}

double TestAds::Now() { return S().now; }

void TestAds::EnsureTicking() {
    // Without a running engine this does nothing; repeated calls keep to one system.
    if (Engine::HasCurrent()) Engine::Current().GetOrAddSystem<TestAdSystem>();
}

void TestAds::Tick(double seconds) {
    State& s = S();
    s.now += seconds;
    s.adMob.Tick(s.now);
    s.vungle.Tick(s.now);
    s.unityAds.Tick(s.now);
    s.tickIds.clear();
    // Advance can change the list, so the loop walks a copy of the ids. An ad shown by a network
    // callback above already loses this frame's seconds; one shown during the loop waits for the
    // next tick.
    for (const auto& p : s.shows) s.tickIds.push_back(p.id);
    for (int id : s.tickIds) Advance(id, seconds);
}

void TestAds::Reset() {
    State& s = S();
    for (auto& p : s.shows) DestroyOverlay(p);
    s.shows.clear();
    s.shown.clear();
    s.events.Clear();
    s.adMob.Reset();
    s.vungle.Reset();
    s.unityAds.Reset();
    s.now = 0;
    // The overlay id counter is not restarted, so an id from before does not match a new ad.
    ++s.generation;
}

uint64_t TestAds::Generation() { return S().generation; }

}  // namespace prism
