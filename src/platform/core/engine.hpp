#pragma once
// The engine: scenes, the component registry and the frame loop that runs
// them. One engine is current at a time (the programs make one; each test
// makes its own).
//
// A frame: poll input → pending Starts → fixed steps (each: every FixedUpdate,
// then each system's physics step with its contact callbacks) → Starts of
// components added meanwhile → Update → timed calls, then routines → systems'
// after-update work (tweens) → LateUpdate → render → deferred destruction →
// scene loads → systems' end of frame.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/component_cast.hpp"
#include "platform/core/component_list.hpp"
#include "platform/core/construction.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/routine_runner.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/core/time.hpp"
#include "platform/core/timed_calls.hpp"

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
    // Asked every frame by many components, and the map compares type names:
    // each type's answer is kept until a system is added or another engine asks.
    template <class T>
    T* GetSystem() const {
        struct Kept {
            uint64_t engine = 0;
            std::size_t systems = 0;
            T* system = nullptr;
        };
        thread_local Kept kept;
        if (kept.engine != serial_ || kept.systems != systems_.size()) {
            auto it = systemsByType_.find(std::type_index(typeid(T)));
            kept = {serial_, systems_.size(), it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second)};
        }
        return kept.system;
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* s = GetSystem<T>()) return *s;
        return AddSystem<T>();
    }

    // Frames an asynchronous load takes to reach 0.9.
    int asyncLoadFrames = 6;
    // A scene load is under way (asynchronous, held back or not, or due at
    // the end of the frame).
    bool LoadingScenes() const { return !asyncLoads_.empty() || !pendingLoads_.empty(); }
    // Upper bound of fixed steps in one frame.
    int maxFixedStepsPerFrame = 17;

    // Every live component, in the order they were added.
    const SlabVector<Component*>& components() const { return registry_; }
    std::vector<Scene*> LoadedScenes() const;
    Scene& DontDestroyOnLoadScene() { return *ddolScene_; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : registry_) {
            if (!c || c->IsDestroying()) continue;
            if (auto* t = ComponentCast<T>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
                return t;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* c : registry_) {
            if (!c || c->IsDestroying()) continue;
            if (auto* t = ComponentCast<T>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
                out.push_back(t);
        }
    }
    std::size_t ObjectCount() const;

    // Destruction: at the end of the frame, or at once (objects with their
    // children). The free functions Destroy and DestroyImmediate call these.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // Components' timed calls and routines, and the construction that holds
    // waking back while a scene or template is built.
    TimedCalls& timedCalls() { return timedCalls_; }
    RoutineRunner& routines() { return routines_; }
    Construction& construction() { return construction_; }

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
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    void LogCallbackException(Component* c, const char* hook, const char* what);
    void RunStarts();
    // One of the per-frame hooks (FixedUpdate, Update, LateUpdate) on every
    // started, active and enabled component of its list, each under the guard.
    void RunHook(ComponentList& list, void (Component::*hook)(), const char* name);
    // Puts a component into the lists its state calls for and out of the
    // others; called whenever its awake, enabled, active, started or
    // destroyed state may have changed.
    void RefreshDispatch(Component& c);
    static void Place(ComponentList& list, Component& c, Component::Dispatch which, bool listed);
    void ProcessDestroyQueue();
    void ProcessSceneLoads();
    void Compact();
    Scene& TargetScene();

    void Register(Component* c);
    void Unregister(Component* c);
    void DestroyTree(GameObject& o);
    void UnloadScene(Scene& s);
    void BuildScene(const std::string& name, LoadSceneMode mode);

    static constexpr std::size_t DISPATCH_CAPACITY = 2048;
    // Grows with the pools during play, so it lives in the object slab.
    SlabVector<Component*> registry_;
    uint64_t lastRegistrationOrder_ = 0;
    // Awake, active, enabled components not yet started, and those whose
    // class has each per-frame hook.
    ComponentList pendingStarts_{DISPATCH_CAPACITY};
    ComponentList fixedUpdates_{DISPATCH_CAPACITY};
    ComponentList updates_{DISPATCH_CAPACITY};
    ComponentList lateUpdates_{DISPATCH_CAPACITY};
    bool registryDirty_ = false;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> ddolScene_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    Construction construction_;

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
    Event<const std::string&, const std::string&> sceneBuildFailed_;

    TimedCalls timedCalls_;
    RoutineRunner routines_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::map<std::type_index, EngineSystem*> systemsByType_;
    // Unique to this engine for the process's life, unlike its address.
    const uint64_t serial_;
    Engine* previous_ = nullptr;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace prism
