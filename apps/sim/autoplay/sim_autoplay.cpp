/*
 * Turns the state of the running game into at most one key press per frame. Each frame counts the
 * wait since the last press, makes sure the current player is the one followed, and stops there
 * while the key guard still runs. After that it looks at the world and gives the planner the
 * movement rules, the player's body and the number of fixed steps before a key takes effect. Lane
 * origin, ground height and hand-over delay are kept between frames, while rules and body are read
 * anew for each choice.
 */
#include "autoplay/sim_autoplay.hpp"

#include <algorithm>
#include <cmath>

#include "app/game_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "player/game_controller_extension.hpp"
#include "player/input_controller.hpp"
#include "player/player_controller.hpp"

namespace prism {
namespace {
using PlayerState = PlayerController::PlayerState;

// The player's own fall threshold: a drop this large below its last ground while running.
constexpr float PLAYER_FALL_LIMIT = 0.5f;
// The engine's tolerance when it counts the fixed steps a frame owes.
constexpr double STEP_EPSILON = 1e-7;

// Anything but Left and Right becomes Space, None included, so the caller must drop None first.
KeyCode KeyOf(AutoplayAction action) {
    switch (action) {
        case AutoplayAction::Left: return KeyCode::A;
        case AutoplayAction::Right: return KeyCode::D;
        default: return KeyCode::Space;
    }
}

}  // namespace

SimAutoplay::SimAutoplay(ScriptedInput& input) : input_(input) {}

// Takes what is fixed for one player, and so does its work only when the player object changes.
// BeforeFrame calls it before Body, which needs the lane origin and ground height set here.
void SimAutoplay::Follow(PlayerController& player) {
    if (followed_.Get() == &player) return;
    followed_ = &player;
    inputController_ = FindObjectOfType<InputController>();
    // The input controller hands its requests over in its own physics step;
    // a player that steps before it reads them only in the next step.
    const auto& order = Engine::Current().components();
    const auto playerAt = std::find(order.begin(), order.end(), &player);
    const auto keysAt = std::find(order.begin(), order.end(), inputController_.Get());
    // A player at index 3 with the input controller at index 7 gives 1, the reverse gives 0.
    // Without an input controller in the list the search returns the end, which also gives 0.
    handOverSteps_ = keysAt != order.end() && playerAt < keysAt ? 1 : 0;
    // Seen first before the run, the player still stands in the lane it starts in.
    laneOriginX_ = player.transform().position().x - float(player.currentRoadIndex) * player.playerSpeed.x;
    lastGroundY_ = player.transform().position().y;
}

AutoplayRules SimAutoplay::Rules(const PlayerController& player) const {
    AutoplayRules rules;
    rules.stepTime = Time::FIXED_DELTA_TIME;
    rules.runStep = player.currentSpeed().z * rules.stepTime;
    rules.laneStep = player.playerSpeed.x;
    // A share per step, held to 0 to 1: a smoothing of 10 with a step of 0.02 s gives 0.2, and one
    // of 60 gives 1 instead of 1.2.
    rules.steer = std::clamp(player.switchRoadSmooth * rules.stepTime, 0.0f, 1.0f);
    const Rigidbody* body = player.gameObject().GetComponent<Rigidbody>();
    // A missing body or a mass of zero counts as 1, so the division below stays finite.
    const float mass = body && body->mass > 0 ? body->mass : 1.0f;
    rules.jumpVelocity = player.playerSpeed.y + PlayerController::JUMP_IMPULSE / mass;
    rules.gravityY = Physics::gravity().y;
    rules.fallLimit = PLAYER_FALL_LIMIT;
    rules.jetpacksPerLanding = PlayerController::JETPACKS_PER_LANDING;
    rules.lanes = PlayerController::ROAD_COUNT;
    const Vec3 at = player.transform().position();
    if (const BoxCollider* box = player.gameObject().GetComponent<BoxCollider>()) {
        const Bounds b = box->bounds();
        // Stored as offsets from the player's position, so the box can be placed around any other
        // position as well.
        rules.boxMin = b.min - at;
        rules.boxMax = b.max - at;
    }
    return rules;
}

AutoplayBody SimAutoplay::Body(const PlayerController& player) const {
    AutoplayBody body;
    body.position = player.transform().position();
    const Rigidbody* rigidbody = player.gameObject().GetComponent<Rigidbody>();
    body.velocityY = rigidbody ? rigidbody->velocity.y : 0;
    body.lane = player.currentRoadIndex;
    // With lanes 2 apart, a player first seen at x 0 in lane 1 gives an origin of -2, so lane 2
    // aims at x 2. This is the lane's x, not where the player is now.
    body.targetX = laneOriginX_ + float(player.currentRoadIndex) * player.playerSpeed.x;
    body.jetpacks = player.jetpacks;
    const PlayerState state = player.State();
    body.grounded = state == PlayerState::Running || state == PlayerState::Landing;
    body.groundY = lastGroundY_;
    return body;
}

// Repeats the engine's count on a copy of its accumulator, so nothing advances. With 0.015 s left
// over, a frame of 0.0167 s and a step of 0.02 s, 0.0317 s is owed: one step runs and 0.0117 s
// stays.
int SimAutoplay::StepsBeforeKeysAreRead(float frameDt) {
    const Engine::TimeState& time = Engine::Current().time;
    double owed = time.fixedAccumulator + double(std::min(frameDt, Time::MAXIMUM_DELTA_TIME)) * time.timeScale;
    int steps = 0;
    while (owed + STEP_EPSILON >= Time::FIXED_DELTA_TIME) {
        owed -= Time::FIXED_DELTA_TIME;
        ++steps;
    }
    return steps;
}

void SimAutoplay::BeforeFrame(float frameDt) {
    // Counted before the early returns, so the guard also runs out while the game is not on.
    ++framesSincePress_;
    GameController* controller = GameController::Instance();
    if (!controller || !controller->IsGaming()) return;
    PlayerController* player = GameControllerExtension::GetPlayerController(controller);
    if (!player) return;
    Follow(*player);
    const PlayerState state = player->State();
    if (state == PlayerState::Idle || state == PlayerState::Dead) return;
    // Standing still on the ground: the height a fall would be measured from.
    const Rigidbody* body = player->gameObject().GetComponent<Rigidbody>();
    if ((state == PlayerState::Running || state == PlayerState::Landing) && body && std::fabs(body->velocity.y) < 1e-3f)
        lastGroundY_ = player->transform().position().y;

    // A press inside the key guard would be dropped; the guard counts whole frames.
    const InputController* keys = inputController_.Get();
    const float guard = keys ? keys->timeBetweenActions : 0;
    // The extra frame is a margin over the rounded-up guard. A guard of 0.11 s at 60 frames per
    // second is 6.6 frames, so 7 and then 8; with a step of 0.02 s that makes 7 guard steps below.
    const int guardFrames = int(std::ceil(guard / frameDt)) + 1;
    if (framesSincePress_ < guardFrames) return;
    const int guardSteps = int(std::ceil(float(guardFrames) * frameDt / Time::FIXED_DELTA_TIME));

    // The scan of the colliders waits until a press could be accepted, so frames inside the guard
    // skip its cost.
    view_.Look(*player, VIEW_BEHIND, VIEW_AHEAD);
    const AutoplayAction action = planner_.Choose(Rules(*player), view_, Body(*player),
                                                  StepsBeforeKeysAreRead(frameDt) + handOverSteps_, guardSteps,
                                                  Time::fixedStepCount());
    if (action == AutoplayAction::None) return;
    const KeyCode key = KeyOf(action);
    input_.PressKey(key);
    input_.ReleaseKey(key);
    framesSincePress_ = 0;
    ++presses_;
}

}  // namespace prism
