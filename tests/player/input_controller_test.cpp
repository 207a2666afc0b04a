#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/game_constants.hpp"
#include "app/player_setting.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/input/swipe_direction.hpp"
#include "platform/input/swipe_recognizer.hpp"
#include "platform/input/tap_recognizer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "player/input_controller.hpp"
#include "player_fixture.hpp"

namespace prism {
namespace {
using namespace test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr RoadChange MOVED_LEFT{1, 0, 0};
constexpr RoadChange MOVED_RIGHT{1, 2, 2};

// The running player of PlayerTest, with an input controller on a scripted
// keyboard and a touch screen of the default 1280x720, in the control type
// the test stores.
class InputControllerTest : public PlayerTest {
protected:
    // Stores the control type, adds the input controller with both
    // recognisers (switched off, as the scene has them) and lands the player.
    void Start(int controlType) {
        PlayerSetting::SetPlayerControllerType(controlType);
        GameObject& object = GameObject::Create("InputController");
        swipe = &object.AddComponent<SwipeRecognizer>();
        swipe->SetEnabled(false);
        tap = &object.AddComponent<TapRecognizer>();
        tap->SetEnabled(false);
        input = &object.AddComponent<InputController>();
        StartRunning();
        Frames(10);  // past the keyboard's guard time
        ClearRecords();
    }

    // Keys go down together in one frame and come up in the next, in which
    // the physics step hands the request to the player.
    void PressKeys(const std::vector<KeyCode>& keys) {
        for (KeyCode k : keys) device.PressKey(k);
        Frame();
        for (KeyCode k : keys) device.ReleaseKey(k);
    }
    // The player may take its step before the input controller hands the
    // request over, so the request shows in the step after at the latest.
    void Deliver() { Frames(2); }
    // A finger down and lifted a frame later; the gesture is raised in the
    // frame it is lifted.
    void Stroke(int finger, Vec2 from, Vec2 to) {
        device.TouchDown(finger, from);
        Frame();
        device.TouchMove(finger, to);
        device.TouchUp(finger, to);
    }
    void Tap(Vec2 at) { Stroke(1, at, at); }
    void Swipe(SwipeDirection direction, int finger = 1) {
        const Vec2 centre{640, 360};
        Stroke(finger, centre, centre + SwipeDirectionVector(direction) * 200);
    }

    int Jumps() const { return CountTrigger("Jump"); }

