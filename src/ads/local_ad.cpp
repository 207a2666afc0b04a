/*
 * Picks a cross-promotion ad not yet presented, builds its panel under the scene's canvas and lets
 * the panel report back through InvokeAdClose. The list of ads and the flags in presented run in
 * parallel, so an index into one is valid for the other. Prepare sets both up and is called by
 * each method that reads them.
 */
#include "ads/local_ad.hpp"

#include <algorithm>

#include "ads/ad_manager.hpp"
#include "ads/local_ad_panel.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/ui/canvas.hpp"

namespace prism {
namespace {

bool ForThisEdition(const LocalAdEntry& ad) {
    // Either platform is enough. An entry left with its default list, which holds only iOS, is
    // dropped.
    return ad.IsSupportPlatform(LocalAdEntry::Platform::Android) ||
           ad.IsSupportPlatform(LocalAdEntry::Platform::GamePemrik);
}

// Raises one event; an error thrown by a subscriber is logged.
template <class... A, class... B>
void RaiseGuarded(Event<A...>& event, const char* name, const B&... args) {
    try {
        event.Raise(args...);
    } catch (const std::exception& e) {
        Log::Exception(std::string("LocalAd: a subscriber of ") + name + " failed: " + e.what());
    }
}

}  // namespace

void LocalAd::Start() { Prepare(); }

void LocalAd::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    std::erase_if(localAds, [](const LocalAdEntry& ad) { return !ForThisEdition(ad); });
    // Sized after the filtering, so that there is one flag for each ad that remains.
    presented.assign(localAds.size(), false);
}

bool LocalAd::HasLocalAd() {
    Prepare();
    return !localAds.empty();
}

bool LocalAd::PlayAd(bool cancelIfIsNoAdVersion) {
    Prepare();
    if (cancelIfIsNoAdVersion && AdManager::IsNoAdVersion()) return false;
    if (!adPanelTemplate || localAds.empty()) return false;
    Canvas* canvas = Canvas::FirstInActiveScene();
    if (!canvas) return false;

    const int count = int(localAds.size());
    const int start = Random::Range(0, count);
    int chosen = -1;
    // Walks the ring from a random start to the first unshown ad: with 4 ads, a start of 2 and ads
    // 2 and 3 shown, it picks 0.
    for (int i = 0; i < count && chosen < 0; ++i)
        if (!presented[std::size_t((start + i) % count)]) chosen = (start + i) % count;
    if (chosen < 0) return false;
    presented[std::size_t(chosen)] = true;

    // Made where the canvas is, so the panel's own anchors place it.
    Transform& at = canvas->transform();
    GameObject& panelObject = Instantiate(*adPanelTemplate, at.position(), at.rotation(), &canvas->gameObject());
    LocalAdPanel* panel = panelObject.GetComponent<LocalAdPanel>();
    if (!panel) {
        Log::Error("LocalAd: the panel template \"" + adPanelTemplate->name + "\" has no LocalAdPanel");
        // The copy was already made on the canvas, so it is removed again rather than left there
        // without a way to close it.
        Destroy(panelObject);
        return false;
    }
    const LocalAdEntry& ad = localAds[std::size_t(chosen)];
    panel->ShowPanel(ad);
    RaiseGuarded(onAdPresented, "onAdPresented", ad);
    return true;
}

void LocalAd::InvokeAdClose(bool clicked) {
    if (clicked) RaiseGuarded(onAdReward, "onAdReward");
    RaiseGuarded(onAdClosed, "onAdClosed");
}

}  // namespace prism
