/*
 * Runs the frame loop and decides which components each pass reaches. Registered components sit in
 * a registry, and RefreshDispatch derives their place in the start and per-frame lists from their
 * state flags, so it must follow a change to those flags. Deferred destruction and scene loads
 * wait in queues that Frame drains after rendering. Unregistering only nulls a registry slot, so
 * indices hold during a pass until Compact closes the gaps.
 */
#include "platform/core/engine.hpp"

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace prism {
namespace {
Engine* g_current = nullptr;
constexpr double FIXED_EPSILON = 1e-7;

// Starts at 1 because GetSystem's kept answer begins with engine 0, which must match no engine.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

Engine::Engine() : ddolScene_(std::make_unique<Scene>("DontDestroyOnLoad")), serial_(NextSerial()) {
    // Engines nest: the destructor makes the previous one current again, so they have to be
    // destroyed in reverse order of creation.
    previous_ = g_current;
    g_current = this;
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = scenes_.back().get();
}

Engine::~Engine() {
    // Objects are destroyed with their hooks, so singletons clear themselves.
    for (auto& s : scenes_) UnloadScene(*s);
    UnloadScene(*ddolScene_);
    scenes_.clear();
    // Systems go after the scenes, so OnDestroy hooks can still reach them; g_current changes
    // last, so those hooks still find this engine.
    systems_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::LogCallbackException(Component* c, const char* hook, const char* what) {
    Log::Exception(std::string("exception in ") + hook + " of " + (c ? c->Describe() : std::string("?")) + ": " +
                   what);
}

// While a builder runs, this is the scene being built, even if an additive load leaves another
// scene active.
Scene& Engine::TargetScene() { return buildingScene_ ? *buildingScene_ : *activeScene_; }

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(ddolScene_.get());
    return out;
}

std::size_t Engine::ObjectCount() const {
    std::size_t n = 0;
    auto count = [&n](auto& self, const GameObject& o) -> void {
        ++n;
        for (auto& c : o.children()) self(self, *c);
    };
    for (auto* s : LoadedScenes())
        for (auto& r : s->roots()) count(count, *r);
    return n;
}

// The order number only grows and is not reused, so it keeps the dispatch lists sorted even after
// Compact has changed registryIndex_.
void Engine::Register(Component* c) {
    c->registryIndex_ = int64_t(registry_.size());
    c->registrationOrder_ = ++lastRegistrationOrder_;
    registry_.push_back(c);
}

void Engine::Unregister(Component* c) {
    if (c->registryIndex_ >= 0 && std::size_t(c->registryIndex_) < registry_.size() &&
        registry_[c->registryIndex_] == c) {
        registry_[c->registryIndex_] = nullptr;
        registryDirty_ = true;
    }
    // An index of -1 makes the component not live, so the refresh takes it out of all four lists.
    // A second call finds no slot and changes nothing.
    c->registryIndex_ = -1;
    RefreshDispatch(*c);
}

void Engine::Place(ComponentList& list, Component& c, Component::Dispatch which, bool listed) {
    // The bits in listed_ mirror list membership; this test keeps a component from being inserted
    // twice and spares a search when nothing changed.
    if (bool(c.listed_ & which) == listed) return;
    if (listed) {
        list.Insert(c.registrationOrder_, &c);
        c.listed_ |= which;
    } else {
        list.Remove(c.registrationOrder_);
        c.listed_ &= uint8_t(~which);
    }
}

// A live component enters the per-frame lists even before its Start; RunHook passes over it until
// started_ is set.
void Engine::RefreshDispatch(Component& c) {
    const bool live = c.registryIndex_ >= 0 && c.awoken_ && !c.destroying_ && c.isActiveAndEnabled();
    Place(pendingStarts_, c, Component::PENDING_START, live && !c.started_);
    Place(fixedUpdates_, c, Component::FIXED_UPDATE, live && !(c.unusedHooks_ & Component::FIXED_UPDATE));
    Place(updates_, c, Component::UPDATE, live && !(c.unusedHooks_ & Component::UPDATE));
    Place(lateUpdates_, c, Component::LATE_UPDATE, live && !(c.unusedHooks_ & Component::LATE_UPDATE));
}

void Engine::Compact() {
    if (!registryDirty_) return;
    // Erasing keeps the remaining components in registration order but shifts them, so each index
    // must be rewritten or Unregister would miss its slot.
    std::erase(registry_, nullptr);
    for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = int64_t(i);
    registryDirty_ = false;
}

void Engine::Frame(float dt) {
    auto& t = time;
    t.unscaledDeltaTime = dt;
    float clamped = std::min(dt, Time::MAXIMUM_DELTA_TIME);
    t.deltaTime = clamped * t.timeScale;

    // Index loops over systems: a system's work (a tween's callback, say) may add a system.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PollInput();
    RunStarts();

    t.fixedAccumulator += double(clamped) * t.timeScale;
    int steps = 0;
    // The epsilon grants a step that rounding left just short. If the fixed step were 0.02, an
    // accumulator of 0.05 would give two steps and carry 0.01 into the next frame.
    while (t.timeScale > 0 && t.fixedAccumulator + FIXED_EPSILON >= Time::FIXED_DELTA_TIME &&
           steps < maxFixedStepsPerFrame) {
        t.inFixedStep = true;
        RunHook(fixedUpdates_, &Component::FixedUpdate, "FixedUpdate");
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::FIXED_DELTA_TIME);
        t.inFixedStep = false;
        t.fixedAccumulator -= Time::FIXED_DELTA_TIME;
        ++t.fixedStepCount;
        ++steps;
    }
    // At the cap, at most one step of backlog is kept; otherwise a slow frame would load the
    // following ones with ever more steps.
    if (steps == maxFixedStepsPerFrame) t.fixedAccumulator = std::min(t.fixedAccumulator, double(Time::FIXED_DELTA_TIME));

    RunStarts();
    RunHook(updates_, &Component::Update, "Update");
    timedCalls_.Run(*this);
    routines_.Run(*this);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    RunHook(lateUpdates_, &Component::LateUpdate, "LateUpdate");
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

    ProcessDestroyQueue();
    ProcessSceneLoads();
    Compact();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();

    // The clock moves on only here, so everything run during the frame sees the time at which it
    // began.
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    ++t.frameCount;
}

void Engine::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

void Engine::RunSeconds(double seconds, float dt) {
    // The small margin stops rounding in the summed time from adding a frame. `dt` must be above
    // zero for the loop to end.
    double end = time.unscaledTime + seconds - 1e-9;
    while (time.unscaledTime < end) Frame(dt);
}

void Engine::RunStarts() {
    // A Start may add components, which then start in this pass.
    pendingStarts_.Visit(std::numeric_limits<uint64_t>::max(), [this](Component* c) {
        if (c->started_ || !c->awoken_ || c->IsDestroying() || !c->isActiveAndEnabled()) return;
        // Set before the hook runs, so a Start that throws is not tried again. The refresh then
        // drops the component from the list being visited, which Visit allows for.
        c->started_ = true;
        RefreshDispatch(*c);
        Guard(c, "Start", [c] { c->Start(); });
    });
}

void Engine::RunHook(ComponentList& list, void (Component::*hook)(), const char* name) {
    // Components added by a hook wait for the next pass.
    list.Visit(lastRegistrationOrder_, [this, hook, name](Component* c) {
        if (c->started_ && c->isActiveAndEnabled() && !c->IsDestroying())
            Guard(c, name, [c, hook] { (c->*hook)(); });
    });
}

void Engine::ProcessDestroyQueue() {
    // Destruction can queue more destruction (OnDestroy hooks); drain fully.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        // Swapping lets hooks queue more work without disturbing this loop. The refs are checked
        // again because an earlier hook may already have destroyed the target.
        comps.swap(destroyComponents_);
        for (auto& c : comps)
            if (Component* p = c.Get()) DestroyImmediate(*p);
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& o : objs)
            if (GameObject* p = o.Get()) DestroyImmediate(*p);
    }
}

