/*
 * Decides whether to ask for a rating, builds the panel and records the player's consent.
 * TryShowRateAlert filters by the process flag and the stored date, then ShowRateAlert makes the
 * panel. The panel's yes button comes back through Rateus, which opens the store page and stores
 * the date. The static calls reach the templates through the one live component, which Awake
 * registers and OnDestroy clears.
 */
#include "app/rate_helper.hpp"

#include <charconv>

#include "app/google_play_market_helper.hpp"
#include "app/player_setting_rw.hpp"
#include "app/rate_alert_panel.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/ui/canvas.hpp"

namespace prism {

const TemplateRef& RateHelper::rateAlertPanelTemplate() const {
    return Screen::height() < Screen::width() ? rateAlertPanelTemplateWide : rateAlertPanelTemplateTall;
}

int64_t RateHelper::LastRatedDate() {
    const std::string text = PlayerSettingRW::getPlayerString(LAST_RATED_DATE_KEY);
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    // The whole text has to be one number: "12x" stops before the end and gives 0, as does a value
    // beyond 64 bits.
    if (text.empty() || ec != std::errc() || ptr != end) return 0;
    return ticks;
}

// Tests for stored text, not for a valid number, so a text that LastRatedDate reads as 0 still
// counts as rated.
bool RateHelper::Rated() { return !PlayerSettingRW::getPlayerString(LAST_RATED_DATE_KEY).empty(); }

void RateHelper::TryShowRateAlert(const std::string& msg) {
    if (rateAlertShown || Rated()) return;
    ShowRateAlert(msg);
    rateAlertShown = true;
}

void RateHelper::ShowRateAlert(const std::string& msg) {
    RateHelper* helper = instance();
    if (!helper) {
        Log::Warning("RateHelper: no live instance; the rate prompt is skipped");
        return;
    }
    const TemplateRef& panelTemplate = helper->rateAlertPanelTemplate();
    if (!panelTemplate) {
        Log::Warning(helper->Describe() + ": no rate panel for this screen shape; the rate prompt is skipped");
        return;
    }
    Canvas* canvas = FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Warning(helper->Describe() + ": no canvas in the scene; the rate prompt is skipped");
        return;
    }
    GameObject& panel = Instantiate(*panelTemplate, &canvas->rootCanvas().gameObject());
    if (RateAlertPanel* alert = panel.GetComponent<RateAlertPanel>())
        alert->ShowPanel(msg);
    else
        Log::Error(helper->Describe() + ": the rate panel template \"" + panelTemplate->name +
                   "\" has no RateAlertPanel");
}

void RateHelper::Rateus() { OpenRatePage(); }

void RateHelper::OpenRatePage() {
    GooglePlayMarketHelper::ShowAppProductDetailPage();
    // Stored whether or not a page opened, as the helper returns no result.
    PlayerSettingRW::setPlayerValue(LAST_RATED_DATE_KEY, std::to_string(Clock::LocalNowTicks()));
}

void RateHelper::Awake() {
    if (instance_) {
        Destroy(gameObject());
        return;
    }
    instance_ = this;
    DontDestroyOnLoad(gameObject());
}

void RateHelper::OnDestroy() {
    // A duplicate that removed itself in Awake must not clear the reference to the surviving
    // instance.
    if (instance_.Get() == this) instance_.Reset();
}

}  // namespace prism
