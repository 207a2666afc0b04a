#pragma once
// The game's launch delegate. Before the launch it activates the edition's
// social service (the phone's game service on the phone edition, the web
// leaderboard on the desktop and browser editions) and signs in. On the first launch it reaches a well-known
// web address once (its result ignored), switches music and sound on, sets
// swipe control, gives 10 diamonds of each colour and logs "FirstLaunch".
// After every launch it arms the rate prompt (tried on launches 6, 12, 18 …)
// and mutes the music while a full-screen ad plays.
#include <string>

#include "app/bt_game_delegate.hpp"
#include "platform/core/object.hpp"

namespace prism {

class InsertTypeAdHub;

class GameLaunched : public BTGameDelegate {
public:
    static constexpr int FIRST_LAUNCH_DIAMONDS = 10;
    static constexpr int RATE_PROMPT_EVERY = 6;
    static constexpr const char* FIRST_LAUNCH_EVENT = "FirstLaunch";

    // Reached once on the first launch; empty reaches nothing.
    std::string firstLaunchProbeUrl;

    void OnFirstLaunch() override;
    void OnGameDidLaunched() override;
    void OnGameWillLaunch() override;

    void InitRateHelper();
    void OnVideoAdStated(InsertTypeAdHub& sender, const void* adSender);
    void OnVideoAdClosed(InsertTypeAdHub& sender, const void* adSender);

    void OnDestroy() override;

private:
    Ref<InsertTypeAdHub> adHub;
};

}  // namespace prism
