/*
 * Turns a package name into a store link and starts an Android intent on it. The call without a
 * name asks the current activity for its own package and then takes the same check and launch as
 * the other. Java exceptions end in the log, so a caller gets no sign of whether a page opened.
 */
#include "app/google_play_market_helper.hpp"

#include <cctype>

#include "app/game_app_config.hpp"
#include "platform/core/log.hpp"
#include "platform/services/android_bridge.hpp"
#include "platform/services/android_java_class.hpp"

namespace prism {
namespace {

AndroidJavaObject CurrentActivity() {
    return AndroidJavaClass(AndroidBridge::PLAYER_CLASS).GetStatic<AndroidJavaObject>("currentActivity");
}

}  // namespace

bool GooglePlayMarketHelper::IsPackageName(const std::string& text) {
    // True while the next character would open a part, where only a letter may stand; this refuses
    // ".a", "a..b" and "a.1b".
    bool partStart = true;
    int parts = 1;
    for (char c : text) {
        // std::isalpha and std::isdigit are undefined for negative values, which a plain char may
        // hold.
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            ++parts;
        } else if (std::isalpha(u) || (!partStart && (std::isdigit(u) || c == '_'))) {
            partStart = false;
        } else {
            return false;
        }
    }
    // A trailing dot leaves partStart set and fails, as does the empty text; "game" fails for
    // having one part, "a.b" passes.
    return !partStart && parts >= 2;
}

void GooglePlayMarketHelper::ShowAppProductDetailPage() {
    try {
        const std::string packageName = CurrentActivity().Call<std::string>("getPackageName");
        ShowAppProductDetailPageWithPackageName(packageName);
    } catch (const AndroidJavaException& e) {
        Log::Exception(std::string("GooglePlayMarketHelper: ") + e.what());
    }
}

void GooglePlayMarketHelper::ShowAppProductDetailPageWithPackageName(const std::string& pkgName) {
    if (!IsPackageName(pkgName)) {
        Log::Error("GooglePlayMarketHelper: \"" + pkgName + "\" is not a package name");
        return;
    }
    try {
        AndroidJavaObject intent(AndroidBridge::INTENT_CLASS);
        auto uri = AndroidJavaClass(AndroidBridge::URI_CLASS)
                       .CallStatic<AndroidJavaObject>("parse", GameAppConfig::GooglePlayLinkOf(pkgName));
        intent.Call<AndroidJavaObject>("setData", uri);
        CurrentActivity().Call("startActivity", intent);
    } catch (const AndroidJavaException& e) {
        Log::Exception(std::string("GooglePlayMarketHelper: ") + e.what());
    }
}

}  // namespace prism
