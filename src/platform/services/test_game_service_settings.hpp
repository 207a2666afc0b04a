#pragma once
// How the test game service behaves (see PlayGamesPlatform): whether
// sign-in succeeds, how long its answers take, and who the signed-in
// player is. Tests and the sim set these; by default sign-in succeeds.
#include <string>

namespace prism {

struct TestGameServiceSettings {
    bool signInSucceeds = true;
    // Unscaled seconds from a sign-in to its callback.
    double signInSeconds = 0.5;
    // Unscaled seconds from a score report or a score load to its callback.
    double requestSeconds = 0.2;
    std::string playerId = "g07331852634152139476";
    std::string playerName = "Play Games Tester";
};

}  // namespace prism
