/*
 * Static front to the current engine, which holds the builders, the load queues and the active
 * scene. The two load functions build nothing themselves: they check the name and queue a request
 * on the engine. A builder must therefore be registered before its scene is asked for.
 */
#include "platform/core/scene_manager.hpp"

#include <stdexcept>

#include "platform/core/engine.hpp"

namespace prism {

void SceneManager::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder.
    Engine::Current().builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return Engine::Current().builders_.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) throw std::invalid_argument("scene not registered: " + name);
    Engine::Current().pendingLoads_.push_back({name, mode});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) throw std::invalid_argument("scene not registered: " + name);
    auto& engine = Engine::Current();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->mode_ = mode;
    // At least one frame, even if the engine's setting is zero or negative.
    op->totalFrames_ = std::max(1, engine.asyncLoadFrames);
    op->framesLeft_ = op->totalFrames_;
    engine.asyncLoads_.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene_; }

Scene* SceneManager::GetSceneByName(const std::string& name) {
    // The first loaded scene with the name wins; null when there is none.
    for (Scene* s : Engine::Current().LoadedScenes())
        if (s->name() == name) return s;
    return nullptr;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::Current().sceneLoaded_; }

Event<const std::string&, const std::string&>& SceneManager::sceneBuildFailed() {
    return Engine::Current().sceneBuildFailed_;
}

}  // namespace prism
