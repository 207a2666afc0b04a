#pragma once
// The runtime of one checkpoint level, on the level's road object. The
// selection screen creates the road, hands it the level's description
// (SetCheckPointInfo: the coins of the groups "RCoins", "YCoins" and
// "BCoins" are counted, re-valued and tinted into the collect task the HUD
// shows) and starts it (StartGame: a finish watcher goes on the player).
// The run then ends one of two ways, and either way the result is left in
// SelectCheckPointPanel::result and the scene reloads into the selection:
//
//   finish touched -> stars, score and the star row of extra rewards; the
//                     finish effect shows at the player, who is killed with
//                     the "Finished" effect -> Over -> reload after 5 s;
//   died before    -> Over -> the share of the level run (at most 0.99),
//                     no stars, no score -> reload after 3 s.
//
// A finish below 35 % of the task has no star row: it counts as finished,
// with 0 stars and no extra reward.
//
// Its first frame plays its own sound source as the music and points the
// level's recyclers that have no target at the player.
#include <array>

#include "app/game_controller.hpp"
#include "modes/check_point_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class CheckPointCollisionProcessor;
class GamePlayHUDController;
class PlayerController;

class SceneCheckPointBase : public Component {
public:
    static constexpr std::array<const char*, 3> COIN_GROUPS{"RCoins", "YCoins", "BCoins"};
    static constexpr const char* UI_OBJECT = "UI";
    static constexpr const char* HUD_OBJECT = "GamePlayHUD";
    static constexpr const char* FINISHED_EFFECT = "Finished";
    // In a level a diamond counts this much towards its colour and grants no diamond.
    static constexpr int DIAMOND_TASK_VALUE = 5;
    static constexpr float FINISHED_RELOAD_SECONDS = 5;
    static constexpr float UNFINISHED_RELOAD_SECONDS = 3;

    int pickupToScore = 5;
    int comboToScore = 10;
    // The finish effect, moved to the player and shown at the finish.
    Ref<GameObject> checkPointFinishedPs;

    // Counts and tints the coins, keeps the level with its counted task and
    // sets the HUD's collect task. A coin without a ColorRenderer, or a scene
    // without "UI/GamePlayHUD", is a NullReferenceError.
    virtual void SetCheckPointInfo(const CheckPointInfo& info);
    // Puts the finish watcher on the player and listens to the game state.
    void StartGame();
    void OnCheckedPoint(CheckPointCollisionProcessor& sender);
    void OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                            GameController::GameState currentState);
    // Loads the scene of this object again, replacing the current one.
    void ReloadGameScene();
    void TryPlayBGM();
    void SetAutoRecycleObjects();

    // The level being played, with its counted collect task as `pickups`.
    const CheckPointInfo& PlayingCheckPoint() const { return playingCheckPoint; }
    float ReloadSceneWaitingTime() const { return reloadSceneWaitingTime; }

    void Start() override;
    void OnDestroy() override;

protected:
    GamePlayHUDController& SceneHUD() const;

private:
    PlayerController& Player() const;
    // The result of a run that ended before the finish.
    void RecordUnfinishedRun();

    CheckPointInfo playingCheckPoint;
    Ref<CheckPointCollisionProcessor> checkPointCollisionProcessor;
    Ref<GameController> gameController;
    float reloadSceneWaitingTime = UNFINISHED_RELOAD_SECONDS;
    // A repeated Over schedules no second reload.
    bool reloadScheduled = false;
};

}  // namespace prism
