// prismrun.html: Prism Run in the browser. The page loads prismrun.js, which
// runs main once the wasm and the content have arrived; main starts the game
// and hands the frames over to the browser.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/services/java_script_bridge.hpp"
#include "web_app.hpp"
#include "web_frame_stats.hpp"
#include "web_probe.hpp"

namespace {

std::unique_ptr<prism::WebApp>& App() {
    static std::unique_ptr<prism::WebApp> app;
    return app;
}

void RunFrame() { App()->Frame(emscripten_get_now()); }

// Tells the page that the game could not start, and why.
EM_JS(void, prism_page_failed, (const char* text), {
    const message = UTF8ToString(text);
    if (Module.onFailed) Module.onFailed(message);
});

}  // namespace

extern "C" {

// The probe's JSON (web_probe.hpp), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* prism_probe() {
    static std::string text;
    text = App() ? prism::WebProbeSnapshot() : "null";
    return text.c_str();
}

// The page's message to a game object's method (Module.SendMessage).
EMSCRIPTEN_KEEPALIVE void prism_send_message(const char* object, const char* method, const char* text) {
    prism::JavaScriptBridge::Send(object, method, text);
}

EMSCRIPTEN_KEEPALIVE double prism_first_frame_ms() { return prism::WebFrameStats::firstFrameMs(); }
EMSCRIPTEN_KEEPALIVE double prism_mean_work_ms() { return prism::WebFrameStats::meanWorkMs(); }
EMSCRIPTEN_KEEPALIVE double prism_mean_interval_ms() { return prism::WebFrameStats::meanIntervalMs(); }
EMSCRIPTEN_KEEPALIVE double prism_frames() { return double(prism::WebFrameStats::frames()); }
}

int main(int argc, char** argv) {
    using namespace prism;
    try {
        WebOptions options = ParseWebOptions(std::vector<std::string>(argv + 1, argv + argc));
        Log::SetEcho(true, LogLevel::Warning);
        App() = std::make_unique<WebApp>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prismrun: cannot start: %s\n", e.what());
        prism_page_failed(e.what());
        return 1;
    }
    emscripten_set_main_loop(RunFrame, 0, 0);
    return 0;
}
