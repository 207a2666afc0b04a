#pragma once
// Which edition of the game this process is: set once by the program (the
// desktop, the sim and the tests keep the default). The game's few
// edition-only parts (the web portal's bridge) read it.
namespace prism {

enum class GameEditionKind {
    Desktop,  // the desktop program, the sim, the tests (as the phone editions)
    Web,      // the browser edition on our own page
    Portal,   // the browser edition inside a web-game portal's page
};

class GameEdition {
public:
    static GameEditionKind Current();
    static void Set(GameEditionKind kind);
    static bool InBrowser() { return Current() != GameEditionKind::Desktop; }
};

}  // namespace prism
