/*
 * Plays effects and music through the two channels of one registered manager, scaled by the
 * player's stored volumes. The play overloads that take a source unpack its clip and volume for
 * the overloads that take a clip, which do the work. Each setter updates the cache, the channel
 * and the store before it raises the event, so a subscriber that reads the volume back gets the
 * new one. The channel lookups return null without a manager, which callers check before touching
 * sound.
 */
#include "audio/audio_manager.hpp"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/player_setting_rw.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace prism {
namespace {

// The volumes are the current player's: stored under "<player id>:<name>".
float ReadVolume(float& cache, const char* key) {
    // A negative cache means "not read yet"; 0 is a real value (off) and is not read again.
    if (cache < 0) cache = PlayerSettingRW::getPlayerFloatValue(key, 0.0f);
    return cache;
}

void RequireNumber(float value, const char* what) {
    // NaN fails every comparison, so it would pass the "value <= 0" tests as if it were on and
    // would stay in the cache. The setters check it before they change anything.
    if (std::isnan(value)) throw std::invalid_argument(std::string(what) + " volume is not a number");
}

}  // namespace

AudioSource* AudioManager::EffectChannel() {
    AudioManager* m = Instance();
    return m ? m->effectPlayer.Get() : nullptr;
}

AudioSource* AudioManager::MusicChannel() {
    AudioManager* m = Instance();
    return m ? m->bgmPlayer.Get() : nullptr;
}

float AudioManager::MusicVolume() { return ReadVolume(cachedMusicVolume, MUSIC_VOLUME_KEY); }
float AudioManager::SoundVolume() { return ReadVolume(cachedSoundVolume, SOUND_VOLUME_KEY); }

void AudioManager::SetMusicVolume(float value) {
    RequireNumber(value, "music");
    cachedMusicVolume = value;
    if (AudioSource* bgm = MusicChannel()) {
        bgm->SetVolume(value);
        // Play is called just for a silent channel, so going from 0.5 to 0.8 does not restart the
        // tune.
        if (value <= 0)
            bgm->Stop();
        else if (!bgm->isPlaying())
            bgm->Play();
    }
    PlayerSettingRW::setPlayerValue(MUSIC_VOLUME_KEY, value);
    onVolumeChanged.Raise();
}

void AudioManager::SetSoundVolume(float value) {
    RequireNumber(value, "sound");
    cachedSoundVolume = value;
    if (AudioSource* effects = EffectChannel()) {
        effects->SetVolume(value);
        if (value <= 0) effects->Stop();
    }
    PlayerSettingRW::setPlayerValue(SOUND_VOLUME_KEY, value);
    onVolumeChanged.Raise();
}

// The earlier level is not remembered: 0.4 toggles to 0 and then to 1.
void AudioManager::ToggleMusic() { SetMusicVolume(IsMusicOn() ? 0.0f : 1.0f); }
void AudioManager::ToogleSound() { SetSoundVolume(IsSoundOn() ? 0.0f : 1.0f); }

void AudioManager::PlayEffect(AudioSource* audioSource) {
    if (!audioSource || !audioSource->clip || audioSource->volume() == 0) return;
    PlayEffect(audioSource->clip, audioSource->volume());
}

void AudioManager::PlayEffect(const ClipRef& effectClip, float volume) {
    if (!effectClip || SoundVolume() <= 0) return;
    try {
        AudioSource* effects = EffectChannel();
        if (!effects) return;
        // SetSoundVolume may have left the channel at, say, 0.5, which would scale the effect a
        // second time. With the channel at 1, a sound volume of 0.5 and an effect volume of 0.8
        // play at 0.4.
        effects->SetVolume(1.0f);
        if (AudioSource* bgm = MusicChannel()) bgm->SetMute(false);
        effects->PlayOneShot(effectClip, SoundVolume() * volume);
    } catch (const std::exception& e) {
        Log::Exception("AudioManager could not play effect " + effectClip->name() + ": " + e.what());
    }
}

void AudioManager::PlayBGM(AudioSource* audioSource) {
    if (!audioSource || !audioSource->clip || audioSource->volume() == 0) return;
    PlayBGM(audioSource->clip, audioSource->volume());
}

void AudioManager::PlayBGM(const ClipRef& bgm, float volume) {
    if (!IsMusicOn() || !bgm) return;
    AudioSource* channel = MusicChannel();
    if (!channel) return;
    channel->loop = true;
    channel->SetMute(false);
    // Set before the name check, so asking for the current tune again still applies a new volume.
    channel->SetVolume(MusicVolume() * volume);
    // StopBGM keeps this name, so a stopped tune is started again with ResumeBGM, not by asking
    // for it here.
    if (playingBGMName_ && *playingBGMName_ == bgm->name()) return;
    channel->clip = bgm;
    playingBGMName_ = bgm->name();
    channel->Play();
}

void AudioManager::MuteBGM() {
    if (AudioSource* bgm = MusicChannel()) bgm->SetMute(true);
}

void AudioManager::UnmuteBGM() {
    if (AudioSource* bgm = MusicChannel()) bgm->SetMute(false);
}

void AudioManager::StopBGM() {
    if (AudioSource* bgm = MusicChannel(); bgm && bgm->isPlaying()) bgm->Stop();
}

void AudioManager::ResumeBGM() {
    if (AudioSource* bgm = MusicChannel(); bgm && !bgm->isPlaying() && bgm->clip) bgm->Play();
}

void AudioManager::ForgetCachedState() {
    // -1 is the unread mark, so the next volume query goes to the store. The channels themselves
    // are left as they are.
    cachedMusicVolume = -1;
    cachedSoundVolume = -1;
    playingBGMName_.reset();
}

void AudioManager::Awake() {
    if (instance && instance.Get() != this) {
        Log::Info("New Instance Of AudioManager Was Destroyed");
        Destroy(gameObject());
        return;
    }
    std::vector<AudioSource*> sources;
    gameObject().GetComponents(sources);
    // Thrown before the instance is registered, so an object without both sources never becomes
    // the manager.
    if (sources.size() < 2)
        throw std::logic_error("AudioManager needs two audio sources on its object, effect first and music second: " +
                               Describe());
    effectPlayer = sources[0];
    bgmPlayer = sources[1];
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
    // A duplicate destroyed by Awake also ends here and must not unregister the live manager.
    if (instance.Get() == this) instance.Reset();
}

}  // namespace prism
