#pragma once
// The sim's command line. The flags are kept stable: tests and tools drive it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game_edition.hpp"
#include "app/replay.hpp"

namespace prism {

struct SimOptions {
    std::string scene = "Entry";
    // The edition the game runs as: desktop (the web leaderboards) or phone
    // (the phone's game service).
    GameEdition::Edition edition = GameEdition::Edition::Desktop;
    uint64_t seed = 1;
    // The store's folder; none: a fresh temporary folder removed at exit.
    std::optional<std::string> dataDir;
    double frameDt = 1.0 / 60;
    // Run length in game seconds (the sim's clock, which runs on while the
    // game is paused); with untilOver, the limit for reaching Over.
    double seconds = 60;
    bool untilOver = false;
    // Seconds to keep running after Over; given, it implies untilOver.
    double afterOver = 0;
    std::optional<std::string> inputFile;
    bool trace = false;
    // Seconds the wall clock (UTC and local) is shifted by for the whole run.
    double clockOffset = 0;
    // The built-in player plays the run (autoplay/sim_autoplay.hpp).
    bool autoplay = false;
    // In the checkpoint scene, the label of the level to start from the
    // selection screen (autoplay/autoplay_level_pick.hpp).
    std::optional<std::string> level;
    // The stored diamonds (red, yellow, blue) set before the run.
    std::optional<std::array<int, 3>> diamonds;
    // The test ad networks fill every request (--ads fill) or none (--ads nofill).
    bool adsFill = true;
    // The social service active from start-up on, "web", "game-service" or
    // "none", whatever the edition's launch activates; none given: the
    // edition's own (the web leaderboard, or the game service on the phone).
    std::optional<std::string> social;
    // The web leaderboard's base URL (ending in "/lb/"); none: the run is offline.
    std::optional<std::string> leaderboard;
    // The screen's size in pixels for the whole run: the UI is laid out for
    // it, taps are in it and the screenshot has it.
    int screenWidth = 1280;
    int screenHeight = 720;
    // A PNG of the frame at screenshotAfter seconds, drawn offscreen.
    std::optional<std::string> screenshot;
    double screenshotAfter = 5;
    // Write the run's replay to this file when the run is over.
    std::optional<std::string> record;
    // Play this replay (sim_replay.hpp): its scene, frame time and requests.
    std::optional<std::string> replay;
    // The replay read from that file, by the session (sim_replay.hpp).
    std::optional<Replay> replayed;
    bool help = false;
};

// The wall clock counts 64-bit ticks of 100 ns, and the frames move it: a
// frame over a second is no frame, and a shift beyond about three centuries
// either way leaves the calendar the game's dates live in, long before the
// tick arithmetic could overflow.
inline constexpr double MAX_FRAME_DT = 1;
inline constexpr double MAX_CLOCK_OFFSET = 1e10;
// From a small phone's to an 8K display's.
inline constexpr int MIN_SCREEN_SIDE = 64;
inline constexpr int MAX_SCREEN_SIDE = 7680;

extern const char* const SIM_USAGE;

// Throws SimUsageError naming the bad flag or value.
SimOptions ParseSimOptions(const std::vector<std::string>& args);

}  // namespace prism
