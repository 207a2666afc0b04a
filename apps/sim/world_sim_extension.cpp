#include "world_sim_extension.hpp"

#include <memory>

#include "autoplay/sim_autoplay.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/input/scripted_input.hpp"
#include "sim_session.hpp"

namespace prism {
namespace {

class WorldSimExtension final : public SimExtension {
public:
    void Start(SimSession& session) override {
        if (!session.Options().autoplay) return;
        // Installed before any scripted action could install one; the actions then share it.
        autoplay = std::make_unique<SimAutoplay>(ScriptedInput::Install(session.GetEngine()));
    }
    // The autoplay presses its keys for the coming frame.
    void AfterFrame(SimSession& session) override {
        if (autoplay && !session.StopRule().HandsOff(Time::unscaledTime()))
            autoplay->BeforeFrame(float(session.Options().frameDt));
    }
    void Report(nlohmann::ordered_json& report) override {
        report["objects"] = Engine::Current().ObjectCount();
        if (autoplay) report["autoplay"] = {{"presses", autoplay->presses()}};
    }

private:
    // Made at the start of a run played by the autoplay.
    std::unique_ptr<SimAutoplay> autoplay;
};

}  // namespace

std::unique_ptr<SimExtension> MakeWorldSimExtension() { return std::make_unique<WorldSimExtension>(); }

}  // namespace prism
