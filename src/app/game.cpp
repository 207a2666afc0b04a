#include "app/game.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace prism {

void Game::PauseGame() {
    if (paused) return;
    paused = true;
    Time::SetTimeScale(0);
    onPaused.Raise();
}

void Game::ResumeGame() {
    if (!paused) return;
    paused = false;
    Time::SetTimeScale(1);
    onResumed.Raise();
}

void Game::Awake() {
    if (instance) {
        // Marked destroyed at once (no further hooks); removed at the frame's end.
        Destroy(*this);
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void Game::Start() { ResumeGame(); }

}  // namespace prism