    ScriptedInput& device = ScriptedInput::Install(engine);
    SwipeRecognizer* swipe = nullptr;
    TapRecognizer* tap = nullptr;
    InputController* input = nullptr;
};

struct KeyCase {
    std::vector<KeyCode> keys;
    std::vector<RoadChange> roads;
    int jumps;
};

TEST_F(InputControllerTest, KeysOfOneFrameCollapseIntoOneRequest) {
    // Checked in the order Space, A, D, each overwriting both requests.
    const KeyCase cases[] = {
        {{KeyCode::A, KeyCode::D}, {MOVED_RIGHT}, 0},
        {{KeyCode::Space, KeyCode::A}, {MOVED_LEFT}, 0},
        {{KeyCode::Space, KeyCode::A, KeyCode::D}, {MOVED_RIGHT}, 0},
        {{KeyCode::Space}, {}, 1},
        {{KeyCode::A}, {MOVED_LEFT}, 0},
        {{KeyCode::Escape}, {}, 0},
    };
    Start(GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD);
    for (const auto& c : cases) {
        PressKeys(c.keys);
        Deliver();
        EXPECT_EQ(roads, c.roads) << "case with " << c.keys.size() << " keys, first " << int(c.keys[0]);
        EXPECT_EQ(Jumps(), c.jumps);
        // Back to the middle lane, on the ground, past the guard.
        RunUntil([this] { return player.State() == State::Running; });
        player.currentRoadIndex = 1;
        Frames(10);
        ClearRecords();
    }
}

TEST_F(InputControllerTest, KeysWithinTheGuardTimeAreIgnoredNotQueued) {
    Start(GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD);
    PressKeys({KeyCode::D});  // accepted; the guard starts
    Frame();                  // 0.02 s later
    PressKeys({KeyCode::A});  // 0.04 s later: ignored
    Frames(10);
    EXPECT_THAT(roads, ElementsAre(MOVED_RIGHT)) << "the ignored key is not delivered later";

    PressKeys({KeyCode::A});  // long after the guard
    Deliver();
    EXPECT_THAT(roads, ElementsAre(MOVED_RIGHT, RoadChange{2, 1, 1}));
}

TEST_F(InputControllerTest, TheGuardTimerStandsStillWhilePaused) {
    Start(GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD);
    PressKeys({KeyCode::D});
    Deliver();  // handed over 0.04 s into the guard
    game.PauseGame();
    Frames(50);               // a second of frames, no game time
    PressKeys({KeyCode::A});  // still within the guard
    Frames(3);
    game.ResumeGame();
    Frames(10);
    EXPECT_THAT(roads, ElementsAre(MOVED_RIGHT));
}

TEST_F(InputControllerTest, ARequestMadeWhilePausedArrivesAtTheFirstStepAfterResuming) {
    Start(GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD);
    game.PauseGame();
    PressKeys({KeyCode::D});
    Frames(5);
    EXPECT_THAT(roads, IsEmpty());
    game.ResumeGame();
    Deliver();
    EXPECT_THAT(roads, ElementsAre(MOVED_RIGHT));
}

struct TapCase {
    Vec2 position;
    std::vector<RoadChange> roads;
    int jumps;
};

TEST_F(InputControllerTest, TapAreasSplitAtHalfHeightAndTheMiddle) {
    // 1280x720: jump strictly above y = 360; below it, right strictly beyond x = 640.
    const TapCase cases[] = {
        {{100, 360}, {MOVED_LEFT}, 0},
        {{1000, 360}, {MOVED_RIGHT}, 0},
        {{640, 100}, {MOVED_LEFT}, 0},
        {{641, 100}, {MOVED_RIGHT}, 0},
        {{640, 361}, {}, 1},
    };
    Start(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_TAP_AREA);
    EXPECT_TRUE(tap->enabled());
    EXPECT_FALSE(swipe->enabled());
    for (const auto& c : cases) {
        Tap(c.position);
        Frame();  // the tap is raised in the frame the finger is lifted
        Deliver();
        EXPECT_EQ(roads, c.roads) << "tap at " << c.position.x << "," << c.position.y;
        EXPECT_EQ(Jumps(), c.jumps) << "tap at " << c.position.x << "," << c.position.y;
        RunUntil([this] { return player.State() == State::Running; });
        player.currentRoadIndex = 1;
        ClearRecords();
    }
}

TEST_F(InputControllerTest, ATapOnAButtonIsTheButtonsAndNotAMove) {
    Start(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_TAP_AREA);
    GameObject& canvas = GameObject::Create("UI");
    canvas.AddComponent<CanvasScaler>().referenceResolution = {1280, 720};
    canvas.AddComponent<Canvas>();
    auto& rect = *CreateUIObject("Pause", &canvas).GetComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({140, 140});
    rect.gameObject().AddComponent<Image>();
    Button& pause = rect.gameObject().AddComponent<Button>();
    Frame();  // lays the canvas out

    Tap({1220, 660});  // on the button, in the jump area
    Frame();
    Deliver();
    EXPECT_EQ(Jumps(), 0);
    EXPECT_TRUE(roads.empty());

    pause.interactable = false;  // a greyed button is no button to tap
    Tap({1220, 660});
    Frame();
    Deliver();
    EXPECT_EQ(Jumps(), 1);
}

TEST_F(InputControllerTest, SwipesSetTheirOwnRequestSoAJumpAndAMoveArriveTogether) {
    Start(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE);
    EXPECT_TRUE(swipe->enabled());
    EXPECT_FALSE(tap->enabled());
    // Two fingers lifted in the same frame: up, then left.
    device.TouchDown(1, {640, 360});
    device.TouchDown(2, {640, 360});
    Frame();
    device.TouchUp(1, {640, 560});
    device.TouchUp(2, {440, 360});
    Frame();
    Deliver();
    EXPECT_THAT(roads, ElementsAre(MOVED_LEFT));
    EXPECT_EQ(Jumps(), 1);
    EXPECT_EQ(player.AirCombo(), 1) << "the take-off with a lane change counts once";
}

TEST_F(InputControllerTest, SwipeDirectionsMapToMovesAndJumpsAndDiagonalsToNothing) {
    struct SwipeCase {
        SwipeDirection direction;
        std::vector<RoadChange> roads;
        int jumps;
    };
    const SwipeCase cases[] = {
        {SwipeDirection::Left, {MOVED_LEFT}, 0},    {SwipeDirection::Right, {MOVED_RIGHT}, 0},
        {SwipeDirection::Up, {}, 1},                {SwipeDirection::Down, {}, 1},
        {SwipeDirection::UpLeft, {}, 0},            {SwipeDirection::UpRight, {}, 0},
        {SwipeDirection::DownLeft, {}, 0},          {SwipeDirection::DownRight, {}, 0},
    };
    Start(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE);
    for (const auto& c : cases) {
        Swipe(c.direction);
        Frame();
        Deliver();
        EXPECT_EQ(roads, c.roads) << SwipeDirectionName(c.direction);
        EXPECT_EQ(Jumps(), c.jumps) << SwipeDirectionName(c.direction);
        RunUntil([this] { return player.State() == State::Running; });
        player.currentRoadIndex = 1;
        ClearRecords();
    }
}

class EveryControlType : public InputControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryControlType, KeysWork) {
    Start(GetParam());
    PressKeys({KeyCode::D});
    Deliver();
    Frames(5);  // past the guard
    PressKeys({KeyCode::Space});
    Deliver();
    EXPECT_THAT(roads, ElementsAre(MOVED_RIGHT));
    EXPECT_EQ(Jumps(), 1);
}

// Keyboard only: the stored keyboard type, and any value outside 0..2.
class KeyboardOnlyControl : public EveryControlType {};

TEST_P(KeyboardOnlyControl, TouchesDoNothing) {
    Start(GetParam());
    EXPECT_FALSE(swipe->enabled());
    EXPECT_FALSE(tap->enabled());
    Swipe(SwipeDirection::Left);
    Frame();
    Tap({100, 100});
    Frame();
    Tap({100, 600});
    Frames(5);
    EXPECT_THAT(roads, IsEmpty());
    EXPECT_EQ(Jumps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Types, EveryControlType,
                         ::testing::Values(GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD,
                                           GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE,
                                           GameConstants::GAME_CONTROLLER_TYPE_SCREEN_TAP_AREA, 3, -1));
INSTANTIATE_TEST_SUITE_P(Types, KeyboardOnlyControl,
                         ::testing::Values(GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD, 3, -1));

TEST_F(InputControllerTest, NoRequestReachesThePlayerAfterOver) {
    Start(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE);
    PressKeys({KeyCode::D});  // pending, not yet handed over
    controller.GameOver();
    EXPECT_FALSE(input->gameObject().activeSelf());
    Deliver();
    PressKeys({KeyCode::A});
    Swipe(SwipeDirection::Up);
    Frames(10);
    EXPECT_THAT(roads, IsEmpty());
    EXPECT_EQ(Jumps(), 0);
    EXPECT_EQ(player.State(), State::Running) << "the player itself was still taking input";
}

TEST_F(InputControllerTest, PlayerReadyDropsWhatWasAskedBeforeIt) {
    Start(GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD);
    PressKeys({KeyCode::D});
    controller.SetPlayerReady();
    Frames(5);
    EXPECT_THAT(roads, IsEmpty());
}

TEST_F(InputControllerTest, OneRequestPerStepEvenWhenAFrameRunsSeveralSteps) {
    Start(GameConstants::GAME_CONTROLLER_TYPE_KEWBOARD);
    device.PressKey(KeyCode::D);
    Frame();
    device.ReleaseKey(KeyCode::D);
    engine.Frame(4 * DT);  // four steps: one carries the move, the others nothing
    EXPECT_THAT(roads, ElementsAre(MOVED_RIGHT));
}

TEST_F(InputControllerTest, GestureControlWithoutItsRecognizerIsAnError) {
    PlayerSetting::SetPlayerControllerType(GameConstants::GAME_CONTROLLER_TYPE_SCREEN_SWIPE);
    GameObject::Create("InputController").AddComponent<InputController>();
    Frame();
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "SwipeRecognizer"));
}

}  // namespace
}  // namespace prism
