#include "platform/core/engine.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace prism {
namespace {
Engine* g_current = nullptr;
constexpr double FIXED_EPSILON = 1e-7;
}  // namespace

Engine::Engine() : ddolScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {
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

void Engine::Register(Component* c) {
    c->registryIndex_ = int64_t(registry_.size());
    registry_.push_back(c);
}

void Engine::Unregister(Component* c) {
    if (c->registryIndex_ >= 0 && std::size_t(c->registryIndex_) < registry_.size() &&
        registry_[c->registryIndex_] == c) {
        registry_[c->registryIndex_] = nullptr;
        registryDirty_ = true;
    }
    c->registryIndex_ = -1;
}

void Engine::Compact() {
    if (!registryDirty_) return;
    std::erase(registry_, nullptr);
    for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registryIndex_ = int64_t(i);
    registryDirty_ = false;
}

void Engine::BeginConstruction() { ++constructionDepth_; }

void Engine::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    // Wake the top-most objects made during construction; their subtrees follow.
    std::vector<Ref<GameObject>> pending;
    pending.swap(pendingWake_);
    for (auto& ref : pending) {
        GameObject* o = ref.Get();
        if (!o || o->IsDestroying()) continue;
        bool hasPendingAncestor = false;
        for (GameObject* p = o->parent(); p && !hasPendingAncestor; p = p->parent())
            for (auto& other : pending)
                if (other.Get() == p) { hasPendingAncestor = true; break; }
        if (!hasPendingAncestor && o->activeInHierarchy()) o->Activate();
    }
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
    while (t.timeScale > 0 && t.fixedAccumulator + FIXED_EPSILON >= Time::FIXED_DELTA_TIME &&
           steps < maxFixedStepsPerFrame) {
        t.inFixedStep = true;
        const std::size_t count = registry_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = registry_[i];
            if (c && c->started_ && c->isActiveAndEnabled() && !c->IsDestroying())
                Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(Time::FIXED_DELTA_TIME);
        t.inFixedStep = false;
        t.fixedAccumulator -= Time::FIXED_DELTA_TIME;
        ++t.fixedStepCount;
        ++steps;
    }
    if (steps == maxFixedStepsPerFrame) t.fixedAccumulator = std::min(t.fixedAccumulator, double(Time::FIXED_DELTA_TIME));

    RunStarts();
    {
        const std::size_t count = registry_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = registry_[i];
            if (c && c->started_ && c->isActiveAndEnabled() && !c->IsDestroying())
                Guard(c, "Update", [c] { c->Update(); });
        }
    }
    RunTimedCalls();
    RunRoutines();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();
    {
        const std::size_t count = registry_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = registry_[i];
            if (c && c->started_ && c->isActiveAndEnabled() && !c->IsDestroying())
                Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
        }
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

    ProcessDestroyQueue();
    ProcessSceneLoads();
    Compact();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();

    t.time += t.deltaTime;
    t.unscaledTime += dt;
    ++t.frameCount;
}

void Engine::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

void Engine::RunSeconds(double seconds, float dt) {
    double end = time.unscaledTime + seconds - 1e-9;
    while (time.unscaledTime < end) Frame(dt);
}

void Engine::RunStarts() {
    // Index loop: a Start may add components, which then start in this pass.
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (!c || c->started_ || !c->awoken_ || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
}

void Engine::RunTimedCalls() {
    const float dt = time.deltaTime;
    const std::size_t count = timedCalls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timedCalls_[i].cancelled) continue;
        Component* owner = timedCalls_[i].owner.Get();
        if (!owner || owner->IsDestroying()) {
            timedCalls_[i].cancelled = true;
            continue;
        }
        timedCalls_[i].remaining -= dt;
        if (timedCalls_[i].remaining > 1e-7) continue;
        if (timedCalls_[i].repeating)
            timedCalls_[i].remaining += std::max(timedCalls_[i].rate, 1e-4f);
        else
            timedCalls_[i].cancelled = true;
        // The action may schedule more calls (and so move the vector): call a copy.
        std::function<void()> action = timedCalls_[i].action;
        Guard(owner, ("Invoke " + timedCalls_[i].method).c_str(), [&] { if (action) action(); });
    }
    std::erase_if(timedCalls_, [](const TimedCall& t) { return t.cancelled; });
}

