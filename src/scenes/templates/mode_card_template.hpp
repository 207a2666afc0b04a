#pragma once
// A mode card of the home scene's mode selection: a plate of the mode's
// colour with its title "Title" and description "Text", the button "Play"
// (Enter) bound to the card's loader, the spinner "Indicator" of its
// animated loader, and, on the endless-sunset card, the lock "Lock3" with
// the three diamond pieces "Lock0" to "Lock2" that the entry diamonds fly to.
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace prism {

struct ModeCardConfig {
    std::string name;
    // The scene the card starts.
    std::string scene;
    // "scene" (loads at once, free), "checkpoint" (free, animated load) or
    // "sunset" (pays 2, 2, 2 diamonds, animated load).
    std::string loader = "scene";
    std::string title;
    std::string text;
    Color color{0.3f, 0.4f, 0.8f};
    // Seconds the animated loaders wait once their scene is loaded.
    float openSceneAfterDone = 0;
    template <class V>
    void Members(V& v) {
        v("name", name);
        v("scene", scene);
        v("loader", loader);
        v("title", title);
        v("text", text);
        v("color", color);
        v("openSceneAfterDone", openSceneAfterDone);
    }
};

// Throws std::invalid_argument for an unknown loader kind.
TemplateRef ModeCardTemplate(const ModeCardConfig& config);

}  // namespace prism
