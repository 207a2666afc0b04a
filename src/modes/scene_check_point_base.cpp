/*
 * Runs one checkpoint level from the coin setup to the scene reload. SetCheckPointInfo has to come
 * before StartGame, because the event handlers read the level's name, length and rewards from
 * playingCheckPoint. Two events drive the rest: the finish contact computes the result and kills
 * the player, and the Over state records an unfinished run if no result is there and schedules the
 * reload. SelectCheckPointPanel::result is the hand-over, and whether it is empty tells the two
 * endings apart, so it must be empty when a run begins.
 */
#include "modes/scene_check_point_base.hpp"

#include <exception>
#include <vector>

#include "app/delay_invoke_extension.hpp"
#include "audio/audio_manager.hpp"
#include "modes/check_point_collision_processor.hpp"
#include "modes/check_point_rules.hpp"
#include "modes/check_point_status.hpp"
#include "modes/select_check_point_panel.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/render/material.hpp"
#include "player/coin.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "player/run_recorder.hpp"
#include "ui/game_play_hud_controller.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/color_renderer.hpp"
#include "world/diamond_coin.hpp"

namespace prism {

PlayerController& SceneCheckPointBase::Player() const {
    PlayerController* player = GameControllerExtension::GetPlayerController(GameController::Instance());
    if (!player) throw NullReferenceError(Describe() + ": the game controller has no player");
    return *player;
}

GamePlayHUDController& SceneCheckPointBase::SceneHUD() const {
    // Each lookup passes a null on, so an absent scene, UI object, HUD object or component ends in
    // the one error below.
    const Scene* scene = gameObject().scene();
    GameObject* ui = scene ? scene->Find(UI_OBJECT) : nullptr;
    GameObject* hud = ui ? ui->Find(HUD_OBJECT) : nullptr;
    GamePlayHUDController* controller = hud ? hud->GetComponent<GamePlayHUDController>() : nullptr;
    if (!controller)
        throw NullReferenceError(Describe() + ": the scene has no " + UI_OBJECT + "/" + HUD_OBJECT +
                                 " with a GamePlayHUDController");
    return *controller;
}

void SceneCheckPointBase::Start() {
    TryPlayBGM();
    SetAutoRecycleObjects();
}

void SceneCheckPointBase::TryPlayBGM() { AudioManager::PlayBGM(gameObject().GetComponent<AudioSource>()); }

void SceneCheckPointBase::SetAutoRecycleObjects() {
    GameObject& player = Player().gameObject();
    std::vector<AutoRecycleBehindTarget*> recyclers;
    gameObject().GetComponentsInChildren(recyclers, true);
    for (AutoRecycleBehindTarget* recycler : recyclers)
        if (!recycler->theObject) recycler->theObject = &player;
}

void SceneCheckPointBase::SetCheckPointInfo(const CheckPointInfo& info) {
    const auto& roadColors = Player().roadColors;
    CheckPointInfo::Amounts tasks{};
    std::vector<Coin*> coins;
    for (std::size_t i = 0; i < COIN_GROUPS.size(); ++i) {
        const GameObject* group = gameObject().Find(COIN_GROUPS[i]);
        // A level may lack a colour's group; the task of that colour then stays 0.
        if (!group) continue;
        if (!roadColors[i]) throw NullReferenceError(Describe() + ": the player has no colour for lane " + std::to_string(i));
        // The vector is reused for the groups; emptying it keeps one lane's coins out of the next
        // lane's count.
        coins.clear();
        group->GetComponentsInChildren(coins);
        for (Coin* coin : coins) {
            // The value is written to the coin itself and then added to the task, so both agree:
            // 10 plain coins and 2 diamonds in a group make a task of 10 * 1 + 2 * 5 = 20.
            if (auto* diamond = dynamic_cast<DiamondCoin*>(coin)) {
                diamond->coinValue = DIAMOND_TASK_VALUE;
                diamond->diamondValue = 0;
            } else {
                coin->coinValue = 1;
            }
            ColorRenderer* tint = coin->gameObject().GetComponent<ColorRenderer>();
            if (!tint) throw NullReferenceError(Describe() + ": the coin " + coin->gameObject().Path() + " has no ColorRenderer");
            tint->RenderColor(roadColors[i]->color());
            tasks[i] += coin->coinValue;
        }
    }
    // The copy keeps the level's name, length and rewards; its pickups are then replaced by the
    // coins counted here.
    playingCheckPoint = info;
    playingCheckPoint.pickups = tasks;
    SceneHUD().SetCollectTask(tasks);
}

void SceneCheckPointBase::StartGame() {
    auto& watcher = Player().gameObject().AddComponent<CheckPointCollisionProcessor>();
    checkPointCollisionProcessor = &watcher;
    watcher.onCheckPoint.Add(this, &SceneCheckPointBase::OnCheckedPoint);
    GameController* controller = GameController::Instance();
    if (!controller) throw NullReferenceError(Describe() + ": there is no GameController");
    // Both senders are kept in Refs, since OnDestroy has to unsubscribe from them and either may
    // be gone by then.
    controller->onGameStateChanged.Add(this, &SceneCheckPointBase::OnGameStateChanged);
    gameController = controller;
}

void SceneCheckPointBase::OnCheckedPoint(CheckPointCollisionProcessor&) {
    PlayerController& player = Player();
    // Read before the selection screen stores this run, so status.finished is the earlier
    // progress; the screen compares it with the new one to detect a first finish.
    const CheckPointStatus status = CheckPointStatus::GetCheckPointStatus(playingCheckPoint.checkPointName);
    const PlayerPickup* pickup = player.gameObject().GetComponent<PlayerPickup>();
    if (!pickup) throw NullReferenceError(Describe() + ": the player has no PlayerPickup");
    // Taken from the HUD and not from playingCheckPoint.pickups, because SceneCheckPoint8 replaces
    // the task only there.
    const int task = CountSum(SceneHUD().tasks);
    const int picked = CountSum(pickup->pickups);
    // With 45 picked of 60 the ratio is 0.75, which gives 2 stars and so row 1 of the extra
    // rewards. With 0 stars the index would be -1, hence the zeros.
    const int stars = FinishedStars(task, picked);
    // A finish below one star earns no star row.
    const CheckPointInfo::Amounts extra = stars > 0 ? playingCheckPoint.ExtraRewardArray()[std::size_t(stars - 1)]
                                                    : CheckPointInfo::Amounts{};
    // With the default factors, a distance of 812.6, an air combo of 3 and 45 pickups score 812 +
    // 30 + 225 = 1067.
    const int score = FinishedScore(player.distance(), player.AirCombo(), picked, comboToScore, pickupToScore);
    if (GameObject* effect = checkPointFinishedPs.Get()) {
        effect->transform().SetPosition(player.transform().position());
        effect->SetActive(true);
    } else {
        Log::Warning(Describe() + ": no checkPointFinishedPs; the finish shows no effect");
    }
    // Must be filled before PlayerDead: the death leads to Over, where a filled result means a
    // finish. Set later, the run would be recorded as unfinished, with no stars and no score.
    SelectCheckPointPanel::result = {pickup->pickups, extra, status.finished, 1.0f, stars, score,
                                     playingCheckPoint.checkPointName};
    player.PlayerDead(FINISHED_EFFECT);
}

void SceneCheckPointBase::OnGameStateChanged(GameController&, GameController::GameState,
                                             GameController::GameState currentState) {
    if (currentState != GameController::GameState::Over || reloadScheduled) return;
    // Set before the work below, so that an Over raised again returns at the check above.
    reloadScheduled = true;
    // Over comes inside the contact that killed the player: a fault here
    // must not keep Over from the other listeners, nor the scene from reloading.
    try {
        // StartSelectedLevel empties the result before the run, so a filled one here comes from
        // OnCheckedPoint.
        if (SelectCheckPointPanel::result.HasResult())
            reloadSceneWaitingTime = FINISHED_RELOAD_SECONDS;
        else
            RecordUnfinishedRun();
    } catch (const std::exception& e) {
        Log::Exception(Describe() + ": could not record the run: " + e.what());
    }
    // The level may be destroyed during the wait; the Ref is then empty and the callback does
    // nothing.
    DelayInvokeExtension::DelayInvoke(*this, reloadSceneWaitingTime, [level = Ref<SceneCheckPointBase>(this)] {
        if (SceneCheckPointBase* alive = level.Get()) alive->ReloadGameScene();
    });
}

void SceneCheckPointBase::RecordUnfinishedRun() {
    // Set before anything that can throw, so a run that could not be recorded still gets the
    // shorter wait.
    reloadSceneWaitingTime = UNFINISHED_RELOAD_SECONDS;
    PlayerController& player = Player();
    const PlayerPickup* pickup = player.gameObject().GetComponent<PlayerPickup>();
    if (!pickup) throw NullReferenceError(Describe() + ": the player has no PlayerPickup");
    // A run of 300 in a level of 1200 gives 0.25.
    const float progress = UnfinishedProgress(player.rawDistance(), playingCheckPoint.rawDistance);
    const CheckPointStatus status = CheckPointStatus::GetCheckPointStatus(playingCheckPoint.checkPointName);
    SelectCheckPointPanel::result = {pickup->pickups, CheckPointResult::Amounts{}, status.finished, progress, 0, 0,
                                     playingCheckPoint.checkPointName};
}

void SceneCheckPointBase::ReloadGameScene() {
    const Scene* scene = gameObject().scene();
    if (!scene) throw NullReferenceError(Describe() + ": its object is in no scene to reload");
    // A watched run earns nothing: the selection screen gets no result to reward or store.
    if (const RunRecorder* recorder = RunRecorder::Instance(); recorder && recorder->IsPlaying())
        SelectCheckPointPanel::result = {};
    // Loading the same scene by name brings the selection screen back; its Start consumes the
    // static result, which outlives this scene.
    SceneManager::LoadScene(scene->name());
}

void SceneCheckPointBase::OnDestroy() {
    // Either Ref is empty when its sender is already destroyed or StartGame never ran; there is
    // then nothing to remove.
    if (GameController* controller = gameController.Get())
        controller->onGameStateChanged.Remove(this, &SceneCheckPointBase::OnGameStateChanged);
    if (CheckPointCollisionProcessor* watcher = checkPointCollisionProcessor.Get())
        watcher->onCheckPoint.Remove(this, &SceneCheckPointBase::OnCheckedPoint);
}

}  // namespace prism
