// The test ad networks, the game-services client, the URL opener, the
// Android bridge, the share sheet and the clipboard, with everything they
// recorded.
#include "platform/services/android_bridge.hpp"
#include "platform/services/clipboard.hpp"
#include "platform/services/play_games_platform.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/services/url_opener.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] {
    TestAds::Reset();
    PlayGamesPlatform::Reset();
    UrlOpener::Reset();
    AndroidBridge::Reset();
    ShareSheet::Reset();
    Clipboard::SetBackend(nullptr);
});
}  // namespace
}  // namespace prism::test
