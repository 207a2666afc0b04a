// The desktop edition's sound: a pickup in the main game scene reaches the
// sound card, here SDL's disk driver, whose output file is read back.
#include <gtest/gtest.h>

#include "audio/audio_manager.hpp"
#include "disk_audio.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/sdl/sdl_mixer_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_manager.hpp"
#include "app/game_controller.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "scenes/main_game_scene.hpp"
#include "scenes/preloads.hpp"
#include "scenes/scene_registry.hpp"
#include "scenes/templates/pickup_templates.hpp"

namespace prism {
namespace {

constexpr float DT = 1.0f / 60;
constexpr int BYTES_PER_SECOND = SdlMixerAudio::FREQUENCY * SdlMixerAudio::OUTPUT_CHANNELS * 2;

TEST(PickupSound, APickupIsHeardOnTheSoundCard) {
    DiskAudio disk("pickup");
    AudioManager::SetSoundVolume(1);
    std::uintmax_t quietFrom = 0, quietTo = 0, soundFrom = 0;
    {
        Engine engine;
        auto& mixer = AudioSystem::Install(engine, std::make_unique<SdlMixerAudio>());
        if (!mixer.hasDevice()) GTEST_SKIP() << "SDL's disk audio driver is not available here";
        RegisterScenes();
        CreatePreloads();
        SceneManager::LoadScene(MAIN_GAME_SCENE_NAME);
        PlayerController* player = nullptr;
        for (int i = 0; i < 600; ++i) {
            engine.Frame(DT);
            player = GameControllerExtension::GetPlayerController(GameController::Instance());
            if (player && player->State() == PlayerController::PlayerState::Running) break;
        }
        ASSERT_TRUE(player && player->State() == PlayerController::PlayerState::Running);
        auto& pickup = *player->gameObject().GetComponent<PlayerPickup>();
        int picked = 0;
        pickup.onPickup.Add(&picked, [&picked](PlayerPickup&, int, Coin&, int) { ++picked; });

        quietFrom = disk.Size();
        disk.WaitForGrowth(quietFrom, BYTES_PER_SECOND / 8);
        quietTo = disk.Size();

        PickupSettings coin;
        coin.name = "Coin";
        Instantiate(*CoinTemplate(coin), player->transform().position() + Vec3{0, 0.8f, 2}, Quat::identity());
        for (int i = 0; i < 60 && picked == 0; ++i) engine.Frame(DT);
        ASSERT_EQ(picked, 1) << "the player ran through the coin";
        // No more frames: the engine would end the voice on its own clock, far ahead of the card's.
        soundFrom = disk.Size();
        disk.WaitForGrowth(soundFrom, BYTES_PER_SECOND / 4);
        pickup.onPickup.Remove(&picked);
    }
    // The device is closed and its file complete; sizes read while it ran may
    // lag behind the samples written by the file's buffer, never run ahead.
    const auto samples = disk.Samples();
    EXPECT_EQ(DiskAudio::Peak(samples, quietFrom / 2, quietTo / 2), 0) << "silence before the pickup";
    EXPECT_GT(DiskAudio::Peak(samples, soundFrom / 2, samples.size()), 2000) << "the coin's sound after it";
    EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Exception), 0);
}

}  // namespace
}  // namespace prism
