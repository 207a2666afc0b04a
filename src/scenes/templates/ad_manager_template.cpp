/*
 * Reads the two ad content files and builds the shared ad object from them. The section structs
 * mirror the JSON of ads.json and are copied field by field onto the components. The
 * cross-promotion ads take a longer path: ToEntries checks each record's link, draws a gradient
 * sprite where colours are given, and converts the platform names, so the components receive
 * finished LocalAdEntry values. All errors in the local ads' links, platforms and colours are
 * thrown as std::runtime_error while the template is being made.
 */
#include "scenes/templates/ad_manager_template.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "ads/ad_mob_script.hpp"
#include "ads/insert_type_ad_hub.hpp"
#include "ads/local_ad.hpp"
#include "ads/video_ads_script.hpp"
#include "ads/vungle_script.hpp"
#include "app/google_play_market_helper.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/sprite_registry.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/templates/local_ad_panel_template.hpp"

namespace prism {
namespace {

// Settings for both platforms stand side by side here and both reach the component; no platform is
// chosen in this code.
struct AdmobSection {
    AdmobConfig androidConfig;
    AdmobConfig iosConfig;
    int presentInterstitialDelaySec = 0;
    bool requestVideoAd = true;
    bool requesetInterstitialAd = true;
    template <class V>
    void Members(V& v) {
        v("androidConfig", androidConfig);
        v("iosConfig", iosConfig);
        v("presentInterstitialDelaySec", presentInterstitialDelaySec);
        v("requestVideoAd", requestVideoAd);
        // The JSON key has the same spelling as the member, and the file must use it for the value
        // to be read.
        v("requesetInterstitialAd", requesetInterstitialAd);
    }
};

struct VungleSection {
    VungleScript::VungleConfig androidConfig;
    VungleScript::VungleConfig iosConfig;
    template <class V>
    void Members(V& v) {
        v("androidConfig", androidConfig);
        v("iosConfig", iosConfig);
    }
};

struct VideoAdsSection {
    std::string androidGameId;
    std::string iosGameId;
    template <class V>
    void Members(V& v) {
        v("androidGameId", androidGameId);
        v("iosGameId", iosGameId);
    }
};

struct AdsConfig {
    AdmobSection admob;
    VungleSection vungle;
    VideoAdsSection videoAds;
    int normalVideoAdIntervalSec = 0;
    template <class V>
    void Members(V& v) {
        v("admob", admob);
        v("vungle", vungle);
        v("videoAds", videoAds);
        v("normalVideoAdIntervalSec", normalVideoAdIntervalSec);
    }
};

// A cross-promotion picture; without an image file of its own it is drawn
// as a gradient from the top colour to the bottom colour (RGB, 0..1).
struct PictureRecord {
    std::string sprite;
    int width = 0;
    int height = 0;
    // Empty when the file gives no colour; ToEntries takes two empty lists to mean that no
    // gradient is wanted.
    std::vector<float> topColor;
    std::vector<float> bottomColor;
    template <class V>
    void Members(V& v) {
        v("sprite", sprite);
        v("width", width);
        v("height", height);
        v("topColor", topColor);
        v("bottomColor", bottomColor);
    }
};

// An ad as the file writes it, with its platforms still as text. ToEntries turns it into the
// LocalAdEntry that the component uses.
struct LocalAdRecord {
    PictureRecord adImage;
    std::string title;
    std::string text;
    std::string buttonText;
    std::string url;
    std::string appStoreId;
    std::string androidPkgId;
    std::vector<std::string> supportedPlatforms;
    template <class V>
    void Members(V& v) {
        v("adImage", adImage);
        // These three texts are marked as required, while the members around them may be left out
        // and keep their defaults.
        v("title", title, json_value::REQUIRED);
        v("text", text, json_value::REQUIRED);
        v("buttonText", buttonText, json_value::REQUIRED);
        v("url", url);
        v("appStoreId", appStoreId);
        v("androidPkgId", androidPkgId);
        v("supportedPlatforms", supportedPlatforms);
    }
};

struct LocalAdsConfig {
    std::vector<LocalAdRecord> localAds;
    template <class V>
    void Members(V& v) {
        v("localAds", localAds);
    }
};

// Texels per picture pixel of the drawn gradients: the picture is only a
// backdrop, so a small texture stretched over the panel does.
constexpr int GRADIENT_DIVISOR = 10;

// Takes exactly three components and adds an alpha of 1. An empty list is refused as well, so a
// gradient needs both its colours. The sprite name serves only the error message.
Color ToColor(const std::vector<float>& rgb, const std::string& sprite) {
    if (rgb.size() != 3)
        throw std::runtime_error(std::string("scene config ") + LOCAL_ADS_CONFIG + ": the colours of \"" + sprite +
                                 "\" need three components");
    return {rgb[0], rgb[1], rgb[2], 1};
}

// Draws a vertical gradient and registers it under the picture's sprite name. A picture without a
// name or a positive size is skipped, and the colours are looked at only when a texture is really
// going to be drawn.
void RegisterGradient(const PictureRecord& picture) {
    if (picture.sprite.empty() || picture.width <= 0 || picture.height <= 0) return;
    // A sprite that already has this name wins, so a second ad with the same picture, or a second
    // call of AdManagerTemplate, draws nothing new.
    if (SpriteRegistry::Shared().Find(picture.sprite)) return;
    const Color top = ToColor(picture.topColor, picture.sprite);
    const Color bottom = ToColor(picture.bottomColor, picture.sprite);
    // A 640 by 300 picture gets a 64 by 30 texture. Sides under 10 would divide to 0, so at least
    // one texel is kept.
    const int w = std::max(1, picture.width / GRADIENT_DIVISOR), h = std::max(1, picture.height / GRADIENT_DIVISOR);
    Bitmap image(w, h, 4);
    for (int y = 0; y < h; ++y) {
        // Row 0 is exactly the top colour and row h - 1 exactly the bottom one. With a single row
        // the divisor would be 0, so the top colour is used.
        const Color c = Color::Lerp(top, bottom, h > 1 ? float(y) / float(h - 1) : 0);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.Pixel(x, y);
            // Clamped first, because converting a float outside the byte's range is undefined. The
            // fraction is dropped: 0.5 becomes 127.
            p[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255);
            p[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255);
            p[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255);
            p[3] = 255;
        }
    }
    SpriteRegistry::Shared().Register(picture.sprite, std::make_shared<Texture>(std::move(image)));
}

// The match is exact, including case: "iOS" is accepted and "ios" throws.
LocalAdEntry::Platform ParsePlatform(const std::string& name) {
    using Platform = LocalAdEntry::Platform;
    static const std::pair<const char*, Platform> NAMES[] = {
        {"iOS", Platform::iOS},
        {"Android", Platform::Android},
        {"GooglePlay", Platform::GooglePlay},
        {"GameKetto", Platform::GameKetto},
        {"GamePemrik", Platform::GamePemrik},
    };
    for (const auto& [text, platform] : NAMES)
        if (name == text) return platform;
    throw std::runtime_error(std::string("scene config ") + LOCAL_ADS_CONFIG + ": unknown platform \"" + name + "\"");
}

bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

// The ad's button must lead somewhere this edition can open.
void CheckLink(const LocalAdRecord& record, std::size_t index) {
    // The index counts from 0, so the third ad in the file is reported as localAds[2].
    const std::string at = std::string("scene config ") + LOCAL_ADS_CONFIG + ": localAds[" + std::to_string(index) + "]";
    // An appStoreId alone is not enough. When both a package and a url are given, each must pass
    // its own check below.
    if (record.androidPkgId.empty() && record.url.empty())
        throw std::runtime_error(at + ": needs an androidPkgId or a url to open");
    if (!record.androidPkgId.empty() && !GooglePlayMarketHelper::IsPackageName(record.androidPkgId))
        throw std::runtime_error(at + ".androidPkgId: expected a package name such as \"com.example.game\", got \"" +
                                 record.androidPkgId + "\"");
    if (!record.url.empty() && !IsWebAddress(record.url))
        throw std::runtime_error(at + ".url: expected an http or https address, got \"" + record.url + "\"");
}

// Converts the records in file order. The first bad one throws, so the caller gets either the
// whole list or nothing.
std::vector<LocalAdEntry> ToEntries(const LocalAdsConfig& config) {
    std::vector<LocalAdEntry> entries;
    for (std::size_t i = 0; i < config.localAds.size(); ++i) {
        const LocalAdRecord& record = config.localAds[i];
        CheckLink(record, i);
        // One colour is enough to ask for a gradient. With neither, nothing is registered here and
        // the entry just carries the sprite name.
        if (!record.adImage.topColor.empty() || !record.adImage.bottomColor.empty()) RegisterGradient(record.adImage);
        LocalAdEntry entry;
        entry.adImage = {record.adImage.sprite, record.adImage.width, record.adImage.height};
        entry.title = record.title;
        entry.text = record.text;
        entry.buttonText = record.buttonText;
        entry.url = record.url;
        entry.appStoreId = record.appStoreId;
        entry.androidPkgId = record.androidPkgId;
        // Cleared so that only the platforms listed in the file remain, whatever a new entry
        // starts with.
        entry.supportedPlatforms.clear();
        for (const auto& name : record.supportedPlatforms) entry.supportedPlatforms.push_back(ParsePlatform(name));
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

TemplateRef AdManagerTemplate() {
    // Both files are read here, outside the builder, which captures the results by value and so
    // does not depend on these locals when it runs.
    const auto config = ReadSceneConfig<AdsConfig>(ADS_CONFIG);
    const auto localAds = ToEntries(ReadSceneConfig<LocalAdsConfig>(LOCAL_ADS_CONFIG));
    return MakeTemplate("AdManager", [config, localAds](GameObject& o) {
        o.AddComponent<AdManager>();

        auto& admob = o.AddComponent<AdMobScript>();
        admob.androidConfig = config.admob.androidConfig;
        admob.iosConfig = config.admob.iosConfig;
        admob.presentInterstitialDelaySec = config.admob.presentInterstitialDelaySec;
        admob.requestVideoAd = config.admob.requestVideoAd;
        admob.requesetInterstitialAd = config.admob.requesetInterstitialAd;

        auto& vungle = o.AddComponent<VungleScript>();
        vungle.androidConfig = config.vungle.androidConfig;
        vungle.iosConfig = config.vungle.iosConfig;

        auto& videoAds = o.AddComponent<VideoAdsScript>();
        videoAds.androidGameId = config.videoAds.androidGameId;
        videoAds.iosGameId = config.videoAds.iosGameId;

        o.AddComponent<InsertTypeAdHub>().normalVideoAdIntervalSec = config.normalVideoAdIntervalSec;

        auto& localAd = o.AddComponent<LocalAd>();
        localAd.adPanelTemplate = LocalAdPanelTemplate();
        localAd.localAds = localAds;
    });
}

}  // namespace prism
