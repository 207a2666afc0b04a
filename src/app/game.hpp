#pragma once
// The process-wide pause switch: pausing stops game time (time scale 0, which
// also stops physics steps, delayed calls and scaled tweens), resuming
// restarts it. The first instance lives across scene loads; a later one
// removes itself (the component only) and leaves the first untouched.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Game : public Component {
public:
    using OnPaused = Event<>;
    using OnResumed = Event<>;

    static Game* Instance() { return instance.Get(); }

    OnPaused onPaused;
    OnResumed onResumed;

    bool Paused() const { return paused; }
    // Each does nothing when the game already is in the asked-for state.
    void PauseGame();
    void ResumeGame();

    void Awake() override;
    void Start() override;

private:
    static inline Ref<Game> instance;
    bool paused = false;
};

}  // namespace prism
