#pragma once
// The shared audio manager object as the game's start-up makes it: the
// effect and music sources, then the manager that takes them.
#include "audio/audio_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"

namespace prism::test {

inline GameObject& MakeAudioManager() {
    GameObject& object = GameObject::Create("AudioManager");
    object.AddComponent<AudioSource>();
    object.AddComponent<AudioSource>();
    object.AddComponent<AudioManager>();
    return object;
}

}  // namespace prism::test
