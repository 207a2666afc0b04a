#pragma once
// The player character: its body and collider, the controller with its
// contact handlers, the tinted parts "Main/Head/Cap" and "Main/Body", and the
// effect sounds under "Audio" ("CollisionBlock", "Finished"), and the clips
// its animation triggers play (run, jump, flip, lean, explode) from content/.
#include <array>
#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"
#include "scenes/templates/lane_colors.hpp"

namespace prism {

inline constexpr const char* PLAYER_ANIMATION_CLIPS = "anim/player_clips.json";

struct PlayerTemplateSettings {
    // The lateral step of a lane change; the item lanes are 2 units apart.
    float laneWidth = 2;
    // Shared by every instance, and read by the item generator to tint items.
    std::array<std::shared_ptr<Material>, 3> roadColors = {
        std::make_shared<Material>("RoadRed", LANE_COLORS[0]),
        std::make_shared<Material>("RoadYellow", LANE_COLORS[1]),
        std::make_shared<Material>("RoadBlue", LANE_COLORS[2]),
    };
};

TemplateRef PlayerTemplate(PlayerTemplateSettings settings = {});

}  // namespace prism
