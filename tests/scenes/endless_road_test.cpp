// The endless road as the player meets it, in both endless scenes, on the
// real engine with the scene's own content: the deadly zone travels with the
// player and ends a fall within seconds; the worst gap and step that the
// road's displacement box can make are crossed with a jump; a step that is not
// jumped ends the run instead of pinning the player against it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "app/game_controller.hpp"
#include "app/player_setting.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "player/block_collision_processor.hpp"
#include "player/coin.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "process_state.hpp"
#include "scenes/endless_road.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/main_game_scene.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_config.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/templates/player_template.hpp"
#include "ui/color_shape_marks.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/color_shape_mesh.hpp"
#include "world/item_generator.hpp"
#include "world/road_generator.hpp"

namespace prism {
namespace {

using PlayerState = PlayerController::PlayerState;
constexpr float DT = 1.0f / 60;

struct SceneCase {
    const char* scene;
    // Read over the main game's content, or null.
    const char* overlay;
};
void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.scene; }
const SceneCase SCENES[] = {{MAIN_GAME_SCENE_NAME, nullptr},
                            {ENDLESS_SUNSET_SCENE_NAME, ENDLESS_SUNSET_SCENE_CONFIG}};

// The world part of a scene's content.
struct SceneWorld {
    EndlessRoadConfig world;
    template <class V>
    void Members(V& v) {
        v("world", world);
    }
    static EndlessRoadConfig Of(const SceneCase& c) {
        auto content = ReadSceneConfig<SceneWorld>(MAIN_GAME_SCENE_CONFIG);
        if (c.overlay) ReadSceneConfigInto(c.overlay, content);
        return content.world;
    }
};

// One run of a scene on an engine of its own, with keys pressed by the test.
class SceneRun {
public:
    // Each run starts as a fresh process would, with its own seed.
    explicit SceneRun(const char* scene) : input(ScriptedInput::Install(engine)) {
        test::ResetProcessState();
        Random::InitState(3);
        RegisterScenes();
        CreatePreloads();
        SceneManager::LoadScene(scene);
    }

    PlayerController& Player() {
        PlayerController* p = GameControllerExtension::GetPlayerController(GameController::Instance());
        if (!p) throw std::logic_error("the scene has no player");
        return *p;
    }
    Vec3 PlayerAt() { return Player().transform().position(); }

    // Frames until `done` holds or `seconds` pass; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = int(seconds / DT); frames > 0; --frames) {
            engine.Frame(DT);
            if (done()) return true;
        }
        return false;
    }
    bool RunUntilReady() {
        return RunUntil([this] { return Player().State() == PlayerState::Running; }, 5);
    }
    void Press(KeyCode key) {
        input.PressKey(key);
        input.ReleaseKey(key);
    }

    // The road pieces standing in the scene, nearest first.
    std::vector<GameObject*> Pieces() {
        std::vector<AutoRecycleBehindTarget*> recyclers;
        engine.FindObjectsOfType(recyclers);
        std::vector<GameObject*> pieces;
        for (auto* r : recyclers)
            if (r->gameObject().Find("Surface")) pieces.push_back(&r->gameObject());
        std::sort(pieces.begin(), pieces.end(), [](GameObject* a, GameObject* b) {
            return a->transform().position().z < b->transform().position().z;
        });
        return pieces;
    }

    // Stops the generators and clears the blocks, so that the road ahead is
    // what the test lays: piece A at `a`, piece B at `b`, nothing after B.
    void LayRoad(Vec3 a, Vec3 b) {
        for (const char* carrier : {"RoadGenerator", "BlockGenerator", "ItemGenerator"})
            SceneManager::GetActiveScene()->Find(carrier)->SetActive(false);
        std::vector<AutoRecycleBehindTarget*> recyclers;
        engine.FindObjectsOfType(recyclers);
        for (auto* r : recyclers)
            if (r->gameObject().CompareTag(BlockCollisionProcessor::BLOCK_TAG)) r->gameObject().SetActive(false);
        const std::vector<GameObject*> pieces = Pieces();
        ASSERT_GE(pieces.size(), 3u);
        pieces[1]->transform().SetPosition(a);
        pieces[2]->transform().SetPosition(b);
        for (std::size_t i = 3; i < pieces.size(); ++i) pieces[i]->SetActive(false);
    }

    Engine engine;
    ScriptedInput& input;
};

class EndlessRoadTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(EndlessRoadTest, TheDeadlyZoneTravelsUnderTheRoadAndEndsAFallWithinSeconds) {
    const EndlessRoadConfig world = SceneWorld::Of(GetParam());
    SceneRun run(GetParam().scene);
    ASSERT_TRUE(run.RunUntilReady());
    run.RunUntil([] { return false; }, 3);
    const Vec3 at = run.PlayerAt();
    ASSERT_GT(at.z, 25);

