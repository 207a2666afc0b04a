#pragma once
// The routines that components started, resumed once a frame after the
// updates when their wait is over. A routine ends when it returns or throws,
// when it is stopped, or when its owner is destroyed or deactivated.
#include <cstdint>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace prism {

class Component;
class Engine;

class RoutineRunner {
public:
    // Runs `routine` to its first wait at once, under the engine's exception
    // guard, and keeps it if it waits. Returns the id that stops it.
    int Start(Engine& engine, Component& owner, Routine routine);
    void Stop(int id);
    void StopAll(const Component& owner);

    // Resumes every routine whose wait is over; one started or resumed this
    // frame waits for the next.
    void Run(Engine& engine);

private:
    struct Entry {
        Ref<Component> owner;
        int id;
        int64_t lastFrame;
        bool stopped;
        Routine routine;
    };
    // Resumes `routine` under the guard; false when it threw.
    static bool Resume(Engine& engine, Component& owner, const char* hook, Routine& routine);

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace prism
