/*
 * Loads the configured scene; an invalid_argument from the load is logged, while other exceptions
 * pass on to the caller.
 */
#include "modes/click_on_load_scene.hpp"

#include <stdexcept>

#include "platform/core/log.hpp"

namespace prism {

void ClickOnLoadScene::LoadScene() {
    try {
        SceneManager::LoadScene(scene, mode);
    } catch (const std::invalid_argument& e) {
        Log::Error(Describe() + ": cannot load \"" + scene + "\": " + e.what());
    }
}

}  // namespace prism
