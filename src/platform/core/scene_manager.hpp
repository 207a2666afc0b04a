#pragma once
// Scenes registered by name with a builder, loaded by name: replacing the
// loaded scenes or added to them, at once (carried out at the end of the
// frame) or asynchronously with activation that can be held back.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/event.hpp"

namespace prism {

class Scene;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    // 0 to 0.9 while loading; stays at 0.9 while activation is held back; 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

private:
    friend class Engine;
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    int framesLeft_ = 0;
    int totalFrames_ = 1;
    bool activationArmed_ = false;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Throws std::invalid_argument for a name that was never registered.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    // Raised after a scene has been built and its objects woken.
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
    // Raised when a scene's builder failed (the scene's name and why); the
    // scene is loaded all the same with what was built of it, and the failure
    // is logged as an exception.
    static Event<const std::string&, const std::string&>& sceneBuildFailed();
};

}  // namespace prism