// Runs the hooks, parents before children, and unregisters, but frees nothing: DestroyImmediate
// still holds the tree. The index loops tolerate hooks that add components. One that never woke
// gets no OnDestroy.
void Engine::DestroyTree(GameObject& o) {
    o.destroying_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        c->destroying_ = true;
        o.ForgetFound();
        if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        Unregister(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) DestroyTree(*o.children_[i]);
}

void Engine::Destroy(GameObject& o) {
    if (o.destroying_) return;
    o.destroying_ = true;
    destroyObjects_.emplace_back(&o);
}

void Engine::Destroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    c.owner_->ForgetFound();
    // Leaves the dispatch lists now, so no further per-frame hook reaches it; OnDisable and
    // OnDestroy wait for the queue.
    RefreshDispatch(c);
    destroyComponents_.emplace_back(&c);
}

void Engine::DestroyImmediate(GameObject& o) {
    // Deactivating comes first, while the components are still registered.
    if (o.activeInHierarchy()) o.Deactivate();
    DestroyTree(o);
    std::unique_ptr<GameObject> owned = o.Detach();
    // `owned` deletes the object and its subtree here.
}

void Engine::DestroyImmediate(Component& c) {
    if (c.onEnableCalled_) {
        // Cleared before the call, so OnDisable cannot run twice if the hook destroys the
        // component again.
        c.onEnableCalled_ = false;
        Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
    c.destroying_ = true;
    GameObject& owner = *c.owner_;
    owner.ForgetFound();
    if (c.awoken_) Guard(&c, "OnDestroy", [&] { c.OnDestroy(); });
    Unregister(&c);
    auto& list = owner.components_;
    // Looked up only after the hooks, which may have changed the list. Once erased, `c` must not
    // be used.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    owner.ForgetFound();
}

void Engine::UnloadScene(Scene& s) {
    while (!s.roots_.empty()) DestroyImmediate(*s.roots_.back());
}

void Engine::SendApplicationPause(bool paused) {
    // The count is fixed first, so components added by a callback are not told; those removed
    // meanwhile leave null slots.
    const std::size_t count = registry_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = registry_[i];
        if (c && c->awoken_ && c->isActiveAndEnabled() && !c->IsDestroying())
            Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void Engine::BuildScene(const std::string& name, LoadSceneMode mode) {
    auto it = builders_.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the current scenes as they
    // were.
    if (it == builders_.end()) {
        Log::Error("scene not registered: " + name);
        return;
    }
    if (mode == LoadSceneMode::Single) {
        // The DontDestroyOnLoad scene is not in scenes_, so its objects survive a Single load.
        for (auto& s : scenes_) UnloadScene(*s);
        scenes_.clear();
        activeScene_ = nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    if (!activeScene_) activeScene_ = &scene;
    std::optional<std::string> failure;
    {
        ConstructionScope building(construction_);
        buildingScene_ = &scene;
        try {
            it->second(scene);
        } catch (const std::exception& e) {
            Log::Exception("exception while building scene " + name + ": " + e.what());
            failure = e.what();
        }
        // Cleared before the scope closes and wakes the objects, so what their hooks create goes
        // to the active scene.
        buildingScene_ = nullptr;
    }
    // Raised only after waking. A failed build keeps its partial scene, and sceneLoaded_ still
    // follows.
    if (failure) sceneBuildFailed_.Raise(name, *failure);
    sceneLoaded_.Raise(scene, mode);
    // The pools a scene fills as it plays grow into what the load set aside.
    ObjectSlab::ReserveAsMuchAgain();
}

void Engine::ProcessSceneLoads() {
    std::vector<PendingLoad> loads;
    // Taken aside, so a load queued while these scenes are built waits for the next frame.
    loads.swap(pendingLoads_);
    for (auto& l : loads) BuildScene(l.name, l.mode);

    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        auto op = asyncLoads_[i];
        if (op->framesLeft_ > 0) {
            // With totalFrames_ at 6, going from 6 to 5 frames left gives 0.9 * 1/6 = 0.15, and
            // reaching 0 gives 0.9.
            --op->framesLeft_;
            // Exactly 0.9 once loaded: callers compare against it.
            op->progress_ = 0.9f * (float(op->totalFrames_ - op->framesLeft_) / float(op->totalFrames_));
            continue;
        }
        if (!op->allowSceneActivation) continue;
        // Activation completes on the frame after it was allowed.
        if (!op->activationArmed_) {
            op->activationArmed_ = true;
            continue;
        }
        BuildScene(op->sceneName_, op->mode_);
        op->progress_ = 1;
        op->done_ = true;
        asyncLoads_.erase(asyncLoads_.begin() + std::ptrdiff_t(i));
        // Steps back because erasing moved the next load into this place; at 0 the index wraps and
        // ++i returns it to 0. The copied pointer `op` keeps the operation alive for its completed
        // handlers.
        --i;
        op->completed.Raise(*op);
    }
}

}  // namespace prism