    const GameObject* zone = SceneManager::GetActiveScene()->Find("DeadlyZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->CompareTag(BlockCollisionProcessor::ROAD_BLOCK_TAG));
    const Bounds box = zone->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(box.center().z - at.z, world.deadlyZone.ahead, 0.5f);
    // Under every piece standing, from the one behind the player to the last one laid.
    const std::vector<GameObject*> pieces = run.Pieces();
    ASSERT_GE(pieces.size(), 4u);
    for (GameObject* piece : pieces) {
        const Bounds slab = piece->Find("Surface")->GetComponent<BoxCollider>()->bounds();
        EXPECT_LT(box.min.z, slab.min.z);
        EXPECT_GT(box.max.z, slab.max.z);
        EXPECT_LT(box.min.x, slab.min.x);
        EXPECT_GT(box.max.x, slab.max.x);
    }
    EXPECT_GT(box.max.z, at.z + RoadGenerator::AHEAD_DISTANCE + RoadGenerator::PIECE_LENGTH);
    // Below the lowest piece the displacement box can make.
    EXPECT_LT(box.max.y, world.road.offsetMin.y - 3);

    // Two lanes left of the middle one is off the road: the player falls into it.
    run.Press(KeyCode::A);
    run.RunUntil([] { return false; }, 0.2);
    run.Press(KeyCode::A);
    const double start = Time::time();
    ASSERT_TRUE(run.RunUntil([&] { return run.Player().State() == PlayerState::Dead; }, 3));
    EXPECT_EQ(run.Player().currentRoadIndex, -1);
    EXPECT_LT(Time::time() - start, 3);
    EXPECT_LT(run.PlayerAt().y, box.max.y + 1);
    EXPECT_EQ(Log::Count(LogLevel::Exception) + Log::Count(LogLevel::Error), 0);
}

// The displacement box at its worst: from the lowest piece, across the
// widest gap, up to the highest one. Some take-off with a single jump makes it.
TEST_P(EndlessRoadTest, TheWorstGapAndStepUpAreCrossedWithAJump) {
    const RoadGeneratorSetup road = SceneWorld::Of(GetParam()).road;
    const float low = std::min(road.offsetMin.y, 0.0f);
    const float high = std::max(road.offsetMax.y, 0.0f);
    const float gap = road.offsetMax.z;
    ASSERT_GT(gap, 0);
    ASSERT_GT(high - low, 0);
    const float aEnd = 150, bStart = aEnd + gap;

    int crossings = 0;
    for (float takeOff = aEnd - 12; takeOff < aEnd; takeOff += 1.5f) {
        SCOPED_TRACE(takeOff);
        SceneRun run(GetParam().scene);
        ASSERT_TRUE(run.RunUntilReady());
        run.LayRoad({0, low, 100}, {0, high, bStart + 50});
        run.Player().transform().SetPosition({0, low + 0.05f, 110});
        ASSERT_TRUE(run.RunUntil([&] { return run.PlayerAt().z >= takeOff; }, 5));
        run.Press(KeyCode::Space);
        const bool landed = run.RunUntil(
            [&] {
                PlayerController& p = run.Player();
                return p.State() == PlayerState::Dead ||
                       (p.State() == PlayerState::Running && p.transform().position().z > bStart + 2);
            },
            6);
        if (landed && run.Player().State() == PlayerState::Running) {
            EXPECT_NEAR(run.PlayerAt().y, high, 0.01f);
            ++crossings;
        }
    }
    EXPECT_GE(crossings, 2);
}

TEST_P(EndlessRoadTest, AStepUpThatIsNotJumpedEndsTheRun) {
    const RoadGeneratorSetup road = SceneWorld::Of(GetParam()).road;
    const float low = std::min(road.offsetMin.y, 0.0f);
    const float high = std::max(road.offsetMax.y, 0.0f);
    SceneRun run(GetParam().scene);
    ASSERT_TRUE(run.RunUntilReady());
    run.LayRoad({0, low, 100}, {0, high, 200});
    run.Player().transform().SetPosition({0, low + 0.05f, 140});
    ASSERT_TRUE(run.RunUntil([&] { return run.Player().State() == PlayerState::Dead; }, 3));
    EXPECT_LT(run.PlayerAt().z, 150);
    EXPECT_NEAR(run.PlayerAt().y, low, 0.05f);
    EXPECT_EQ(run.Player().DeathEffect(), PlayerController::DEFAULT_DEATH_EFFECT);
}

TEST_P(EndlessRoadTest, TheHorizonAndTheDeadlyZoneStopWithTheDeadPlayer) {
    SceneRun run(GetParam().scene);
    ASSERT_TRUE(run.RunUntilReady());
    run.Press(KeyCode::A);
    run.RunUntil([] { return false; }, 0.2);
    run.Press(KeyCode::A);
    ASSERT_TRUE(run.RunUntil([&] { return run.Player().State() == PlayerState::Dead; }, 3));
    const char* const carried[] = {"Horizon", "DeadlyZone"};
    std::vector<float> atDeath;
    for (const char* name : carried) atDeath.push_back(SceneManager::GetActiveScene()->Find(name)->transform().position().z);
    run.RunUntil([] { return false; }, 1);
    for (std::size_t i = 0; i < atDeath.size(); ++i)
        EXPECT_EQ(SceneManager::GetActiveScene()->Find(carried[i])->transform().position().z, atDeath[i]) << carried[i];
}

// Every lane strip and pickup in the scene, pooled ones too, shows its
// shape exactly while the setting is on; a pickup the one of its tint's
// colour, the HUD's bars theirs.
TEST_P(EndlessRoadTest, TheLaneShapesFollowTheSettingOnStripsPickupsAndBars) {
    SceneRun run(GetParam().scene);
    ASSERT_TRUE(run.RunUntilReady());
    std::vector<ColorShapeMesh*> shapes;
    auto placedPickups = [&] {
        shapes.clear();
        run.engine.FindObjectsOfType(shapes, true);
        return std::count_if(shapes.begin(), shapes.end(), [](ColorShapeMesh* s) {
            return s->gameObject().activeSelf() && s->gameObject().GetComponent<Coin>();
        });
    };
    ASSERT_TRUE(run.RunUntil([&] { return placedPickups() >= 4; }, 6));
    const auto& roadColors = run.Player().roadColors;
    auto* hud = run.engine.FindObjectOfType<ColorShapeMarks>();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->marks.size(), 3u);

