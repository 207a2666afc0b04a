#pragma once
// The system clipboard's text. A program with a window installs its
// system's clipboard (the desktop edition installs SDL's); until then, and in
// tests and the sim, the text is kept in memory.
#include <memory>
#include <string>

namespace prism {

class ClipboardBackend {
public:
    virtual ~ClipboardBackend() = default;
    // False when the system refused the text.
    virtual bool SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
};

class Clipboard {
public:
    // False (and logged) when the system refused the text.
    static bool SetText(const std::string& text);
    static std::string GetText();
    // Null goes back to the in-memory clipboard.
    static void SetBackend(std::unique_ptr<ClipboardBackend> backend);
};

}  // namespace prism
