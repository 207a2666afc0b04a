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

Json Ad(const std::string& network, const std::string& kind, const std::string& placement) {
    return {{"network", network}, {"kind", kind}, {"placement", placement}};
}

// A cross-promotion ad is named by where it leads.
std::string LocalAdPlacement(const LocalAdEntry& ad) { return ad.androidPkgId.empty() ? ad.url : ad.androidPkgId; }

struct AdsShown {
    Json list = Json::array();
};

// Every run starts as a fresh process would: no ads shown, the ad-break
// counter at 1, networks filling (or not) as asked.
void Setup(const std::shared_ptr<AdsShown>& shown, SimSession& session) {
    TestAds::Reset();
    UrlOpener::Reset();
    ShareSheet::Reset();
    AdManagerExtensionNormalInsertAds::tryShowAdTimes = 1;
    TestAds::ApplyToAll(session.Options().adsFill ? TestAdSettings::Filling() : TestAdSettings::NotFilling());
    shown->list = Json::array();
    TestAds::onEvent().Add(shown.get(), [shown](const TestAdEvent& e) {
        if (e.event == TestAds::SHOWN_EVENT) shown->list.push_back(Ad(e.network, e.kind, e.placement));
    });
    LocalAd::onAdPresented.Add(shown.get(), [shown](const LocalAdEntry& ad) {
        shown->list.push_back(Ad(LOCAL_AD_NETWORK, LOCAL_AD_KIND, LocalAdPlacement(ad)));
    });
    session.AtEnd([shown] {
        TestAds::onEvent().Remove(shown.get());
        LocalAd::onAdPresented.Remove(shown.get());
    });
}

void TraceAds(SimTrace& trace, SimSession& session) {
    static const char KEY = 0;  // identifies these handlers for their removal
    TestAds::onEvent().Add(&KEY, [&trace](const TestAdEvent& e) {
        Json fields = Ad(e.network, e.kind, e.placement);
        fields["event"] = e.event;
        trace.Add("ad", fields);
    });
    auto local = [&trace](const std::string& placement, const char* event) {
        Json fields = Ad(LOCAL_AD_NETWORK, LOCAL_AD_KIND, placement);
        fields["event"] = event;
        trace.Add("ad", fields);
    };
    LocalAd::onAdPresented.Add(&KEY, [local](const LocalAdEntry& ad) { local(LocalAdPlacement(ad), "Shown"); });
    LocalAd::onAdReward.Add(&KEY, [local] { local("", "onAdReward"); });
    LocalAd::onAdClosed.Add(&KEY, [local] { local("", "onAdClosed"); });
    session.AtEnd([] {
        TestAds::onEvent().Remove(&KEY);
        LocalAd::onAdPresented.Remove(&KEY);
        LocalAd::onAdReward.Remove(&KEY);
        LocalAd::onAdClosed.Remove(&KEY);
    });
}

}  // namespace

void RegisterAdsSimExtension(SimExtensions& extensions) {
    auto shown = std::make_shared<AdsShown>();
    extensions.AddSetup([shown](SimSession& session) { Setup(shown, session); });
    extensions.AddReportSection([shown](Json& report, const SimSession&) { report["adsShown"] = shown->list; });
    extensions.AddTraceSource(TraceAds);
}

}  // namespace prism
