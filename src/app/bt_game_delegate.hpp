#pragma once
// The process-wide launch delegate. Its order of events:
//   1. when created: a second delegate removes its whole object; the first
//      becomes Instance, counts the launch (GameInfo::LaunchTimes + 1), runs
//      OnGameWillLaunch and survives scene loads;
//   2. on its first frame: on the first launch it stores the first-launch
//      date (local time) and runs OnFirstLaunch, both in one store commit;
//      then, on every launch, OnGameDidLaunched.
// The first launch is the one that finds no first-launch date: the one
// whose count is 1, or, when a process died before that commit, the next
// one, so a first launch cut short is not lost.
// The hooks do nothing here; a game's delegate overrides them.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class BTGameDelegate : public Component {
public:
    static BTGameDelegate* Instance() { return instance.Get(); }

    virtual void OnFirstLaunch() {}
    virtual void OnGameDidLaunched() {}
    virtual void OnGameWillLaunch() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<BTGameDelegate> instance;
};

}  // namespace prism
