#pragma once
// The social layer's part of the sim. It keeps the service --social names
// active from the moment the shared objects exist, and signs the player in.
// Without --social, a run from the entry or home scene leaves it to the
// game's launch, which activates the edition's own service (the web
// leaderboard, or on the phone the game service); a run that starts in
// another scene, where no launch happens, gets that service from the sim. Without
// --leaderboard every request fails at once; with it the leaderboard's
// requests go to that server and the sim waits after each frame until they
// are answered, so the game sees the network keep pace with the sim's clock.
// A run on a temporary data folder plays a device whose identifier comes
// from --seed, so its report is the same every time.
//
// The report's "social": the active "service", whether the player is
// "signedIn", the web "playerId" and "playerName", the game-over screen's
// "rankText" as set (with its colour markup) and the "cachedRank" of its
// board, the "leaderboard" screen when one is open (its title, tips line,
// rows and name editor), and every "requests" made, private codes shortened.
// Input actions: type:TEXT and backspace:N edit the input field shown.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeSocialSimExtension();

}  // namespace prism
