#pragma once
// The game's store identities and the texts built from them. The ids and the
// App Store address form are configuration (content/ads/app_config.json,
// read on first use).
#include <string>

namespace prism {

class GameAppConfig {
public:
    static constexpr const char* CONTENT_FILE = "ads/app_config.json";

    // Reads CONTENT_FILE once (the other operations do it on first use).
    // Throws std::runtime_error naming the file and the member when it is
    // missing, not JSON, or lacks an id or the link format, so a start-up
    // that loads it first fails at once instead of at the first share.
    static void Load();

    // The game's App Store id (decimal digits).
    static const std::string& iOSAppId();
    // The game's Android application id (reverse-domain).
    static const std::string& androidPackageName();
    // The App Store product page of the game.
    static std::string iOSLink();
    // The Android store deep link of the game: "market://details?id=<package>".
    static std::string GooglePlayLink();
    // The localised term "ShareTextFormat" with {0} = iOSLink and {1} = GooglePlayLink.
    static std::string shareText();
    // The localised term "RateAskGooglePlayTips".
    static std::string RateAlertMessage();

    // The App Store product page of any app id.
    static std::string AppStoreLink(const std::string& appId);
    // The Android store deep link of any package name.
    static std::string GooglePlayLinkOf(const std::string& packageName);
};

}  // namespace prism
