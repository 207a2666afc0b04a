// A checkpoint level's runtime on a short level built from settings, in a
// scene of its own: the collect task counted from the coin groups, the
// three ways a run ends (a finish with stars, a finish below one star, a
// death on the way) and the reload of the scene after 5 or 3 seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/skybox_rotator.hpp"
#include "assets/player_assets_center.hpp"
#include "audio/audio_manager.hpp"
#include "modes/check_point_collision_processor.hpp"
#include "modes/check_point_status.hpp"
#include "modes/main_game_controller.hpp"
#include "modes/scene_check_point8.hpp"
#include "modes/scene_check_point_base.hpp"
#include "modes/select_check_point_panel.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/prefs.hpp"
#include "player/coin.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "scenes/check_point_level.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/templates/main_game_ui_layout.hpp"
#include "scenes/templates/player_template.hpp"
#include "scenes/world_templates.hpp"
#include "ui/game_play_hud_controller.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/diamond_coin.hpp"

namespace prism {
namespace {

using GameState = GameController::GameState;
constexpr float DT = 0.02f;
// The name under which the test scene is registered; the reload after a run goes through the same
// registration and so calls Build again.
constexpr const char* SCENE = "CheckPointRuntimeTest";
// The length of the level, and so the divisor when a death on the way is turned into a share of
// the run.
constexpr float LENGTH = 60;

// The group and the lane are set apart from each other: the group decides which colour's task a
// coin belongs to, the lane where it lies. Some tests put an RCoins row into lane 1 to tell the
// two apart.
LevelCoinSettings Row(const char* group, int lane, float z, int count, const char* item = "Coin") {
    LevelCoinSettings row;
    row.group = group;
    row.item = item;
    row.lane = lane;
    row.z = z;
    row.count = count;
    return row;
}

// Plain road from behind the start to beyond the finish.
CheckPointLevelSettings ShortLevel() {
    CheckPointLevelSettings s;
    s.label = "1";
    s.name = "Short";
    s.length = LENGTH;
    s.music = "LevelMusicCalm";
    // The three rewards differ, so a result shows which star row was paid out.
    s.rewards.oneStar = {1, 0, 0};
    s.rewards.twoStars = {2, 2, 0};
    s.rewards.threeStars = {3, 3, 3};
    s.road = {{"RoadLamps", -10, LENGTH + 10, 0}};
    return s;
}

// The scene the runtime expects (the player, the main game controller, "UI"
// with the HUD); the level is made in it as the selection screen makes it.
struct RuntimeScene {
    // Build is registered as a plain function and tests read the count from outside, so both
    // values are static. They last from test to test, and the fixture's constructor resets them.
    static inline CheckPointLevelSettings settings;
    static inline int loads = 0;

    static void Build(Scene&) {
        // Counting the builds is how a test notices a reload. Build itself makes no level, so a
        // reloaded scene has a player and a HUD but no level until MakeLevel is called.
        ++loads;
        GameObject& player = Instantiate(*PlayerTemplate(), Vec3(0, 0.3f, 0), Quat::identity());
        GameObject& controller = GameObject::Create("MainGameController");
        controller.AddComponent<MainGameController>().player = player.GetComponent<PlayerController>();
        controller.AddComponent<SkyboxRotator>();
        BuildRunUI();
        // The effect starts inactive, so a finish that switches it on can be told from a death
        // that leaves it off.
        GameObject::Create("Effect").SetActive(false);
    }
};

// The shared objects that live across scene loads.
void MakeSharedObjects() {
    GameObject::Create("Game").AddComponent<Game>();
    GameObject& audio = GameObject::Create("AudioManager");
    audio.AddComponent<AudioSource>();
    audio.AddComponent<AudioSource>();
    audio.AddComponent<AudioManager>();
    GameObject::Create("PlayerAssetsCenter").AddComponent<PlayerAssetsCenter>();
}

class SceneCheckPointTest : public ::testing::Test {
protected:
    // Preferences, cached audio state, the last result and the scene's settings are static and
    // would leak in from an earlier test, so all of them are reset here. The audio backend is
    // installed and the scene registered before the shared objects are made.
    SceneCheckPointTest() {
        Prefs::SetCurrent(std::make_shared<MemoryStore>());
        AudioManager::ForgetCachedState();
        AudioManager::SetMusicVolume(1);
        Log::Clear();
        SelectCheckPointPanel::result = {};
        RuntimeScene::loads = 0;
        RuntimeScene::settings = ShortLevel();
        AudioSystem::Install(engine, std::make_unique<NullAudio>());
        SceneManager::Register(SCENE, RuntimeScene::Build);
        MakeSharedObjects();
    }
    // The result is static and is meant to outlive a scene, so it has to be cleared by hand for
    // the tests that follow.
    ~SceneCheckPointTest() override { SelectCheckPointPanel::result = {}; }

