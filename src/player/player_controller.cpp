/*
 * Moves the player in fixed steps from stored requests: SetInputData fills turn and jump, and the
 * next FixedUpdate turns them into state changes, motion, a lane change and distance, then clears
 * them. A ground contact marks a landing, which the following step completes. The transform
 * carries the sideways and forward motion, while the rigidbody keeps the vertical one. LateUpdate
 * fades the body colour from the current lane index. Start must run first, since it fetches the
 * rigidbody and animator that the steps use.
 */
#include "player/player_controller.hpp"

#include <algorithm>
#include <utility>

#include "app/game.hpp"
#include "audio/audio_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "player/camera_follow.hpp"
#include "player/lane_color_blend.hpp"

namespace prism {
namespace {

// Animation triggers.
constexpr std::string_view TRIGGER_IDLE = "Idle";
constexpr std::string_view TRIGGER_RUN = "Run";
constexpr std::string_view TRIGGER_JUMP = "Jump";
constexpr std::string_view TRIGGER_FALL = "Fall";
constexpr std::string_view TRIGGER_LAND = "Land";
constexpr std::string_view TRIGGER_FLY = "Fly";
constexpr std::string_view TRIGGER_EXPLOSION = "Explosion";
constexpr std::string_view TRIGGER_RUNNING_ROTATE_LEFT = "RunningRotateLeft";
constexpr std::string_view TRIGGER_RUNNING_ROTATE_RIGHT = "RunningRotateRight";
constexpr std::string_view TRIGGER_JUMPING_ROTATE_LEFT = "JumpingRotateLeft";
constexpr std::string_view TRIGGER_JUMPING_ROTATE_RIGHT = "JumpingRotateRight";

constexpr std::string_view SKINABLE_PATHS[] = {"Main/Head/Cap", "Main/Body"};

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

int PlayerController::ValidRoadIndex() const { return std::clamp(currentRoadIndex, 0, ROAD_COUNT - 1); }

const std::shared_ptr<Material>& PlayerController::currentColor() const { return roadColors[ValidRoadIndex()]; }

void PlayerController::SetInputData(InputController::InputData inputData) {
    const PlayerState state = playerState;
    if (state == PlayerState::Idle || state == PlayerState::Dead) return;
    // A swipe of 2 gives turn 0 and jump 1. Each accepted call replaces both requests.
    turn = inputData.swipe == 1 || inputData.swipe == -1 ? inputData.swipe : 0;
    jump = inputData.click > 0 || inputData.swipe == 2 ? 1 : 0;
}

// The trigger fires on every call, but the event needs a change of the stored state: Flying
// requested while Jumping stores Jumping again, so it animates and raises nothing.
void PlayerController::SetPlayerState(PlayerState newState) {
    const PlayerState oldState = std::exchange(playerState, newState);
    std::string_view trigger = TRIGGER_IDLE;
    switch (newState) {
        case PlayerState::Running: trigger = TRIGGER_RUN; break;
        case PlayerState::Jumping: trigger = TRIGGER_JUMP; break;
        case PlayerState::Falling:
            playerState = PlayerState::Jumping;
            trigger = TRIGGER_FALL;
            break;
        case PlayerState::Landing:
            playerState = PlayerState::Running;
            trigger = TRIGGER_LAND;
            break;
        case PlayerState::Flying:
            playerState = PlayerState::Jumping;
            trigger = TRIGGER_FLY;
            break;
        case PlayerState::Dead: trigger = TRIGGER_EXPLOSION; break;
        default: break;
    }
    anim->SetTrigger(trigger);
    const PlayerState stored = playerState;
    if (onPlayerStateChanged.HasSubscribers() && stored != oldState) onPlayerStateChanged.Raise(*this, oldState, stored);
}

void PlayerController::RegistFollowCamera(CameraFollow& camera) { cameras.emplace_back(&camera); }

void PlayerController::RemoveFollowCamera(CameraFollow& camera) {
    auto it = std::find(cameras.begin(), cameras.end(), &camera);
    if (it != cameras.end()) cameras.erase(it);
}

void PlayerController::CollectAndResetCombo() {
    // With the default of 4, a combo of 3 is dropped and one of 5 is kept.
    if (airCombo_ >= minAcceptCombo) airCombos_.push_back(airCombo_);
    airCombo_ = 0;
}

// At speed 10, a 0.02 s step adds 0.2 to rawDistance_, while distance_ gains 0.1 whatever the step
// length.
void PlayerController::UpdateDistance() {
    rawDistance_ += currentSpeed_.z * Time::deltaTime();
    distance_ += currentSpeed_.z / 100;
}

void PlayerController::Start() {
    playerRigidbody = gameObject().GetComponent<Rigidbody>();
    anim = gameObject().GetComponent<Animator>();
    currentSpeed_ = Vec3::zero();
    distance_ = 0;
    rawDistance_ = 0;
    playerState = PlayerState::Idle;
    skinableObjects.clear();
    for (std::string_view path : SKINABLE_PATHS) skinableObjects.emplace_back(gameObject().Find(path));
    Physics::SetGravity(idleGravity);
    airCombo_ = 0;
    airCombos_.clear();
    airCombos_.reserve(AIR_COMBOS_CAPACITY);

    std::vector<AudioSource*> sources;
    RequireAudioObject().GetComponentsInChildren(sources, true);
    for (AudioSource* source : sources) source->SetVolume(AudioManager::SoundVolume());
    SubscribePauseResume();
}

void PlayerController::SubscribePauseResume() {
    Game* game = Game::Instance();
    if (!game) throw NullReferenceError("the player needs the Game to exist when it starts");
    game->onPaused.Add(this, &PlayerController::OnGamePauseResume);
    game->onResumed.Add(this, &PlayerController::OnGamePauseResume);
}

// Runs at death and again at destruction, when the Game may already be gone, so a missing Game is
// accepted here though Start refuses it.
void PlayerController::UnsubscribePauseResume() {
    Game* game = Game::Instance();
    if (!game) return;
    game->onPaused.Remove(this, &PlayerController::OnGamePauseResume);
    game->onResumed.Remove(this, &PlayerController::OnGamePauseResume);
}

void PlayerController::OnDestroy() { UnsubscribePauseResume(); }

// Serves both events by reading the Game's present pause state, so Paused() must be up to date
// before either event is raised.
void PlayerController::OnGamePauseResume() {
    RequireAudioObject().SetActive(!Ref<Game>(Game::Instance()).Require().Paused());
}

GameObject& PlayerController::RequireAudioObject() const {
    GameObject* audio = gameObject().Find(AUDIO_CHILD);
    if (!audio) throw NullReferenceError("the player has no \"Audio\" child: " + gameObject().Path());
    return *audio;
}

void PlayerController::FixedUpdate() {
    // PlayerDead stores Dead without touching the animator; the explosion trigger comes from here,
    // on each step while Dead.
    if (playerState == PlayerState::Dead) {
        SetPlayerState(PlayerState::Dead);
        return;
    }
    SetPlayerAction();
    UpdatePlayerKinematic();
    ChangePlayerColor();
    CheckNoGroundFalling();
    UpdateDistance();
    turn = 0;
    jump = 0;
}

void PlayerController::SetPlayerAction() {
    // Completes the landing before the jump is judged: Running accepts a jump on this very step,
    // while Landing would fall to the default case and lose it.
    if (playerState == PlayerState::Landing) SetPlayerState(PlayerState::Landing);
    const bool jumping = playerState == PlayerState::Jumping;
    if (turn == 1) anim->SetTrigger(jumping ? TRIGGER_JUMPING_ROTATE_RIGHT : TRIGGER_RUNNING_ROTATE_RIGHT);
    if (turn == -1) anim->SetTrigger(jumping ? TRIGGER_JUMPING_ROTATE_LEFT : TRIGGER_RUNNING_ROTATE_LEFT);
    if (jump >= 1) {
        switch (playerState) {
            case PlayerState::Running:
                SetPlayerState(PlayerState::Jumping);
                // The cameras lag behind the take-off and recover on their own.
                for (auto& camera : cameras)
                    if (CameraFollow* c = camera.Get()) c->smoothing = 1;
                break;
            case PlayerState::Jumping:
                // Two jetpacks allow two air jumps after a take-off; a further request is zeroed,
                // so it neither moves the body nor counts towards the combo. The raised jump value
                // gives no stronger push, as the kinematics only test for non-zero.
                if (jetpacks >= 1) {
                    jump += 1;
                    jetpacks -= 1;
                    SetPlayerState(PlayerState::Flying);
                } else {
                    jump = 0;
                }
                break;
            default: jump = 0; break;
        }
    }
    // The take-off counts too, because the state is already Jumping here, and a jump with a turn
    // in one step counts once. With the default of 4, the fourth action raises the event and so
    // does each later one until the combo is reset.
    if (playerState == PlayerState::Jumping && (jump != 0 || turn != 0)) {
        airCombo_ += 1;
        if (airCombo_ >= minAcceptCombo) onComboFinished.Raise(*this, airCombo_);
    }
}

void PlayerController::UpdatePlayerKinematic() {
    Rigidbody& body = *playerRigidbody;
    const float dt = Time::deltaTime();
    if (jump != 0) {
        // Vertical speed is replaced, not added to, so an air jump starts the same whether the
        // player was rising or falling.
        body.velocity = Vec3(0, playerSpeed.y, 0);
        body.AddForce(Vec3(0, JUMP_IMPULSE, 0), ForceMode::Impulse);
    } else {
        body.velocity = Vec3(0, body.velocity.y, 0);
    }
    // The target moves a whole lane at once and x closes part of the gap each step: with 0.02 s
    // steps and rate 5 that is a tenth, so a 1.5 move runs 0, 0.15, 0.285.
    if (turn != 0) targetPosX += float(Sign(turn)) * playerSpeed.x;
    const float dz = forward != 0 ? float(Sign(forward)) * currentSpeed_.z * dt : 0.0f;
    const Vec3 position = transform().position();
    transform().SetPosition(Vec3(Lerp(position.x, targetPosX, dt * switchRoadSmooth), position.y, position.z + dz));
}

void PlayerController::ChangePlayerColor() {
    if (turn == 0) return;
    const int originIndex = currentRoadIndex;
    // A right turn from lane 2 gives 3; the event then carries 3 and the clamped 2, and the colour
    // stays that of lane 2.
    currentRoadIndex += turn;
    onRoadIndexChanged.Raise(*this, originIndex, currentRoadIndex, ValidRoadIndex());
}

void PlayerController::CheckNoGroundFalling() {
    if (playerState != PlayerState::Running) return;
    // Falling stores Jumping, so the next ground contact is treated as a landing instead of being
    // ignored as it is while Running.
    if (onGroundY - transform().position().y > fallFromGroundHeightLimit) SetPlayerState(PlayerState::Falling);
}

void PlayerController::LateUpdate() {
    const std::shared_ptr<Material>& lane = currentColor();
    if (!lane) throw NullReferenceError("the player has no colour material for road index " +
                                        std::to_string(ValidRoadIndex()));
    const Color target = lane->color();
    // At rate 5 a frame longer than 0.2 s would push the blend past the lane colour without the
    // clamp.
    const float t = Clamp01(Time::deltaTime() * switchRoadSmooth);
    for (auto& part : skinableObjects) {
        Material& own = Ref<MeshRenderer>(part->GetComponent<MeshRenderer>()).Require().material();
        // The fade restarts from the part's present colour every frame, so a lane change halfway
        // through causes no jump in colour.
        own.SetColor(BlendLaneColor(own.color(), target, t));
    }
}

void PlayerController::OnCollisionEnter(const Collision& collision) {
    const PlayerState state = playerState;
    if (state == PlayerState::Dead) return;
    if (!collision.CompareTag(GROUND_TAG)) return;
    // Taken before the Running check, so that running onto ground of another height moves the
    // level the fall check compares with.
    onGroundY = transform().position().y;
    if (state == PlayerState::Running) return;
    if (state == PlayerState::Idle) {
        currentSpeed_ = Vec3(currentSpeed_.x, currentSpeed_.y, playerSpeed.z);
        if (onPlayerStateChanged.HasSubscribers())
            onPlayerStateChanged.Raise(*this, PlayerState::Idle, PlayerState::Running);
    }
    // Stored directly, since SetPlayerState would turn it into Running at once. After the first
    // touch, subscribers therefore hear Idle to Running now and Landing to Running on the next
    // step.
    playerState = PlayerState::Landing;
    ResetJetpack();
    CollectAndResetCombo();
}

void PlayerController::PlayerDead(std::optional<std::string_view> audioEffect) {
    if (playerState == PlayerState::Dead) return;
    UnsubscribePauseResume();
    // The finished combo, the Dead state and the effect name are all in place before the event is
    // raised, so subscribers can read them, and one that calls PlayerDead again returns at the
    // guard.
    CollectAndResetCombo();
    Rigidbody& body = *playerRigidbody;
    body.useGravity = false;
    body.velocity = Vec3::zero();
    const PlayerState oldState = std::exchange(playerState, PlayerState::Dead);
    if (audioEffect) deathEffect_.emplace(*audioEffect);
    if (onPlayerStateChanged.HasSubscribers()) onPlayerStateChanged.Raise(*this, oldState, PlayerState::Dead);
    if (audioEffect) PlayAudio(*audioEffect);
}

void PlayerController::PlayAudio(std::string_view audioName) {
    GameObject* audio = gameObject().Find(AUDIO_CHILD);
    GameObject* effect = audio ? audio->Find(audioName) : nullptr;
    if (!effect) return;
    AudioManager::PlayEffect(effect->GetComponent<AudioSource>());
}

}  // namespace prism
