/*
 * Drives the player through whole frames on the PlayerTest fixture and checks what it did. A test
 * lays ground, feeds input one step at a time, and compares the fixture's records (state changes,
 * lane changes, combos and animator triggers) with the exact sequence it expects. StartRunning
 * lands the player and then clears those records, so later expectations cover only the test's own
 * steps. Tests that skip it are about the first landing, or place their own ground and clear by
 * hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_renderer.hpp"
#include "player/lane_color_blend.hpp"
#include "player/camera_follow.hpp"
#include "player/game_controller_extension.hpp"
#include "player_fixture.hpp"

namespace prism {
namespace {
using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture drops the player from 0.2 above the ground, so one frame is too short to land.
// Gravity is still the weak idle one because the fixture switches to playing gravity only on the
// Idle to Running event.
TEST_F(PlayerTest, StartsIdleAndWaitsUnderIdleGravity) {
    Ground(-10, 1000);
    Frame();
    EXPECT_EQ(player.State(), State::Idle);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -4, 0));
    EXPECT_EQ(player.currentSpeed(), Vec3::zero());
    EXPECT_THAT(Triggers(), IsEmpty()) << "becoming Idle at start sets no trigger";
    EXPECT_THAT(states, IsEmpty());
}

TEST_F(PlayerTest, InputBeforeTheFirstLandingIsDropped) {
    Ground(-10, 1000);
    // The first number is the lane direction and the second the jump, so this asks for both at
    // once while the player is still falling.
    Step({1, 1});
    Step({-1, 0});
    RunUntil([this] { return player.State() == State::Landing; });
    // A jump that had been kept for later would show up in this frame, as Jumping instead of
    // Running.
    Frame();
    EXPECT_EQ(player.currentRoadIndex, 1);
    EXPECT_THAT(roads, IsEmpty());
    EXPECT_EQ(CountTrigger("Jump"), 0);
    EXPECT_EQ(player.State(), State::Running) << "nothing was queued for after the landing";
}

// The landing is reported in two parts. Idle to Running is raised at the contact, while the stored
// state becomes Landing; the next step sets the Land trigger and raises Landing to Running. A
// listener therefore hears of Running twice, and only the old state tells the start of the run
// from an ordinary landing.
TEST_F(PlayerTest, FirstLandingStartsTheRunOnce) {
    Ground(-10, 1000);
    RunUntil([this] { return player.State() == State::Landing; });
    EXPECT_THAT(states, ElementsAre(StateChange{State::Idle, State::Running}))
        << "raised at the contact, before Landing is stored";
    EXPECT_EQ(player.currentSpeed().z, player.playerSpeed.z);
    EXPECT_EQ(player.jetpacks, 2);
    EXPECT_THAT(Triggers(), IsEmpty()) << "the landing's trigger follows in the next step";
    Frame();
    EXPECT_THAT(Triggers(), ElementsAre("Land"));
    EXPECT_THAT(states, ElementsAre(StateChange{State::Idle, State::Running}, StateChange{State::Landing, State::Running}));

    // A jump and a landing later, the run is not started again.
    Step(JUMP);
    RunUntilRunning();
    int idleToRunning = 0;
    // The records were not cleared, so this counts over both landings; each comparison adds 0 or
    // 1.
    for (auto& s : states) idleToRunning += s == StateChange{State::Idle, State::Running};
    EXPECT_EQ(idleToRunning, 1);
}

// The step after the contact first finishes the landing and then applies its input, so both
// triggers and both state changes come out of a single step, in that order.
TEST_F(PlayerTest, JumpInTheLandingStepApplies) {
    Ground(-10, 1000);
    RunUntil([this] { return player.State() == State::Landing; });
    ClearRecords();
    Step(JUMP);
    EXPECT_EQ(player.State(), State::Jumping);
    EXPECT_THAT(Triggers(), ElementsAre("Land", "Jump"));
    EXPECT_THAT(states, ElementsAre(StateChange{State::Landing, State::Running}, StateChange{State::Running, State::Jumping}));
    // Jump speed 6 plus the 4.9 impulse on a body of mass 1, then one step of gravity.
    EXPECT_NEAR(body.velocity.y, 6 + 4.9f - 9.8f * DT, 1e-4f);
    EXPECT_EQ(player.AirCombo(), 1) << "the take-off is the first air action";
}

// Only the impulse is divided by the mass: 4.9 / 2 adds 2.45, while the jump speed of 6 is the
// same for a body of any mass.
TEST_F(PlayerTest, ImpulseScalesWithTheBodysMass) {
    body.mass = 2;
    StartRunning();
    Step(JUMP);
    EXPECT_NEAR(body.velocity.y, 6 + 4.9f / 2 - 9.8f * DT, 1e-4f);
}

// The jump from the ground costs no jetpack and the two air jumps cost one each, taking the count
// from 2 to 0. The fourth jump finds none left, so it sets no trigger and adds nothing to the
// combo.
TEST_F(PlayerTest, ThreeJumpsSucceedAndTheFourthIsRefusedAndNotCounted) {
    StartRunning();
    Step(JUMP);
    Step(JUMP);
    Step(JUMP);
    EXPECT_EQ(player.jetpacks, 0);
    EXPECT_EQ(player.AirCombo(), 3);
    const float before = body.velocity.y;
    Step(JUMP);
    EXPECT_THAT(Triggers(), ElementsAre("Jump", "Fly", "Fly"));
    EXPECT_EQ(player.AirCombo(), 3);
    EXPECT_EQ(player.jetpacks, 0);
    EXPECT_NEAR(body.velocity.y, before - 9.8f * DT, 1e-4f) << "a refused jump leaves the fall alone";
    EXPECT_THAT(states, ElementsAre(StateChange{State::Running, State::Jumping})) << "air jumps raise nothing";

    RunUntilRunning();
    EXPECT_EQ(player.jetpacks, 2) << "the landing refills the jetpacks";
}

// The ground ends at z = 10. Running off it leads to the same Jumping state as a jump does; only
// the Fall trigger and the combo of 0 tell the two apart.
TEST_F(PlayerTest, RunningOffAnEdgeTurnsIntoAFall) {
    Ground(-10, 10);
    RunUntilRunning();
    ClearRecords();
    RunUntil([this] { return player.State() != State::Running; }, 200);
    EXPECT_EQ(player.State(), State::Jumping);
    EXPECT_THAT(Triggers(), ElementsAre("Fall"));
    EXPECT_THAT(states, ElementsAre(StateChange{State::Running, State::Jumping}));
    EXPECT_LT(playerObject.transform().position().y, -0.5f);
    // After dropping 0.5 the body falls at about 3.1 per second (the root of 2 * 9.8 * 0.5), so a
    // margin of 0.2 is roughly 0.06 seconds of further fall.
    EXPECT_GT(playerObject.transform().position().y, -0.5f - 0.2f) << "the fall is noticed within a step";
    EXPECT_EQ(player.AirCombo(), 0) << "falling is not an action";

    // No ground jump was used, yet this one counts as an air jump: it takes a jetpack, 2 to 1, and
    // sets Fly instead of Jump.
    Step(JUMP);
    EXPECT_EQ(player.jetpacks, 1) << "air jumps left from the last landing still work";
    EXPECT_THAT(Triggers(), ElementsAre("Fall", "Fly"));
    EXPECT_EQ(player.AirCombo(), 1);
}

TEST_F(PlayerTest, SteppingDownLessThanTheLimitNeverFalls) {
    // Each piece is 0.3 lower than the last: the ground height follows the
    // player down, so 0.6 below the first piece is still running.
    Ground(-10, 4);
    Ground(4, 8, -0.3f);
    Ground(8, 1000, -0.6f);
    RunUntilRunning();
    // A landing would set these to 2 and 0. Starting from other values makes an unwanted landing
    // visible at the end of the test.
    player.jetpacks = 0;
    player.SetAirCombo(7);
    ClearRecords();
    RunUntil([this] { return playerObject.transform().position().z > 12; });
    EXPECT_NEAR(playerObject.transform().position().y, -0.6f, 0.02f);
    EXPECT_EQ(player.State(), State::Running);
    EXPECT_THAT(Triggers(), IsEmpty());
    EXPECT_EQ(player.jetpacks, 0) << "touching ground while running lands nothing";
    EXPECT_EQ(player.AirCombo(), 7);
}

// One flight: its actions, one per step, the combo events expected while still in the air, and the
// combos expected to be stored once it has landed.
struct ComboCase {
    const char* name;
    std::vector<InputData> actions;
    std::vector<int> events;
    std::vector<int> airCombos;
};
// GoogleTest finds this by its name and argument types, and prints the case's name in place of its
// raw bytes.
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class PlayerComboTest : public PlayerTest, public ::testing::WithParamInterface<ComboCase> {};

// The events are compared before the landing, which shows that they are raised in the air as the
// count grows. The stored list is read after it, when the counter is back at 0.
TEST_P(PlayerComboTest, CombosCountFromTheMinimum) {
    const ComboCase& c = GetParam();
    StartRunning();
    for (const InputData& action : c.actions) Step(action);
    EXPECT_EQ(player.AirCombo(), int(c.actions.size()));
    EXPECT_EQ(combos, c.events);
    RunUntilRunning();
    EXPECT_EQ(player.AirCombo(), 0);
    EXPECT_EQ(player.AirCombos(), c.airCombos);
}

// The minimum is 4. Three actions leave no trace; five raise 4 and then 5, but only the final 5 is
// stored. In the last case the steps count 1, 2, 3, 4; counting lane change and jump apart would
// give 6.
INSTANTIATE_TEST_SUITE_P(
    Combos, PlayerComboTest,
    ::testing::Values(ComboCase{"Three", {JUMP, RIGHT, LEFT}, {}, {}},
                      ComboCase{"Four", {JUMP, RIGHT, LEFT, JUMP}, {4}, {4}},
                      ComboCase{"Five", {JUMP, RIGHT, LEFT, JUMP, JUMP}, {4, 5}, {5}},
                      // Lane change and air jump in one step are one action.
                      ComboCase{"LaneChangeWithAirJump", {JUMP, {1, 1}, {-1, 1}, RIGHT}, {4}, {4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The flights have 5, 3 and 4 actions. The middle one is below the minimum and leaves no entry,
// not even a zero.
TEST_F(PlayerTest, CombosOfARunAccumulateInOrder) {
    StartRunning();
    for (InputData a : {JUMP, RIGHT, LEFT, JUMP, JUMP}) Step(a);
    RunUntilRunning();
    for (InputData a : {JUMP, RIGHT, LEFT}) Step(a);
    RunUntilRunning();
    for (InputData a : {JUMP, LEFT, RIGHT, JUMP}) Step(a);
    RunUntilRunning();
    EXPECT_EQ(player.AirCombos(), (std::vector<int>{5, 4}));
}

// The same input sets a different trigger on the ground and in the air, and only the air version
// counts: the jump and two turns make 3.
TEST_F(PlayerTest, LaneChangesWhileRunningTurnButAreNoAirActions) {
    StartRunning();
    Step(RIGHT);
    Step(LEFT);
    EXPECT_THAT(Triggers(), ElementsAre("RunningRotateRight", "RunningRotateLeft"));
    EXPECT_EQ(player.AirCombo(), 0);
    Step(JUMP);
    Step(RIGHT);
    Step(LEFT);
    EXPECT_THAT(Triggers(), ElementsAre("RunningRotateRight", "RunningRotateLeft", "Jump", "JumpingRotateRight",
                                        "JumpingRotateLeft"));
    EXPECT_EQ(player.AirCombo(), 3);
}

// Two indices are kept. The raw one runs on from 1 to 5 and decides where the player steers; the
// valid one stops at 2, the last lane, and picks the colour. Indexing roadColors with the raw one
// would read past the lanes.
TEST_F(PlayerTest, FourRightMovesFromTheMiddleLeaveTheRoadIndexUnbounded) {
    StartRunning();
    for (int i = 0; i < 4; ++i) {
        Step(RIGHT);
        Frames(4);
    }
    EXPECT_THAT(roads, ElementsAre(RoadChange{1, 2, 2}, RoadChange{2, 3, 2}, RoadChange{3, 4, 2}, RoadChange{4, 5, 2}));
    EXPECT_EQ(player.currentRoadIndex, 5);
    EXPECT_EQ(player.ValidRoadIndex(), 2);
    EXPECT_EQ(player.currentColor(), player.roadColors[2]);
    // The target is four lane widths to the right; the player steers towards it.
    RunUntil([this] { return std::abs(playerObject.transform().position().x - 8) < 0.01f; });
}

// The lane left of the middle lies at x = -2. One step covers DT * switchRoadSmooth of the
// remaining distance, so the move is quick at first and slows as the gap shrinks.
TEST_F(PlayerTest, SteeringClosesAFixedShareOfTheGapPerStep) {
    StartRunning();
    const float x0 = playerObject.transform().position().x;
    Step(LEFT);
    const float share = DT * player.switchRoadSmooth;
    EXPECT_NEAR(playerObject.transform().position().x, x0 + (-2 - x0) * share, 1e-5f);
}

class PlayerDistanceTest : public PlayerTest, public ::testing::WithParamInterface<float> {};

// Both distances grow by a fixed amount per physics step. At a speed of 10, distance() gains 0.1 a
// step whatever the step's length, while rawDistance() gains 10 times that length and so matches
// the z travelled.
TEST_P(PlayerDistanceTest, DistanceGrowsPerPhysicsStepWhateverTheFrameTime) {
    StartRunning();
    const int64_t steps0 = Time::fixedStepCount();
    const float distance0 = player.distance();
    const float raw0 = player.rawDistance();
    const float z0 = playerObject.transform().position().z;
    engine.RunSeconds(2.0, GetParam());
    const int64_t steps = Time::fixedStepCount() - steps0;
    // With no steps every difference below would be zero and the test would pass without showing
    // anything.
    ASSERT_GT(steps, 90);
    EXPECT_NEAR(player.distance() - distance0, float(steps) * player.currentSpeed().z / 100, 1e-3f);
    EXPECT_NEAR(player.rawDistance() - raw0, float(steps) * player.currentSpeed().z * Time::fixedDeltaTime(), 1e-3f);
    EXPECT_NEAR(playerObject.transform().position().z - z0, player.rawDistance() - raw0, 1e-3f);
}

// Two seconds are only 20 frames of 0.1, so reaching more than 90 steps takes several physics
// steps in each of those frames.
INSTANTIATE_TEST_SUITE_P(FrameTimes, PlayerDistanceTest, ::testing::Values(0.01f, 0.02f, 1.0f / 60, 0.05f, 0.1f));

TEST_F(PlayerTest, TakeOffKnocksTheFollowCamerasDown) {
    auto& cameraObject = GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<CameraFollow>();
    auto& gone = GameObject::Create("GoneCamera").AddComponent<CameraFollow>();
    player.RegistFollowCamera(camera);
    player.RegistFollowCamera(gone);
    // The camera is destroyed but stays registered, so the take-off below has to get past a dead
    // entry in the list.
    Destroy(gone.gameObject());
    StartRunning();
    EXPECT_EQ(camera.smoothing, 30);
    Step(JUMP);
    EXPECT_EQ(camera.smoothing, 1);
    // Put back by hand, so that a second write by the air jump would be seen.
    camera.smoothing = 30;
    Step(JUMP);
    EXPECT_EQ(camera.smoothing, 30) << "only a take-off from the ground does";
    player.RemoveFollowCamera(camera);
    // Two were registered and one was removed, so the destroyed camera's entry is still in the
    // list.
    EXPECT_EQ(player.cameras.size(), 1u);
}

TEST_F(PlayerTest, BodyFadesIntoTheLaneColour) {
    StartRunning();
    auto partColor = [this](const char* path) {
        return playerObject.Find(path)->GetComponent<MeshRenderer>()->material().color();
    };
    const Color before = partColor("Main/Body");
    Step(RIGHT);
    const Color blue = player.roadColors[2]->color();
    // The colour closes the same share of its gap per step as the steering does, so body and
    // position reach the new lane together.
    const Color expected = BlendLaneColor(before, blue, DT * player.switchRoadSmooth);
    EXPECT_NEAR(partColor("Main/Body").b, expected.b, 1e-5f);
    EXPECT_NEAR(partColor("Main/Body").r, expected.r, 1e-5f);
    Frames(200);
    for (const char* path : {"Main/Body", "Main/Head/Cap"}) {
        EXPECT_NEAR(partColor(path).r, blue.r, 1e-3f) << path;
        EXPECT_NEAR(partColor(path).b, blue.b, 1e-3f) << path;
    }
    EXPECT_NE(partColor("Main/Head").r, blue.r) << "only the cap and the body are tinted";
    EXPECT_EQ(player.roadColors[2]->color(), blue) << "the lane's shared material is untouched";
}

TEST_F(PlayerTest, EffectSoundsTakeTheSoundVolumeAndFallSilentWhilePaused) {
    AudioManager::SetSoundVolume(0.5f);
    GameObject& audioChild = *playerObject.Find("Audio");
    // An inactive child must get the volume too, or it would play at the wrong level once it is
    // switched on.
    audioChild.Find("Finished")->SetActive(false);
    Frame();
    for (const char* name : {"CollisionBlock", "Finished"})
        EXPECT_EQ(audioChild.Find(name)->GetComponent<AudioSource>()->volume(), 0.5f) << name;
    // Pausing switches off the parent object of the sounds, so their volumes need no restoring on
    // resume.
    game.PauseGame();
    EXPECT_FALSE(audioChild.activeSelf());
    game.ResumeGame();
    EXPECT_TRUE(audioChild.activeSelf());
}

TEST_F(PlayerTest, StartingWithoutTheGameIsAnError) {
    // The Game has to be gone before the first frame, since that is when the player starts and
    // looks for it. The exception does not leave Frame; it ends up in the log.
    DestroyImmediate(game.gameObject());
    Frame();
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "the player needs the Game"));
}

// No registered player is an ordinary answer and gives null. A player of another class, or no
// controller at all, is an error and throws.
TEST_F(PlayerTest, PlayerLookupThroughTheGameController) {
    EXPECT_EQ(GameControllerExtension::GetPlayerController(&controller), &player);
    EXPECT_EQ(GameControllerExtension::GetPlayerController(GameController::Instance()), &player);
    struct OtherPlayer : PlayerBase {};
    auto& other = GameObject::Create("Other").AddComponent<OtherPlayer>();
    controller.RegistPlayer(&other);
    EXPECT_THROW(GameControllerExtension::GetPlayerController(&controller), std::bad_cast);
    controller.RegistPlayer(nullptr);
    EXPECT_EQ(GameControllerExtension::GetPlayerController(&controller), nullptr);
    EXPECT_THROW(GameControllerExtension::GetPlayerController(nullptr), NullReferenceError);
}

}  // namespace
}  // namespace prism
