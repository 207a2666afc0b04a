#pragma once
// Which edition of the game this process is: the desktop program, the
// browser build on our own page or inside a web-game portal's page, or the
// phone build. The engine's backends are the same game everywhere; the
// edition only picks the social service a launch activates and, in the
// browser, the game-over screen's buttons and the portal's bridge. The
// program sets it once at start, before the first scene.
namespace prism {

class GameEdition {
public:
    enum class Edition { Desktop, Browser, Portal, Phone };

    static Edition Current() { return current; }
    static void Set(Edition edition) { current = edition; }
    // Either browser edition.
    static bool InBrowser() { return current == Edition::Browser || current == Edition::Portal; }
    // "desktop", "browser", "portal" or "phone".
    static const char* Name(Edition edition);

private:
    static inline Edition current = Edition::Desktop;
};

}  // namespace prism
