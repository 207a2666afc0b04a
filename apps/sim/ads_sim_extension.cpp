/*
 * Starts a run with the test ad networks set as asked, then notes which ads appear, for the report
 * and, when there is one, for the trace. Start adds the handlers that fill the report's list;
 * StartTrace adds a separate set that writes trace events, so a run without a trace needs only the
 * first. The handlers use the extension itself, so End must remove them before it is destroyed.
 */
#include "ads_sim_extension.hpp"

#include <memory>

#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "ads/local_ad.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/services/url_opener.hpp"
#include "sim_session.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

constexpr const char* LOCAL_AD_NETWORK = "LocalAd";
constexpr const char* LOCAL_AD_KIND = "crossPromotion";

// Every inner pair begins with a string, so the braces make an object, and ordered_json keeps the
// keys in this order.
Json Ad(const std::string& network, const std::string& kind, const std::string& placement) {
    return {{"network", network}, {"kind", kind}, {"placement", placement}};
}

// A cross-promotion ad is named by where it leads.
std::string LocalAdPlacement(const LocalAdEntry& ad) { return ad.androidPkgId.empty() ? ad.url : ad.androidPkgId; }

// Every run starts as a fresh process would: no ads shown, the ad-break
// counter at 1, networks filling (or not) as asked.
class AdsSimExtension final : public SimExtension {
public:
    void Start(SimSession& session) override {
        TestAds::Reset();
        UrlOpener::Reset();
        ShareSheet::Reset();
        AdManagerExtensionNormalInsertAds::tryShowAdTimes = 1;
        TestAds::ApplyToAll(session.Options().adsFill ? TestAdSettings::Filling() : TestAdSettings::NotFilling());
        TestAds::onEvent().Add(&shown, [this](const TestAdEvent& e) {
            if (e.event == TestAds::SHOWN_EVENT) shown.push_back(Ad(e.network, e.kind, e.placement));
        });
        // Cross-promotion ads have their own event but go to the same list, which keeps them in
        // order with the network ads.
        LocalAd::onAdPresented.Add(&shown, [this](const LocalAdEntry& ad) {
            shown.push_back(Ad(LOCAL_AD_NETWORK, LOCAL_AD_KIND, LocalAdPlacement(ad)));
        });
    }

    void StartTrace(SimTrace& t, SimSession&) override {
        trace = &t;
        TestAds::onEvent().Add(&trace, [this](const TestAdEvent& e) {
            Json fields = Ad(e.network, e.kind, e.placement);
            fields["event"] = e.event;
            trace->Add("ad", fields);
        });
        LocalAd::onAdPresented.Add(&trace, [this](const LocalAdEntry& ad) { TraceLocal(LocalAdPlacement(ad), "Shown"); });
        LocalAd::onAdReward.Add(&trace, [this] { TraceLocal("", "onAdReward"); });
        LocalAd::onAdClosed.Add(&trace, [this] { TraceLocal("", "onAdClosed"); });
    }

    void Report(Json& report) override { report["adsShown"] = shown; }

    // The handlers are keyed by the member they fill: the list of ads shown, or the trace.
    void End() override {
        TestAds::onEvent().Remove(&shown);
        LocalAd::onAdPresented.Remove(&shown);
        // Null when StartTrace never ran or End already has, so there are no trace handlers to
        // remove.
        if (!trace) return;
        TestAds::onEvent().Remove(&trace);
        LocalAd::onAdPresented.Remove(&trace);
        LocalAd::onAdReward.Remove(&trace);
        LocalAd::onAdClosed.Remove(&trace);
        trace = nullptr;
    }

private:
    // Needs trace to be set. The reward and close handlers are given no ad, so they pass an empty
    // placement.
    void TraceLocal(const std::string& placement, const char* event) {
        Json fields = Ad(LOCAL_AD_NETWORK, LOCAL_AD_KIND, placement);
        fields["event"] = event;
        trace->Add("ad", fields);
    }

    // An array from the outset, so that a run without ads reports [] and not null.
    Json shown = Json::array();
    SimTrace* trace = nullptr;
};

}  // namespace

std::unique_ptr<SimExtension> MakeAdsSimExtension() { return std::make_unique<AdsSimExtension>(); }

}  // namespace prism
