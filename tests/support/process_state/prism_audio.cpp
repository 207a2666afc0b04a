// The audio manager's cached volumes and tune, and its volume listeners.
#include "audio/audio_manager.hpp"
#include "process_state.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] {
    AudioManager::ForgetCachedState();
    AudioManager::onVolumeChanged.Clear();
});
}  // namespace
}  // namespace prism::test