    // Loads the scene and makes the level; `start` also starts it as the screen does.
    SceneCheckPointBase& MakeLevel(bool start = true) {
        // The frame after the load lets the scene come up before anything is looked up in it. The
        // level is made after that frame, so the next one a test steps is the level's own first.
        SceneManager::LoadScene(SCENE);
        engine.Frame(DT);
        const auto world = ReadSceneConfig<WorldTemplateSettings>("world/templates.json");
        const WorldTemplates templates(world);
        CheckPointLevelParts parts{world, templates};
        const CheckPointLevel made = MakeCheckPointLevel(RuntimeScene::settings, parts);
        // Kept in the fixture because a test that passes start = false must call SetCheckPointInfo
        // with it later.
        info = made.info;
        GameObject& road = Instantiate(*made.road);
        SceneCheckPointBase& level = *road.GetComponent<SceneCheckPointBase>();
        level.checkPointFinishedPs = SceneManager::GetActiveScene()->Find("Effect");
        if (start) {
            // The info goes in before the start, since it brings the task that the run is measured
            // against.
            level.SetCheckPointInfo(info);
            level.StartGame();
        }
        return level;
    }
    PlayerController& Player() const { return *FindObjectOfType<PlayerController>(); }
    GamePlayHUDController& HUD() const { return *FindObjectOfType<GamePlayHUDController>(true); }
    // Frames until the run is over; the level's result is then in place.
    void RunUntilOver(int limit = 1000) {
        // 1000 frames are 20 seconds of game time, ample for a level of 60. The instance is asked
        // for anew on each pass, and the assertion reports a run that never ended.
        for (int i = 0; i < limit && GameController::Instance()->State() != GameState::Over; ++i) engine.Frame(DT);
        ASSERT_EQ(GameController::Instance()->State(), GameState::Over);
    }
    // Seconds of frames after Over until the scene loads again.
    double SecondsUntilReload() {
        // Time is counted from the call, so it must come straight after RunUntilOver. A reload
        // that never happens ends the loop at about 10 seconds, which fails the caller's
        // comparison instead of hanging.
        const int before = RuntimeScene::loads;
        double seconds = 0;
        while (RuntimeScene::loads == before && seconds < 10) {
            engine.Frame(DT);
            seconds += DT;
        }
        return seconds;
    }

