#pragma once
// The share sheet for a screenshot and a text. The desktop has none: it
// copies the text to the clipboard and saves the screenshot in the data
// folder, where the player can pick it up. Every share is kept in a list
// that tests read.
#include <string>
#include <vector>

namespace prism {

class ShareSheet {
public:
    struct Share {
        std::string text;
        // The saved screenshot; empty when it could not be saved.
        std::string imagePath;
    };

    // Captures the screen now. False when the text or the picture could not
    // be handed on (logged); what worked is kept.
    static bool ShareScreenshot(const std::string& text);
    static const std::vector<Share>& Shares();
    static void Reset();
};

}  // namespace prism
