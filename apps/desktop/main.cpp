// prismrun: Prism Run on the desktop. Exit codes: 0 done, 2 bad call, 1
// failure (no window, no GL context, a store or screenshot that cannot be written).
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "desktop_app.hpp"
#include "platform/core/log.hpp"
#include "platform/render/gl/gl_context.hpp"
#include "platform/services/clipboard.hpp"
#include "platform/services/sdl/sdl_clipboard.hpp"
#include "platform/services/url_opener.hpp"

int main(int argc, char** argv) {
    using namespace prism;
    try {
        DesktopOptions options = ParseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(DESKTOP_USAGE, stdout);
            return 0;
        }
        Log::SetEcho(true, LogLevel::Warning);
        DesktopApp app(std::move(options));
        // A player's own desktop: links open in the browser, copied text reaches
        // the system clipboard (SDL's, now that its video subsystem runs).
        UrlOpener::SetLaunchesBrowser(true);
        Clipboard::SetBackend(std::make_unique<SdlClipboard>());
        return app.Run();
    } catch (const DesktopUsageError& e) {
        std::fprintf(stderr, "prismrun: %s\n", e.what());
        return 2;
    } catch (const GlContextError& e) {
        std::fprintf(stderr,
                     "prismrun: cannot open the game's window: %s\n"
                     "(without a display, prismrun-sim --screenshot FILE renders a frame offscreen)\n",
                     e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prismrun: failed: %s\n", e.what());
        return 1;
    }
}
