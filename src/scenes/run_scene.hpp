#pragma once
// What every scene a run is played in has: the player where the run
// starts, the input controller with its gesture recognisers, the main game
// controller with its follow camera and the turning sky, and the light.
// The endless and the checkpoint scenes add their world and their UI.
//
//   {"playerStart": [0, 1.5, 0], "laneWidth": 2,
//    "camera": {"position": [0, 5, -8], "pitch": 18}, "gravity": [0, -9.8, 0],
//    "sky": {"rotationPerSecond": 1, "top": [...], "horizon": [...], "bottom": [...]},
//    "fog": {"start": 60, "end": 650},
//    "input": {"timeBetweenActions": 0.1, "tapOfClickArea": 0.5},
//    "swipe": {"minDistance": 50, "maxDuration": 0.5}, "tap": {"maxMovement": 20, "maxDuration": 0.3}}
#include <functional>

#include "platform/core/math.hpp"

#include "platform/input/swipe_recognizer.hpp"
#include "platform/input/tap_recognizer.hpp"

namespace prism {

class MainGameController;
class PlayerController;

struct RunCameraConfig {
    Vec3 position{0, 5, -8};
    float pitch = 18;
    template <class V>
    void Members(V& v) {
        v("position", position);
        v("pitch", pitch);
    }
};

struct RunSkyConfig {
    float rotationPerSecond = 1;
    Color top{0.22f, 0.42f, 0.78f};
    Color horizon{0.78f, 0.86f, 0.95f};
    Color bottom{0.35f, 0.38f, 0.45f};
    template <class V>
    void Members(V& v) {
        v("rotationPerSecond", rotationPerSecond);
        v("top", top);
        v("horizon", horizon);
        v("bottom", bottom);
    }
};

// Linear fog towards the sky's horizon colour: the near road stays crisp,
// the far road and its walls fade into the haze instead of into the dark
// scenery. No fog where end is not beyond start.
struct RunFogConfig {
    float start = 60;
    float end = 650;
    template <class V>
    void Members(V& v) {
        v("start", start);
        v("end", end);
    }
};

struct RunInputConfig {
    float timeBetweenActions = 0.1f;
    float tapOfClickArea = 0.5f;
    template <class V>
    void Members(V& v) {
        v("timeBetweenActions", timeBetweenActions);
        v("tapOfClickArea", tapOfClickArea);
    }
};

struct RunSwipeConfig {
    SwipeRecognizer::Settings settings;
    template <class V>
    void Members(V& v) {
        v("minDistance", settings.minDistance);
        v("maxDuration", settings.maxDuration);
    }
};

struct RunTapConfig {
    TapRecognizer::Settings settings;
    template <class V>
    void Members(V& v) {
        v("maxMovement", settings.maxMovement);
        v("maxDuration", settings.maxDuration);
    }
};

struct RunSceneConfig {
    Vec3 playerStart{0, 1.5f, 0};
    float laneWidth = 2;
    RunCameraConfig camera;
    Vec3 gravity{0, -9.8f, 0};
    RunSkyConfig sky;
    RunFogConfig fog;
    RunInputConfig input;
    RunSwipeConfig swipe;
    RunTapConfig tap;
    template <class V>
    void Members(V& v) {
        v("playerStart", playerStart);
        v("laneWidth", laneWidth);
        v("camera", camera);
        v("gravity", gravity);
        v("sky", sky);
        v("fog", fog);
        v("input", input);
        v("swipe", swipe);
        v("tap", tap);
    }
};

struct RunScene {
    PlayerController& player;
    MainGameController& controller;
};

// Builds the parts into the scene being built; `buildWorld` adds the scene's
// world right after the player, so the world's parts start before the
// controller sets the run going.
RunScene BuildRunScene(const RunSceneConfig& config, const std::function<void(PlayerController&)>& buildWorld);

}  // namespace prism
