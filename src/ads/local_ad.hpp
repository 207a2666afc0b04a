#pragma once
// The game's own cross-promotion ads, on the ad manager's object. It keeps
// the ads for this edition (Android and GamePemrik), shows each at most once
// per run of the program, picked at random among those not shown yet, in a
// panel made from `adPanelTemplate` on the scene's first canvas. A tap on
// the ad counts as its reward; the panel's closing and the reward are
// reported through two process-wide events, which outlive scene loads:
// subscribers remove themselves.
#include <vector>

#include "ads/local_ad_entry.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"

namespace prism {

class LocalAd : public Component {
public:
    using OnAdClosed = Event<>;
    using OnAdPresented = Event<const LocalAdEntry&>;

    static inline OnAdClosed onAdClosed;
    // The player tapped the ad (raised before onAdClosed).
    static inline OnAdClosed onAdReward;
    // A panel opened with this ad; for observers such as the sim's report.
    static inline OnAdPresented onAdPresented;

    // The panel; its object carries a LocalAdPanel.
    TemplateRef adPanelTemplate;
    std::vector<LocalAdEntry> localAds;
    // One flag per ad of localAds: shown already in this run.
    std::vector<bool> presented;

    // At least one ad is left for this edition.
    bool HasLocalAd();
    // False, without side effects, when cancel is asked and ads are
    // suppressed, there is no template, no ad, no canvas in the active scene,
    // or every ad was shown; the ad picked stays marked as shown even when
    // its panel cannot be made.
    bool PlayAd(bool cancelIfIsNoAdVersion = true);
    // When `clicked`, raises onAdReward; then onAdClosed.
    static void InvokeAdClose(bool clicked);

    // Keeps the ads for this edition.
    void Start() override;

private:
    // The ads are filtered once: on the first frame, or on an earlier use.
    void Prepare();
    bool prepared_ = false;
};

}  // namespace prism
