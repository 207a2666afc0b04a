#pragma once
// The player character: its body and collider, the controller with its
// contact handlers, the tinted parts "Main/Head/Cap" and "Main/Body", and the
// effect sounds under "Audio" ("CollisionBlock", "Finished"), and the clips
// its animation triggers play (run, jump, flip, lean, explode) from content/.
#include <array>
#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"

namespace prism {

inline constexpr const char* PLAYER_ANIMATION_CLIPS = "anim/player_clips.json";

struct PlayerTemplateSettings {
    // The lateral step of a lane change; the item lanes are 2 units apart.
    float laneWidth = 2;
    // Shared by every instance, and read by the item generator to tint items.
    std::array<std::shared_ptr<Material>, 3> roadColors = {
        std::make_shared<Material>("RoadRed", Color(0.90f, 0.22f, 0.20f)),
        std::make_shared<Material>("RoadYellow", Color(1.00f, 0.80f, 0.15f)),
        std::make_shared<Material>("RoadBlue", Color(0.20f, 0.45f, 0.95f)),
    };
};

TemplateRef PlayerTemplate(PlayerTemplateSettings settings = {});

}  // namespace prism