    auto expectShown = [&](bool on) {
        placedPickups();
        int strips = 0, pickups = 0;
        for (ColorShapeMesh* s : shapes) {
            const auto& shown = s->meshFilter.Get()->mesh;
            const bool pickup = s->gameObject().GetComponent<Coin>() != nullptr;
            if (pickup && !s->gameObject().activeSelf()) continue;  // never placed, or back in its pool
            const auto& shaped = s->shaped[std::size_t(s->colorIndex())];
            ASSERT_NE(shaped, nullptr) << s->Describe();
            EXPECT_EQ(shown, on ? shaped : s->plain) << s->Describe();
            if (pickup) {
                ++pickups;
                const Color tint = s->gameObject().Find("Mesh")->GetComponent<MeshRenderer>()->material().color();
                EXPECT_EQ(tint, roadColors[std::size_t(s->colorIndex())]->color()) << "the shape of its own colour";
            } else {
                ++strips;
            }
        }
        EXPECT_GE(pickups, 4);
        EXPECT_GE(strips, 9) << "three pieces' strips at least";
        for (const auto& mark : hud->marks) EXPECT_EQ(mark.Get()->activeSelf(), on);
    };
    expectShown(true);
    PlayerSetting::SetColorShapes(false);
    expectShown(false);
    run.RunUntil([] { return false; }, 1.5);
    expectShown(false);
    PlayerSetting::SetColorShapes(true);
    expectShown(true);
}

INSTANTIATE_TEST_SUITE_P(EndlessScenes, EndlessRoadTest, ::testing::ValuesIn(SCENES),
                         [](const auto& info) { return std::string(info.param.scene); });

// The item lanes are fixed 2 apart on the item generator's x; the scene's
// player must step as far and start on the middle one.
TEST(EndlessRoadBuildTest, APlayerOffTheItemLanesIsAFaultOfTheScene) {
    const struct {
        const char* what;
        float laneWidth;
        float itemCarrierX;
    } CASES[] = {{"lateral step 1.5", 1.5f, 0}, {"item carrier beside the middle lane", 2, 1}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        Engine engine;
        PlayerTemplateSettings settings;
        settings.laneWidth = c.laneWidth;
        GameObject& player = Instantiate(*PlayerTemplate(settings), {0, 1.5f, 0}, Quat::identity());
        EndlessRoadConfig config = SceneWorld::Of(SCENES[0]);
        config.items.position = {c.itemCarrierX, 0, 50};
        EXPECT_THROW(BuildEndlessRoad(config, *player.GetComponent<PlayerController>()), std::invalid_argument);
    }
}

}  // namespace
}  // namespace prism
