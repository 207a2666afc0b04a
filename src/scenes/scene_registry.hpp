#pragma once
// Every scene of the game, registered with the SceneManager by name. A new
// scene is a builder file (`<name>_scene.hpp/.cpp`) and one line in the table
// in scene_registry.cpp.
#include <string>
#include <vector>

namespace prism {

// Registers every scene builder with the current engine.
void RegisterScenes();
// The names of every scene, in registration order.
std::vector<std::string> SceneNames();

}  // namespace prism
