#pragma once
// A small scene for the generator tests: a game controller, a player stand-in
// and a fresh memory store. The player is a real PlayerController kept
// disabled, so its own frame work never runs: the tests move its object and
// set its speed and lane colours as a running player would.
#include <memory>
#include <string>
#include <vector>

#include "app/game_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/render/material.hpp"
#include "platform/store/prefs.hpp"
#include "player/player_controller.hpp"

namespace prism::test {

constexpr float FRAME = 0.02f;

// A template whose every instance is written down, in creation order.
struct CountedTemplate {
    std::vector<GameObject*> made;
    TemplateRef tmpl;
    CountedTemplate(const std::string& name, std::function<void(GameObject&)> extra = {}) {
        tmpl = MakeTemplate(name, [this, extra](GameObject& o) {
            if (extra) extra(o);
            made.push_back(&o);
        });
    }
    int ActiveCount() const {
        int n = 0;
        for (GameObject* o : made) n += o->activeSelf();
        return n;
    }
};

struct WorldScene {
    Engine engine;
    GameController* controller = nullptr;
    PlayerController* player = nullptr;

    explicit WorldScene(uint64_t seed = 7) {
        Random::InitState(seed);
        controller = &GameObject::Create("GameController").AddComponent<GameController>();
        player = &GameObject::Create("Player").AddComponent<PlayerController>();
        player->SetEnabled(false);
        const Color colors[PlayerController::ROAD_COUNT] = {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < PlayerController::ROAD_COUNT; ++i)
            player->roadColors[std::size_t(i)] = std::make_shared<Material>("Lane" + std::to_string(i), colors[i]);
        controller->player = player;
    }

    void MovePlayerTo(float z) { player->transform().SetPosition({0, 0, z}); }
    void Frames(int n) { engine.RunFrames(n, FRAME); }
};

}  // namespace prism::test
