#pragma once
// An engine with the null audio backend and the shared audio manager object
// ("AudioManager" with its effect and music sources), as the entry scene's
// preloads make it.
#include <gtest/gtest.h>

#include <memory>

#include "audio/audio_manager.hpp"
#include "audio_manager_object.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"

namespace prism::test {

constexpr float DT = 0.02f;

inline ClipRef Clip(const std::string& name, float seconds = 0.1f) {
    return std::make_shared<const AudioClip>(name, std::vector<float>(std::size_t(seconds * 1000 + 0.5f)), 1000, 1);
}

class AudioManagerTest : public ::testing::Test {
protected:
    Engine engine;
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
    GameObject& managerObject = MakeAudioManager();
    AudioManager& manager = *managerObject.GetComponent<AudioManager>();
    AudioSource& effects = *manager.effectPlayer;
    AudioSource& music = *manager.bgmPlayer;

    static void SwitchBothOn() {
        AudioManager::SetMusicVolume(1);
        AudioManager::SetSoundVolume(1);
    }
    static float Stored(const char* name) { return Prefs::GetFloat(std::string("Default:") + name, -99.0f); }
};

}  // namespace prism::test
