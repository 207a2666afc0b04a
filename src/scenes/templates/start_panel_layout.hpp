#pragma once
// The home scene's title panel "StartPanel": the game's name, the blinking
// "Start" button (Enter) with its label "Title", the row "Setting", "Rank",
// "Vote", "Share", and the sound and music switches "SoundOn"/"SoundOff"
// and "MusicOn"/"MusicOff" (one of each pair shown).
#include <string>

#include "platform/core/game_object.hpp"

namespace prism {

class HomeController;

// `wealthBoard`: the diamond-wealth board's id, on the web leaderboard and the phone's service alike.
GameObject& BuildStartPanel(GameObject& homeHud, HomeController& home, const std::string& wealthBoard);

}  // namespace prism
