#pragma once
// The engine: scenes, the component registry and the frame loop that runs
// them. One engine is current at a time (the programs make one; each test
// makes its own).
//
// A frame: poll input → pending Starts → fixed steps (each: every FixedUpdate,
// then each system's physics step with its contact callbacks) → Update →
// timed calls and routines → systems' after-update work (tweens) → LateUpdate
// → render → deferred destruction → scene loads.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"

namespace prism {

// A facility that takes part in the frame loop (input, physics, tweens, render).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    virtual void FixedStep(float dt) {}
    virtual void AfterUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of `dt` unscaled seconds.
    void Frame(float dt);
    void RunFrames(int count, float dt);
    // Frames of `dt` until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds, float dt);
    void SendApplicationPause(bool paused);

    // Systems are owned by the engine and run in the order they were added.
    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        systemsByType_[std::type_index(typeid(T))] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* s = GetSystem<T>()) return *s;
        return AddSystem<T>();
    }

    // Frames an asynchronous load takes to reach 0.9.
    int asyncLoadFrames = 6;
    // Upper bound of fixed steps in one frame.
    int maxFixedStepsPerFrame = 17;

    // Every live component, in the order they were added.
    const std::vector<Component*>& components() const { return registry_; }
    std::vector<Scene*> LoadedScenes() const;
    Scene& DontDestroyOnLoadScene() { return *ddolScene_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : registry_) {
            if (!c || c->IsDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
                return t;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* c : registry_) {
            if (!c || c->IsDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
                out.push_back(t);
        }
    }
    std::size_t ObjectCount() const;

    // Runs a callback with the engine's exception guard: an escaping
    // exception is logged as an exception naming the component and hook.
    template <class F>
    void Guard(Component* c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogCallbackException(c, hook, e.what());
        } catch (...) {
            LogCallbackException(c, hook, "unknown exception");
        }
    }

    struct TimeState {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        double time = 0;
        double unscaledTime = 0;
        double fixedAccumulator = 0;
        int64_t frameCount = 0;
        int64_t fixedStepCount = 0;
        bool inFixedStep = false;
    };
    TimeState time;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend GameObject& Instantiate(const ObjectTemplate&, GameObject*);
    friend GameObject& Instantiate(const ObjectTemplate&, Vec3, Quat, GameObject*);
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);
    friend void DestroyImmediate(GameObject&);
    friend void DestroyImmediate(Component&);
    friend void DontDestroyOnLoad(GameObject&);

    void LogCallbackException(Component* c, const char* hook, const char* what);
    void RunStarts();
    void RunTimedCalls();
    void RunRoutines();
    void ProcessDestroyQueue();
    void ProcessSceneLoads();
    void Compact();

    // Construction: while building a scene or instantiating a template,
    // waking is held back until the whole tree exists.
    void BeginConstruction();
    void EndConstruction();
    bool Constructing() const { return constructionDepth_ > 0; }
    Scene& TargetScene();

    void Register(Component* c);
    void Unregister(Component* c);
    void DestroyObjectNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void DestroyTree(GameObject& o);
    void UnloadScene(Scene& s);
    void BuildScene(const std::string& name, LoadSceneMode mode);

    std::vector<Component*> registry_;
    bool registryDirty_ = false;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> ddolScene_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> pendingWake_;

    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::map<std::string, SceneManager::Builder> builders_;
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
    };
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
    Event<Scene&, LoadSceneMode> sceneLoaded_;

    struct TimedCall {
        Ref<Component> owner;
        std::string method;
        double remaining;
        float rate;
        bool repeating;
        bool cancelled;
        std::function<void()> action;
    };
    std::vector<TimedCall> timedCalls_;
    struct RoutineEntry {
        Ref<Component> owner;
        int id;
        int64_t lastFrame;
        bool stopped;
        Routine routine;
    };
    std::vector<RoutineEntry> routines_;
    int nextRoutineId_ = 1;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::map<std::type_index, EngineSystem*> systemsByType_;
    Engine* previous_ = nullptr;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace prism
