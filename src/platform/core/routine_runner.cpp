/*
 * Drives coroutines on behalf of components. Start runs one to its first wait and stores it if it
 * is still going; Run visits the stored entries, checks the owner, counts the wait down and
 * resumes those due. Stop and StopAll only mark entries, and Run erases the marked ones after its
 * loop, so indexes hold while routines start or stop others.
 */
#include "platform/core/routine_runner.hpp"

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace prism {

bool RoutineRunner::Resume(Engine& engine, Component& owner, const char* hook, Routine& routine) {
    bool failed = false;
    // The exception is noted and thrown on, so the guard still sees it and the caller learns of
    // the failure.
    engine.Guard(&owner, hook, [&] {
        try {
            routine.Resume();
        } catch (...) {
            failed = true;
            throw;
        }
    });
    return !failed;
}

int RoutineRunner::Start(Engine& engine, Component& owner, Routine routine) {
    int id = nextId_++;
    // A routine that finishes or throws at once is not stored; its id then matches no entry.
    if (Resume(engine, owner, "StartCoroutine", routine) && !routine.Done())
        entries_.push_back({Ref<Component>(&owner), id, engine.time.frameCount, false, std::move(routine)});
    return id;
}

void RoutineRunner::Stop(int id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) e.stopped = true;
}

void RoutineRunner::Run(Engine& engine) {
    const float dt = engine.time.deltaTime;
    const float udt = engine.time.unscaledDeltaTime;
    const int64_t frame = engine.time.frameCount;
    // Routines started during the loop land beyond this count and are not visited in this run.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& e = entries_[i];
        if (e.stopped) continue;
        Component* owner = e.owner.Get();
        if (!owner || owner->IsDestroying() || !owner->gameObject().activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (e.lastFrame == frame) continue;  // started or resumed this frame
        auto& p = e.routine.Promise();
        bool ready = false;
        switch (p.wait) {
            case Routine::WaitKind::None:
            case Routine::WaitKind::Frame: ready = true; break;
            // With 0.05 left and frames of 0.02 it is due on the third; the small tolerance
            // absorbs rounding.
            case Routine::WaitKind::Seconds: ready = (p.remaining -= dt) <= 1e-7f; break;
            case Routine::WaitKind::RealSeconds: ready = (p.remaining -= udt) <= 1e-7f; break;
            case Routine::WaitKind::Until: ready = !p.until || p.until(); break;
        }
        if (!ready) continue;
        e.lastFrame = frame;
        // Resuming may start new routines and move the vector; keep the routine aside.
        Routine running = std::move(e.routine);
        bool ok = Resume(engine, *owner, "routine", running);
        // Looked up again by index, because `e` dangles if the vector has moved.
        auto& again = entries_[i];
        if (!ok || running.Done())
            again.stopped = true;
        else
            again.routine = std::move(running);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

}  // namespace prism
