#pragma once
// The home scene's mode selection "SelectGamePanel": the diamond counter
// "DiamondsHUD" at the top, the card holders "Cards/LeftContainer" and
// "Cards/RightContainer" with the "Next" and "Prev" clips of
// content/ui/mode_cards.json that slide them, and the "Controls": "Prev"
// (left arrow), "Next" (right arrow) and "Home" (Escape). A swipe anywhere
// on the screen flips the cards.
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/input/swipe_recognizer.hpp"

namespace prism {

class HomeController;

inline constexpr const char* MODE_CARDS_CLIPS = "ui/mode_cards.json";

GameObject& BuildSelectGamePanel(GameObject& homeHud, HomeController& home, std::vector<TemplateRef> cards,
                                 const SwipeRecognizer::Settings& swipe);

}  // namespace prism
