#pragma once
// Which edition of the game this process is: the desktop program, the
// browser build or the phone build. The engine's backends are the same
// game everywhere; the edition only picks the social service a launch
// activates. The program sets it once at start, before the first scene.
namespace prism {

class GameEdition {
public:
    enum class Edition { Desktop, Browser, Phone };

    static Edition Current() { return current; }
    static void Set(Edition edition) { current = edition; }
    // "desktop", "browser" or "phone".
    static const char* Name(Edition edition);

private:
    static inline Edition current = Edition::Desktop;
};

}  // namespace prism
