#pragma once
// The player character: it waits for its first touch of the ground, then runs
// forward along z by itself, steers between lanes, jumps with an impulse and
// may jump again in the air while it has jetpacks left, counts what it does in
// the air as a combo, measures the distance run, fades its body into the
// colour of its lane, and reports its state, lane and combo changes.
//
// Its contacts: the ground lands it (and its first touch starts the run),
// and `PlayerDead` ends its life once. Blocks and deadly zones reach it
// through BlockCollisionProcessor, pickups through PlayerPickup.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/player_base.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "player/input_controller.hpp"

namespace prism {

class Animator;
class CameraFollow;
class Material;
class Rigidbody;

class PlayerController : public PlayerBase {
public:
    // Only Idle, Running, Jumping, Landing (for one physics step) and Dead are
    // ever stored; Falling and Flying are requests that store Jumping.
    enum class PlayerState : int32_t { Idle = 0, Running = 1, Jumping = 2, Falling = 3, Landing = 4, Flying = 5, Dead = 6 };
    // (sender, old state, new state)
    using OnPlayerStateChanged = Event<PlayerController&, PlayerState, PlayerState>;
    // (sender, origin index, new index, new index clamped to 0..2)
    using OnRoadIndexChanged = Event<PlayerController&, int, int, int>;
    // (sender, the air combo so far)
    using OnComboFinished = Event<PlayerController&, int>;

    static constexpr int ROAD_COUNT = 3;
    static constexpr int JETPACKS_PER_LANDING = 2;
    static constexpr int AIR_COMBOS_CAPACITY = 20;
    // Half of the playing gravity, added on top of the jump speed at take-off.
    static constexpr float JUMP_IMPULSE = 9.8f / 2;
    static constexpr const char* GROUND_TAG = "Ground";
    static constexpr const char* AUDIO_CHILD = "Audio";
    static constexpr const char* DEFAULT_DEATH_EFFECT = "CollisionBlock";

    std::vector<Ref<CameraFollow>> cameras;
    // The colour material of each lane, by road index.
    std::array<std::shared_ptr<Material>, ROAD_COUNT> roadColors;
    // Not clamped: the player may leave the road.
    int currentRoadIndex = 1;
    OnRoadIndexChanged onRoadIndexChanged;
    PlayerState playerState = PlayerState::Idle;
    // Air jumps left; refilled at every landing.
    int jetpacks = 0;
    int minAcceptCombo = 4;
    // x: lateral step per lane change; y: jump speed; z: running speed.
    Vec3 playerSpeed{1.5f, 6, 10};
    // Rate of lateral steering and of the colour fade.
    float switchRoadSmooth = 5;
    // World gravity while waiting for the first ground contact.
    Vec3 idleGravity = Vec3::up() * -4.0f;
    OnComboFinished onComboFinished;
    OnPlayerStateChanged onPlayerStateChanged;

    // Score distance: a fixed amount per physics step of running.
    float distance() const { return distance_; }
    void SetDistance(float value) { distance_ = value; }
    // True distance run along z.
    float rawDistance() const { return rawDistance_; }
    void SetRawDistance(float value) { rawDistance_ = value; }
    // Actions in the current airborne phase.
    int AirCombo() const { return airCombo_; }
    void SetAirCombo(int value) { airCombo_ = value; }
    // Every finished air combo of the run that reached minAcceptCombo, in order.
    const std::vector<int>& AirCombos() const { return airCombos_; }
    void SetAirCombos(std::vector<int> value) { airCombos_ = std::move(value); }
    // The running speed; only z is used.
    Vec3 currentSpeed() const { return currentSpeed_; }
    void SetCurrentSpeed(Vec3 value) { currentSpeed_ = value; }

    // currentRoadIndex clamped to 0..2.
    int ValidRoadIndex() const;
    // The colour material of the lane the player is in.
    const std::shared_ptr<Material>& currentColor() const;
    PlayerState State() const { return playerState; }
    // The effect name the last PlayerDead was given (none before death or
    // when it was given none), for run reports.
    const std::optional<std::string>& DeathEffect() const { return deathEffect_; }

    // This step's lane-change and jump requests; dropped while Idle or Dead.
    void SetInputData(InputController::InputData inputData);
    void SetPlayerState(PlayerState newState);
    void RegistFollowCamera(CameraFollow& camera);
    void RemoveFollowCamera(CameraFollow& camera);
    // Kills the player once; no name means no death sound.
    void PlayerDead(std::optional<std::string_view> audioEffect = DEFAULT_DEATH_EFFECT);
    // Plays the effect child of "Audio" with that name, if there is one.
    void PlayAudio(std::string_view audioName);
    void ResetJetpack() { jetpacks = JETPACKS_PER_LANDING; }
    void CollectAndResetCombo();
    void UpdateDistance();

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void SetPlayerAction();
    void UpdatePlayerKinematic();
    void ChangePlayerColor();
    void CheckNoGroundFalling();
    void OnGamePauseResume();
    void SubscribePauseResume();
    void UnsubscribePauseResume();
    GameObject& RequireAudioObject() const;

    std::vector<Ref<GameObject>> skinableObjects;
    Ref<Rigidbody> playerRigidbody;
    Ref<Animator> anim;
    float distance_ = 0;
    float rawDistance_ = 0;
    int airCombo_ = 0;
    std::vector<int> airCombos_;
    Vec3 currentSpeed_ = Vec3::zero();
    float targetPosX = 0;
    float onGroundY = 0;
    float fallFromGroundHeightLimit = 0.5f;
    int turn = 0;
    int jump = 0;
    int forward = 1;
    std::optional<std::string> deathEffect_;
};

}  // namespace prism
