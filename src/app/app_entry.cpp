/*
 * Awake finds the bar, Start begins the held scene load and makes the preloads, and Update takes
 * loaded through two phases, the real progress and then a timed fill, before it releases the
 * scene.
 */
#include "app/app_entry.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/net/net.hpp"

namespace prism {

void AppEntry::StartNetworkTest() {
    Net::Ping(networkTestPingAddress);
    for (const auto& url : networkTestUrls) Net::Get(url);
}

void AppEntry::Awake() {
    progressSlider = gameObject().GetComponentInChildren<Slider>();
    progressSlider->SetValue(0);
}

void AppEntry::Start() {
    prog = SceneManager::LoadSceneAsync(GameSceneName);
    prog->allowSceneActivation = false;
    for (std::size_t i = 0; i < preloads.size(); ++i) {
        if (preloads[i])
            Instantiate(*preloads[i]);
        else
            Log::Error(Describe() + ": preload " + std::to_string(i) + " is not set");
    }
}

void AppEntry::Update() {
    if (!prog) return;
    if (prog->progress() < HELD_PROGRESS) {
        loaded = prog->progress();
    } else if (loaded < 1) {
        // The fill starts from the last progress seen below 0.9. If the load jumps from 0.5 to 0.9
        // between two frames, it starts at 0.5 and takes about 1.7 seconds.
        loaded += Time::deltaTime() * FILL_RATE;
    } else {
        prog->allowSceneActivation = true;
        SetEnabled(false);
    }
    // Closes 60% of the gap each frame: with loaded at 0.9, a bar at 0 goes to 0.54 and then to
    // 0.756.
    if (Slider* slider = progressSlider.Get()) slider->SetValue(Lerp(slider->value(), loaded, BAR_SMOOTHING));
}

}  // namespace prism
