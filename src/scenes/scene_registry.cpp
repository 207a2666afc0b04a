/*
 * One table ties each scene's name to the function that builds it, and both functions walk it from
 * top to bottom, so the list of names cannot drift from what is registered. RegisterScenes hands
 * over the pairs; SceneNames copies only the names.
 */
#include "scenes/scene_registry.hpp"

#include "platform/core/scene_manager.hpp"
#include "scenes/check_point_scene.hpp"
#include "scenes/endless_sunset_scene.hpp"
#include "scenes/entry_scene.hpp"
#include "scenes/home_scene.hpp"
#include "scenes/main_game_scene.hpp"

namespace prism {
namespace {
struct SceneEntry {
    const char* name;
    void (*build)(Scene&);
};

const SceneEntry SCENES[] = {
    {ENTRY_SCENE_NAME, BuildEntryScene},
    {MAIN_GAME_SCENE_NAME, BuildMainGameScene},
    {HOME_SCENE_NAME, BuildHomeScene},
    {ENDLESS_SUNSET_SCENE_NAME, BuildEndlessSunsetScene},
    {CHECK_POINT_SCENE_NAME, BuildCheckPointScene},
};
}  // namespace

void RegisterScenes() {
    for (const auto& s : SCENES) SceneManager::Register(s.name, s.build);
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& s : SCENES) names.emplace_back(s.name);
    return names;
}

}  // namespace prism
