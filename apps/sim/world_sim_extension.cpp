#include "world_sim_extension.hpp"

#include <memory>

#include "autoplay/sim_autoplay.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/scripted_input.hpp"
#include "sim_session.hpp"

namespace prism {

void RegisterWorldSimExtension(SimExtensions& extensions) {
    // Made by the set-up when the run is played by the autoplay.
    auto autoplay = std::make_shared<std::unique_ptr<SimAutoplay>>();
    extensions.AddSetup([autoplay](SimSession& session) {
        if (!session.Options().autoplay) return;
        // Installed before any scripted action could install one; the actions then share it.
        *autoplay = std::make_unique<SimAutoplay>(ScriptedInput::Install(session.GetEngine()));
        SimAutoplay* player = autoplay->get();
        const float frameDt = float(session.Options().frameDt);
        const SimStopRule* stopRule = &session.StopRule();
        session.AfterEveryFrame([player, frameDt, stopRule] {
            if (!stopRule->HandsOff(Time::unscaledTime())) player->BeforeFrame(frameDt);
        });
    });
    extensions.AddReportSection([autoplay](nlohmann::ordered_json& report, const SimSession&) {
        report["objects"] = Engine::Current().ObjectCount();
        if (const SimAutoplay* player = autoplay->get()) report["autoplay"] = {{"presses", player->presses()}};
    });
}

}  // namespace prism
