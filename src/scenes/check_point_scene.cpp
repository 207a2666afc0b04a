/*
 * Assembles the checkpoint scene from its content files. The run scene is built before the levels
 * are read, because PartsFor takes the lane width, speeds and colours that shape a level's road
 * from the finished player. ReadLevels then turns each listed file into a level, in the listed
 * order, and the selection panel receives them along with the finish effect. A level that is
 * refused stops the build with an exception.
 */
#include "scenes/check_point_scene.hpp"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "modes/main_game_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "player/player_controller.hpp"
#include "player/run_recorder.hpp"
#include "scenes/check_point_level.hpp"
#include "scenes/horizon_scenery.hpp"
#include "scenes/run_scene.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/templates/check_point_finished_effect.hpp"
#include "scenes/templates/main_game_ui_layout.hpp"
#include "scenes/templates/select_check_point_panel_layout.hpp"
#include "scenes/world_templates.hpp"

namespace prism {
namespace {

struct CheckPointSceneConfig : RunSceneConfig {
    std::string templates = "world/templates.json";
    HorizonConfig horizon;
    std::vector<std::string> levels;
    template <class V>
    void Members(V& v) {
        // This Members hides the base's, so the run scene's own members are visited only through
        // this call.
        RunSceneConfig::Members(v);
        v("templates", templates);
        v("horizon", horizon);
        v("levels", levels);
    }
};

CheckPointLevelParts PartsFor(const PlayerController& player, const WorldTemplateSettings& world,
                              const WorldTemplates& templates, float gravity) {
    // The parts hold references to world and templates, so both must outlive them.
    CheckPointLevelParts parts{world, templates};
    parts.laneWidth = player.playerSpeed.x;
    parts.runSpeed = player.playerSpeed.z;
    const Rigidbody* body = player.gameObject().GetComponent<Rigidbody>();
    // An impulse divided by mass is a change of speed, which adds to the upward speed: an impulse
    // of 10 on a mass of 2 would add 5. A missing body or a mass not above 0 counts as mass 1,
    // which also avoids a division by zero.
    parts.jumpSpeed = player.playerSpeed.y + PlayerController::JUMP_IMPULSE / (body && body->mass > 0 ? body->mass : 1);
    parts.gravity = gravity;
    for (std::size_t i = 0; i < parts.laneColors.size(); ++i)
        if (player.roadColors[i]) parts.laneColors[i] = player.roadColors[i]->color();
    return parts;
}

std::vector<CheckPointLevel> ReadLevels(const std::vector<std::string>& files, const CheckPointLevelParts& parts) {
    std::vector<CheckPointLevel> levels;
    std::set<std::string> labels, names;
    for (const std::string& file : files) {
        try {
            CheckPointLevel level = MakeCheckPointLevel(ReadSceneConfig<CheckPointLevelSettings>(file), parts);
            // The second member of insert's result is false when the label is already taken.
            // Throwing inside the try gives this error the file's name too.
            if (!labels.insert(level.label).second) throw std::invalid_argument("a second level labelled " + level.label);
            if (!names.insert(level.info.checkPointName).second)
                throw std::invalid_argument("a second level named " + level.info.checkPointName);
            levels.push_back(std::move(level));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(file + ": " + e.what());
        }
    }
    return levels;
}

}  // namespace

void BuildCheckPointScene(Scene&) {
    const auto config = ReadSceneConfig<CheckPointSceneConfig>(CHECK_POINT_SCENE_CONFIG);
    const auto world = ReadSceneConfig<WorldTemplateSettings>(config.templates);
    const WorldTemplates templates(world);
    // A level run is recorded from its start on the selection screen.
    GameObject::Create("RunRecorder").AddComponent<RunRecorder>().waitsForLevel = true;
    const RunScene run =
        BuildRunScene(config, [&](PlayerController& player) { BuildHorizonScenery(config.horizon, player); });
    // Downward gravity has a negative y, while the parts take it as a positive amount, hence the
    // sign change.
    const CheckPointLevelParts parts = PartsFor(run.player, world, templates, -run.controller.gravity.y);
    const std::vector<CheckPointLevel> levels = ReadLevels(config.levels, parts);
    GameObject& effect = BuildCheckPointFinishedEffect(parts.laneColors);
    BuildSelectCheckPointPanel(BuildRunUI(), levels, effect);
}

}  // namespace prism
