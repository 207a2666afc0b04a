/*
 * Adds two optional drivers to a simulated run, one for --level and one for --autoplay, and
 * reports on both at the end. Start creates whichever the options ask for, AfterFrame lets each
 * act ahead of the coming frame, and Report reads their results. A driver that was not asked for
 * stays empty, and that emptiness is what the later calls test.
 */
#include "world_sim_extension.hpp"

#include <memory>
#include <optional>
#include <string>

#include "autoplay/autoplay_level_pick.hpp"
#include "autoplay/sim_autoplay.hpp"
#include "scenes/check_point_scene.hpp"
#include "sim_usage_error.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/input/scripted_input.hpp"
#include "sim_session.hpp"

namespace prism {
namespace {

class WorldSimExtension final : public SimExtension {
public:
    void CheckOptions(const SimOptions& options) override {
        if (options.level && options.scene != CHECK_POINT_SCENE_NAME)
            throw SimUsageError(std::string("--level needs --scene ") + CHECK_POINT_SCENE_NAME);
    }
    void Start(SimSession& session) override {
        if (session.Options().level) levelPick.emplace(*session.Options().level);
        if (!session.Options().autoplay) return;
        // Installed before any scripted action could install one; the actions then share it.
        autoplay = std::make_unique<SimAutoplay>(ScriptedInput::Install(session.GetEngine()));
    }
    // The autoplay presses its keys for the coming frame.
    void AfterFrame(SimSession& session) override {
        if (levelPick) levelPick->BeforeFrame();
        // Once the stop rule calls for hands off at the current unscaled time, the autoplay
        // presses nothing more; the level pick above is not held back by it.
        if (autoplay && !session.StopRule().HandsOff(Time::unscaledTime()))
            autoplay->BeforeFrame(float(session.Options().frameDt));
    }
    void Report(nlohmann::ordered_json& report) override {
        report["objects"] = Engine::Current().ObjectCount();
        if (autoplay) report["autoplay"] = {{"presses", autoplay->presses()}};
        // The key is present in each report, null without --level, whereas "autoplay" is left out
        // entirely when there was no autoplay.
        report["levelPick"] = levelPick ? nlohmann::ordered_json{{"label", levelPick->label()}, {"outcome", levelPick->outcome()}}
                                        : nlohmann::ordered_json(nullptr);
    }

private:
    // Made at the start of a run played by the autoplay.
    std::unique_ptr<SimAutoplay> autoplay;
    std::optional<AutoplayLevelPick> levelPick;
};

}  // namespace

std::unique_ptr<SimExtension> MakeWorldSimExtension() { return std::make_unique<WorldSimExtension>(); }

}  // namespace prism
