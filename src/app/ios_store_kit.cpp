/*
 * Opens an App Store page by URL once the id is known to be plain digits; the other two calls only
 * log.
 */
#include "app/ios_store_kit.hpp"

#include "app/game_app_config.hpp"
#include "platform/core/log.hpp"
#include "platform/services/url_opener.hpp"

namespace prism {

void IOSStoreKit::ShowAppProduct(const std::string& appId) {
    // The separate empty test is needed because find_first_not_of finds nothing in an empty text.
    if (appId.empty() || appId.find_first_not_of("0123456789") != std::string::npos) {
        Log::Error("IOSStoreKit: \"" + appId + "\" is not an App Store id");
        return;
    }
    UrlOpener::OpenURL(GameAppConfig::AppStoreLink(appId));
}

void IOSStoreKit::ShowAppReview() { Log::Info("IOSStoreKit:Dummy ShowAppReview"); }

void IOSStoreKit::PreloadAppProduct(const std::string&) { Log::Info("IOSStoreKit:Dummy PreloadAppProduct"); }

}  // namespace prism