void Engine::RunRoutines() {
    const float dt = time.deltaTime;
    const float udt = time.unscaledDeltaTime;
    const int64_t frame = time.frameCount;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& r = routines_[i];
        if (r.stopped) continue;
        Component* owner = r.owner.Get();
        if (!owner || owner->IsDestroying() || !owner->gameObject().activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        if (r.lastFrame == frame) continue;  // started or resumed this frame
        auto& p = r.routine.Promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::None:
            case Routine::WaitKind::Frame: ready = true; break;
            case Routine::WaitKind::Seconds: ready = (p.remaining -= dt) <= 1e-7f; break;
            case Routine::WaitKind::RealSeconds: ready = (p.remaining -= udt) <= 1e-7f; break;
            case Routine::WaitKind::Until: ready = !p.until || p.until(); break;
        }
        if (!ready) continue;
        r.lastFrame = frame;
        // Resuming may start new routines and move the vector; keep the routine aside.
        Routine running = std::move(r.routine);
        bool failed = false;
        Guard(owner, "routine", [&] {
            try {
                running.Resume();
            } catch (...) {
                failed = true;
                throw;
            }
        });
        auto& again = routines_[i];
        if (failed || running.Done())
            again.stopped = true;
        else
            again.routine = std::move(running);
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.stopped; });
}

void Engine::ProcessDestroyQueue() {
    // Destruction can queue more destruction (OnDestroy hooks); drain fully.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& c : comps)
            if (Component* p = c.Get()) DestroyComponentNow(*p);
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& o : objs)
            if (GameObject* p = o.Get()) DestroyObjectNow(*p);
    }
}

void Engine::DestroyTree(GameObject& o) {
    o.destroying_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        c->destroying_ = true;
        if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        Unregister(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) DestroyTree(*o.children_[i]);
}

void Engine::DestroyObjectNow(GameObject& o) {
    if (o.activeInHierarchy()) o.Deactivate();
    DestroyTree(o);
    std::unique_ptr<GameObject> owned = o.Detach();
    // `owned` deletes the object and its subtree here.
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
    c.destroying_ = true;
    if (c.awoken_) Guard(&c, "OnDestroy", [&] { c.OnDestroy(); });
    Unregister(&c);
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::UnloadScene(Scene& s) {
    while (!s.roots_.empty()) DestroyObjectNow(*s.roots_.back());
}

void Engine::SendApplicationPause(bool paused) {
    const std::size_t count = registry_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = registry_[i];
        if (c && c->awoken_ && c->isActiveAndEnabled() && !c->IsDestroying())
            Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void Engine::BuildScene(const std::string& name, LoadSceneMode mode) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("scene not registered: " + name);
        return;
    }
    if (mode == LoadSceneMode::Single) {
        for (auto& s : scenes_) UnloadScene(*s);
        scenes_.clear();
        activeScene_ = nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *scenes_.back();
    if (!activeScene_) activeScene_ = &scene;
    buildingScene_ = &scene;
    BeginConstruction();
    try {
        it->second(scene);
    } catch (const std::exception& e) {
        Log::Exception("exception while building scene " + name + ": " + e.what());
    }
    buildingScene_ = nullptr;
    EndConstruction();
    sceneLoaded_.Raise(scene, mode);
}

void Engine::ProcessSceneLoads() {
    std::vector<PendingLoad> loads;
    loads.swap(pendingLoads_);
    for (auto& l : loads) BuildScene(l.name, l.mode);

    for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
        auto op = asyncLoads_[i];
        if (op->framesLeft_ > 0) {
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
        --i;
        op->completed.Raise(*op);
    }
}

}  // namespace prism
