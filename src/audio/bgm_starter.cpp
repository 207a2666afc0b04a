/*
 * Hands the held clip to AudioManager::PlayBGM, at once or after the delay, when bgmClip and
 * volume are read afresh.
 */
#include "audio/bgm_starter.hpp"

#include "audio/audio_manager.hpp"

namespace prism {

void BGMStarter::StartBGMWithAudioManager(ClipRef audioClip) {
    if (audioClip) bgmClip = std::move(audioClip);
    if (!bgmClip) return;
    if (delay > 0)
        Invoke("PlayBGM", delay, [this] { AudioManager::PlayBGM(bgmClip, volume); });
    else
        AudioManager::PlayBGM(bgmClip, volume);
}

}  // namespace prism
