/*
 * Builds the store links and the share text by filling numbered places in a format with ids from
 * one parsed record. The App Store format comes from that record, the share format from the
 * localised terms.
 */
#include "app/game_app_config.hpp"

#include <charconv>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/content_path.hpp"
#include "platform/json/json_record.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/services/android_bridge.hpp"

namespace prism {
namespace {

struct AppConfigRecord {
    std::string iOSAppId;
    std::string androidPackageName;
    std::string appStoreLinkFormat;
    template <class V>
    void Members(V& v) {
        // Without them no store link, share text or rate prompt can be made.
        v("iOSAppId", iOSAppId, json_value::REQUIRED);
        v("androidPackageName", androidPackageName, json_value::REQUIRED);
        v("appStoreLinkFormat", appStoreLinkFormat, json_value::REQUIRED);
    }
};

// The function-local static parses the file once, so the references that iOSAppId and
// androidPackageName hand out stay valid. If the read throws, the static stays unset and the next
// call reads the file again.
const AppConfigRecord& Config() {
    static const AppConfigRecord config = [] {
        AppConfigRecord record;
        std::string error;
        if (!JsonRecord::Read(ReadContentFile(GameAppConfig::CONTENT_FILE), record, &error))
            throw std::runtime_error(std::string(GameAppConfig::CONTENT_FILE) + ": " + error);
        // On a machine without Android the bridge's activity is this game.
        if (AndroidBridge::PackageName().empty()) AndroidBridge::SetPackageName(record.androidPackageName);
        return record;
    }();
    return config;
}

// The "{0}", "{1}" … places of a format filled with the arguments; "{{" and
// "}}" stand for braces. A place without an argument stays as written.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before places, so "{{0}}" comes out as "{0}" and is not
        // filled.
        if ((c == '{' || c == '}') && format.substr(i, 2) == std::string(2, c)) {
            out += c;
            i += 2;
            continue;
        }
        std::size_t index = 0;
        const char* first = format.data() + i + 1;
        const char* last = format.data() + format.size();
        if (c == '{' && i + 1 < format.size()) {
            auto [end, ec] = std::from_chars(first, last, index);
            // The digits must run right up to a closing brace and name an existing argument. With
            // two arguments "{1}" gives the second, while "{2}", "{x}" and an unclosed "{1" fall
            // through and are copied.
            if (ec == std::errc() && end < last && *end == '}' && index < args.size()) {
                out += args[index];
                // Continues after the closing brace. The inserted text is not scanned again, so
                // braces inside an argument stay as they are.
                i = std::size_t(end - format.data()) + 1;
                continue;
            }
        }
        // A place that cannot be filled gives up only its opening brace here; the characters after
        // it are then read as ordinary text.
        out += c;
        ++i;
    }
    return out;
}

}  // namespace

// The record is not needed here; the call is made for the parse and for the exception it may
// throw.
void GameAppConfig::Load() { Config(); }

const std::string& GameAppConfig::iOSAppId() { return Config().iOSAppId; }

const std::string& GameAppConfig::androidPackageName() { return Config().androidPackageName; }

std::string GameAppConfig::iOSLink() { return AppStoreLink(iOSAppId()); }

std::string GameAppConfig::GooglePlayLink() { return GooglePlayLinkOf(androidPackageName()); }

std::string GameAppConfig::shareText() {
    return FormatIndexed(LocalizationManager::GetTranslation("ShareTextFormat"), {iOSLink(), GooglePlayLink()});
}

std::string GameAppConfig::RateAlertMessage() { return LocalizationManager::GetTranslation("RateAskGooglePlayTips"); }

std::string GameAppConfig::AppStoreLink(const std::string& appId) {
    return FormatIndexed(Config().appStoreLinkFormat, {appId});
}

std::string GameAppConfig::GooglePlayLinkOf(const std::string& packageName) {
    return "market://details?id=" + packageName;
}

}  // namespace prism
