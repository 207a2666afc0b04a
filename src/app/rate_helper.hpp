#pragma once
// The rate-the-game prompt. TryShowRateAlert shows it at most once per
// process and never once the player has agreed to rate: agreeing opens the
// game's store page and stores the date under the player-scoped key
// "RateHelper_LastRatedDate" (local time ticks as decimal text). The panel is
// made from the wide template on a landscape screen (height below width),
// from the tall one otherwise, under the first canvas of the loaded scenes.
//
// One live instance per process, kept across scene loads; a later one
// removes its whole object.
#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class RateHelper : public Component {
public:
    static constexpr const char* LAST_RATED_DATE_KEY = "RateHelper_LastRatedDate";

    // The game's App Store id, set at launch.
    static inline std::string iOSAppId;
    // Whether the prompt was tried in this process.
    static inline bool rateAlertShown = false;

    TemplateRef rateAlertPanelTemplateWide;
    TemplateRef rateAlertPanelTemplateTall;

    static RateHelper* instance() { return instance_.Get(); }
    // The template for the current screen's shape.
    const TemplateRef& rateAlertPanelTemplate() const;

    // Local ticks of the last agreement; 0 (the earliest date) when never.
    static int64_t LastRatedDate();
    static bool Rated();

    // Shows the panel unless it was tried in this process or the player has
    // rated; counts as tried even when nothing could be shown.
    static void TryShowRateAlert(const std::string& msg);
    // Shows the panel with `msg`; nothing (logged) without a live helper, a
    // template for the screen's shape or a canvas.
    static void ShowRateAlert(const std::string& msg);
    static void Rateus();
    // Opens the game's store page and stores now as the rated date.
    static void OpenRatePage();
    // Forgets rateAlertShown, as a new process would (for tests and fresh sim runs).
    static void ForgetProcessState() { rateAlertShown = false; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<RateHelper> instance_;
};

}  // namespace prism