    Engine engine;
    CheckPointInfo info;
};

TEST_F(SceneCheckPointTest, TheTaskCountsActiveCoinsOfEachGroupWithDiamondsAsFive) {
    // The R group has 12 coins and 2 diamonds at 5 each, 22 in all; the Y group has 3 coins, of
    // which one is switched off below, leaving 2; there is no B group, so its task is 0.
    RuntimeScene::settings.coins = {Row("RCoins", 0, 10, 12), Row("RCoins", 0, 40, 2, "Diamond"),
                                    Row("YCoins", 1, 10, 3)};
    // Not started yet: the task is counted in SetCheckPointInfo, so the coin has to be switched
    // off before that call.
    SceneCheckPointBase& level = MakeLevel(false);
    GameObject& yellow = *level.gameObject().Find("YCoins");
    yellow.GetChild(0).SetActive(false);
    level.SetCheckPointInfo(info);

    const std::array<int, 3> task{12 + 10, 2, 0};
    EXPECT_EQ(HUD().tasks, task);
    EXPECT_EQ(level.PlayingCheckPoint().pickups, task);
    EXPECT_EQ(level.PlayingCheckPoint().checkPointName, "Short");
    std::vector<DiamondCoin*> diamonds;
    level.gameObject().GetComponentsInChildren(diamonds);
    ASSERT_EQ(diamonds.size(), 2u);
    EXPECT_EQ(diamonds[0]->coinValue, 5);
    EXPECT_EQ(diamonds[0]->diamondValue, 0) << "a diamond in a level grants no diamond";
    // Each coin shows the colour of its group's lane.
    const Coin& red = *level.gameObject().Find("RCoins")->GetChild(0).GetComponent<Coin>();
    // The expected colour is taken from the player's own lane colours, so the test holds whatever
    // palette the template uses.
    const Color redLane = Player().roadColors[0]->color();
    EXPECT_EQ(red.gameObject().Find("Mesh")->GetComponent<MeshRenderer>()->material().color(), redLane);
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

TEST_F(SceneCheckPointTest, TheEighthLevelsTaskIsFortyOfEachColourWhateverItsCoins) {
    // This setting selects the runtime component placed on the road, which is why the cast below
    // can tell the two kinds of level apart.
    RuntimeScene::settings.runtime = CHECK_POINT_RUNTIME_FIXED_TASK;
    RuntimeScene::settings.coins = {Row("BCoins", 2, 10, 4)};
    SceneCheckPointBase& level = MakeLevel();
    ASSERT_NE(dynamic_cast<SceneCheckPoint8*>(&level), nullptr);
    EXPECT_EQ(HUD().tasks, (std::array<int, 3>{40, 40, 40}));
    // The fixed 40s go to the HUD as the task, while the info still holds what was counted in the
    // level: four coins of the B group.
    EXPECT_EQ(level.PlayingCheckPoint().pickups, (std::array<int, 3>{0, 0, 4}));
}

TEST_F(SceneCheckPointTest, ItsFirstFramePlaysItsMusicAndPointsUnsetRecyclersAtThePlayer) {
    RuntimeScene::settings.coins = {Row("YCoins", 1, 10, 2)};
    SceneCheckPointBase& level = MakeLevel();
    std::vector<AutoRecycleBehindTarget*> recyclers;
    level.gameObject().GetComponentsInChildren(recyclers, true);
    // One recycler gets a target of its own and the rest stay unset, so at least three leave two
    // or more for the loop to check.
    ASSERT_GE(recyclers.size(), 3u);
    GameObject& elsewhere = GameObject::Create("Elsewhere");
    // Set before the level's first frame, because that is when the unset targets are filled in.
    recyclers[0]->theObject = &elsewhere;
    engine.Frame(DT);
    EXPECT_EQ(AudioManager::playingBGMName(), "LevelMusicCalm");
    EXPECT_EQ(recyclers[0]->theObject.Get(), &elsewhere) << "a target already set is kept";
    for (std::size_t i = 1; i < recyclers.size(); ++i)
        EXPECT_EQ(recyclers[i]->theObject.Get(), &Player().gameObject()) << recyclers[i]->gameObject().Path();
}

// All of the task picked up (the coins lie in the middle lane, where the
// player runs): three stars, their reward row, the score, the effect at the
// player, the "Finished" death, and the reload five seconds after Over.
TEST_F(SceneCheckPointTest, AFinishWithTheTaskMetHasThreeStarsAndReloadsAfterFiveSeconds) {
    // Six coins and one diamond worth 5 make a task of 11. Both rows lie in lane 1, so the whole
    // sum lands in the middle entry of the reward although the diamond belongs to the R group.
    RuntimeScene::settings.coins = {Row("YCoins", 1, 10, 6), Row("RCoins", 1, 30, 1, "Diamond")};
    // An older record is stored before the run, so the result has an earlier progress to report
    // beside the new one.
    CheckPointStatus before("Short");
    before.finished = 0.5f;
    before.Store();
    MakeLevel();
    RunUntilOver();

    const CheckPointResult& result = SelectCheckPointPanel::result;
    const PlayerController& player = Player();
    ASSERT_TRUE(result.HasResult());
    EXPECT_EQ(result.checkPointName, "Short");
    EXPECT_EQ(result.finished, 1);
    EXPECT_EQ(result.originFinished, 0.5f);
    EXPECT_EQ(result.reward, (std::array<int, 3>{0, 11, 0})) << "every pickup counts for the lane it was made in";
    EXPECT_EQ(result.finishedStar, 3);
    EXPECT_EQ(result.extraReward, (std::array<int, 3>{3, 3, 3}));
    // The distance is cut to a whole number and each of the 11 pickups adds 5, so 55 come on top
    // of it.
    EXPECT_EQ(result.score, int(player.distance()) + 5 * 11);
    // A finish ends the run through the player's death as well; the name of the death effect is
    // what tells it from a crash.
    EXPECT_EQ(player.State(), PlayerController::PlayerState::Dead);
    EXPECT_EQ(player.DeathEffect(), "Finished");
    const GameObject& effect = *SceneManager::GetActiveScene()->Find("Effect");
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_EQ(effect.transform().position(), player.transform().position());
    // The message must appear exactly once: a finish handled twice would log it again.
    EXPECT_EQ(std::count_if(Log::Entries().begin(), Log::Entries().end(),
                            [](const LogEntry& e) { return e.message == "CheckPoint!!!"; }),
              1);
    EXPECT_FALSE(FindObjectOfType<SceneCheckPointBase>()->gameObject().Find("Finish/Gate")->GetComponent<BoxCollider>()->enabled())
        << "the finish fires once";

    // The tolerance is one and a half frames, 0.03 s, since the reload can only be noticed at the
    // end of a whole frame.
    EXPECT_NEAR(SecondsUntilReload(), 5, DT * 1.5);
    EXPECT_TRUE(SelectCheckPointPanel::result.HasResult()) << "the result outlives the reload";
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

// Below 35 % of the task the star row has no entry: the finish still
// counts, with no stars and no extra reward.
TEST_F(SceneCheckPointTest, AFinishBelowOneStarCountsAsFinishedWithoutStarsOrExtraReward) {
    // The coins lie in lane 0 and the player stays in the middle one, so it picks up 0 of 10, a
    // ratio below the 0.35 needed for one star.
    RuntimeScene::settings.coins = {Row("RCoins", 0, 10, 10)};
    MakeLevel();
    RunUntilOver();
    const CheckPointResult& result = SelectCheckPointPanel::result;
    EXPECT_EQ(result.finished, 1);
    EXPECT_EQ(result.finishedStar, 0);
    EXPECT_EQ(result.extraReward, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(result.reward, (std::array<int, 3>{0, 0, 0}));
    // With nothing picked up the score is the distance alone.
    EXPECT_EQ(result.score, int(Player().distance()));
    EXPECT_NEAR(SecondsUntilReload(), 5, DT * 1.5);
}

TEST_F(SceneCheckPointTest, ADeathOnTheWayRecordsTheShareRunAndReloadsAfterThreeSeconds) {
    // A wall across the middle lane at half the length stops the run, and the four coins from z =
    // 10 on lie before it, so they are picked up first.
    LevelBlockSettings wall;
    wall.block = "Wall";
    wall.lane = 1;
    wall.z = 30;
    RuntimeScene::settings.blocks = {wall};
    RuntimeScene::settings.coins = {Row("YCoins", 1, 10, 4)};
    MakeLevel();
    RunUntilOver();
    const CheckPointResult& result = SelectCheckPointPanel::result;
    const PlayerController& player = Player();
    ASSERT_TRUE(result.HasResult());
    EXPECT_EQ(player.DeathEffect(), PlayerController::DEFAULT_DEATH_EFFECT);
    // The share is the raw distance over the length. The wall's centre is at 30 of 60 and the
    // player dies on reaching its near side, so the share ends a little under 0.5.
    EXPECT_FLOAT_EQ(result.finished, player.rawDistance() / LENGTH);
    EXPECT_GT(result.finished, 0.4f);
    EXPECT_LT(result.finished, 0.5f);
    EXPECT_EQ(result.finishedStar, 0);
    EXPECT_EQ(result.score, 0);
    // Pickups are kept after a death, while the score, the stars and the extra reward stay at
    // zero.
    EXPECT_EQ(result.reward, (std::array<int, 3>{0, 4, 0}));
    EXPECT_EQ(result.extraReward, (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(SceneManager::GetActiveScene()->Find("Effect")->activeSelf());
    // A death reloads sooner than a finish, after 3 seconds instead of 5.
    EXPECT_NEAR(SecondsUntilReload(), 3, DT * 1.5);
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace prism
