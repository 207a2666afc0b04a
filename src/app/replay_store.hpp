#pragma once
// The replays kept on the device: the last run and the best run of every
// scene, as replay text under "Replay_Last_" + scene and "Replay_Best_" + scene.
#include <optional>
#include <string>

#include "app/replay.hpp"

namespace prism {

class ReplayStore {
public:
    static constexpr const char* LAST_KEY_PREFIX = "Replay_Last_";
    static constexpr const char* BEST_KEY_PREFIX = "Replay_Best_";

    // Stores the run as its scene's last run and, when its score is at least
    // the stored best run's, as the best too, in one store commit. False,
    // logged, when the store refused it.
    static bool Keep(const Replay& replay);
    // None when no run is kept; a stored text that does not read is logged and ignored.
    static std::optional<Replay> Last(const std::string& scene);
    static std::optional<Replay> Best(const std::string& scene);

private:
    static std::optional<Replay> Read(const std::string& key);
};

}  // namespace prism
