/*
 * Puts the game together on browser services and drives it frame by frame. The constructor first
 * installs the process-wide services (store, network, random seed, edition, page bridge), then
 * adds input, UI, audio and rendering to the engine, and registers and loads scenes last, so that
 * scene code finds all of these in place. After that each Frame call works out the time step,
 * refits the canvas, runs the engine and records the timing.
 */
#include "web_app.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/audio_system.hpp"
#include "platform/audio/web/web_audio.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/input/input_system.hpp"
#include "platform/input/web/web_input_backend.hpp"
#include "platform/net/net.hpp"
#include "platform/net/web/fetch_net_client.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/gl/web/web_canvas_context.hpp"
#include "app/game_edition.hpp"
#include "platform/services/java_script_bridge.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/services/web/browser_page.hpp"
#include "platform/store/document_store.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/web/local_storage.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/ui_input_module.hpp"
#include "scenes/entry_scene.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/templates/portal_templates.hpp"
#include "social/dreamlo_board_client.hpp"
#include "web_frame_stats.hpp"

namespace prism {
namespace {

// A message for the player on the page itself (the page decides how to show it).
EM_JS(void, prism_page_notice, (const char* text), {
    const message = UTF8ToString(text);
    if (Module.onNotice) Module.onNotice(message);
});

EM_JS(double, prism_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });

// The page's origin ("https://host:port"), which also serves the leaderboard
// under /lb/: a page may only ask its own origin without the server's leave.
EM_JS(char*, prism_page_origin, (), { return allocateUTF8(window.location.origin); });

// The script side returns a string allocated on the wasm heap, which belongs to the caller: it is
// copied first, then freed, or each call would leak it.
std::string PageOrigin() {
    char* origin = prism_page_origin();
    std::string text(origin);
    std::free(origin);
    return text;
}

// WebGL's error flags are read once in this many frames: each read waits for
// the browser's GPU process to finish the frame.
constexpr int ERROR_CHECK_FRAMES = 600;

}  // namespace

WebApp::WebApp(WebOptions options) : options_(options) {
    Prefs::SetCurrent(std::make_shared<DocumentStore>(std::make_unique<LocalStorage>(),
                                                      [](const std::string& message) { prism_page_notice(message.c_str()); }));
    Net::SetCurrent(std::make_shared<FetchNetClient>());
    DreamloBoardClient::SetSharedServiceBaseUrl(PageOrigin() + "/lb/");
    // The random number, from 0 up to but not including 1, is scaled to 32 bits and fills the
    // seed's upper half; the clock in microseconds is mixed into the lower bits.
    Random::InitState((uint64_t(emscripten_random() * 4294967296.0) << 32) ^ uint64_t(emscripten_get_now() * 1000));
    UrlOpener::SetLaunchesBrowser(true);
    GameEdition::Set(options_.edition == WebEdition::Portal ? GameEdition::Edition::Portal : GameEdition::Edition::Browser);
    JavaScriptBridge::SetPage(std::make_unique<BrowserPage>());
    SetPortalNoAdDate(options_.noAdsUntil);

    auto context = std::make_unique<WebCanvasContext>(CANVAS);
    auto input = std::make_unique<WebInputBackend>(CANVAS);
    // The pointer is taken before the backend is moved into the input system; afterwards it only
    // observes, and the local input is empty.
    input_ = input.get();
    engine_.AddSystem<InputSystem>(std::move(input));
    engine_.AddSystem<UIEventSystem>();
    engine_.AddSystem<UiInputModule>();
    input_->onTextInput = [](std::string_view text) { UIEventSystem::Current().TypeText(text); };
    AudioSystem::Install(engine_, std::make_unique<WebAudio>());
    // Fitted before the renderer is added and the entry scene loaded, so that they start with the
    // page's real size.
    FitCanvasToPage();
    renderer_ = &engine_.AddSystem<GlRenderer>(std::move(context));
    renderer_->AddUiSource(canvas_);
    renderer_->SetErrorCheckInterval(ERROR_CHECK_FRAMES);

    RegisterScenes();
    SceneManager::LoadScene(ENTRY_SCENE_NAME);
}

WebApp::~WebApp() { Prefs::Flush(); }

void WebApp::FitCanvasToPage() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    const double ratio = prism_device_pixel_ratio();
    // CSS pixels become device pixels: 800 by 450 at a ratio of 1.5 gives 1200 by 675. A canvas
    // that is collapsed or not laid out still gets one pixel each way.
    const int w = std::max(1, int(std::lround(cssWidth * ratio))), h = std::max(1, int(std::lround(cssHeight * ratio)));
    int current = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(CANVAS, &current, &currentHeight);
    // Written only on a change, because setting a canvas's size clears its drawing buffer even
    // when the size is the same.
    if (w != current || h != currentHeight) emscripten_set_canvas_element_size(CANVAS, w, h);
}

void WebApp::Frame(double nowMs) {
    // A negative lastMs_ means there is no earlier frame to measure from, so the first step is
    // taken as a sixtieth of a second. Later, 1000 followed by 1016 gives 0.016 seconds.
    const double dt = lastMs_ < 0 ? 1.0 / 60 : (nowMs - lastMs_) / 1000.0;
    lastMs_ = nowMs;
    FitCanvasToPage();
    engine_.Frame(float(dt));
    WebFrameStats::Record(nowMs, emscripten_get_now() - nowMs, renderer_->stats().drawCalls);
}

}  // namespace prism
