#pragma once
// The process-wide launch delegate. Its order of events:
//   1. when created: a second delegate removes its whole object; the first
//      becomes Instance, counts the launch (GameInfo::LaunchTimes + 1), runs
//      OnGameWillLaunch and survives scene loads;
//   2. on its first frame: on the launch whose count is 1 it stores the
//      first-launch date (local time) and runs OnFirstLaunch; then, on every
//      launch, OnGameDidLaunched.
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
