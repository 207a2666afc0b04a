#pragma once
// The game's two audio channels, one for effects and one for background
// music, and the two stored volumes that switch them (0 off, above 0 on).
// Every effect is played through the manager so the sound volume applies
// everywhere; every tune is started through it so that a tune already
// playing is not restarted when the next scene asks for it by name.
//
// A singleton kept across scene loads: the first instance registers itself
// and takes the first two audio sources on its object (effect first, music
// second; they must be added before the manager); a later instance destroys
// its own object. The operations are class-level; without a live manager
// they touch no channel but still read and write the stored volumes.
#include <optional>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"

namespace prism {

class AudioSource;

class AudioManager : public Component {
public:
    // Player-scoped store keys of the two volumes (floats, 0 when absent).
    static constexpr const char* MUSIC_VOLUME_KEY = "MusicVoice";
    static constexpr const char* SOUND_VOLUME_KEY = "SoundVoice";

    static AudioManager* Instance() { return instance.Get(); }

    Ref<AudioSource> effectPlayer;
    Ref<AudioSource> bgmPlayer;

    // Read from the store on first use, then held for the process.
    static float MusicVolume();
    // Sets the music channel's volume, stops it at 0 or less and otherwise
    // plays the tune it holds if it is not playing, stores the value, and
    // raises onVolumeChanged. NaN throws std::invalid_argument.
    static void SetMusicVolume(float value);
    static float SoundVolume();
    // The same for the effect channel (which is only stopped, never started).
    static void SetSoundVolume(float value);
    static bool IsMusicOn() { return MusicVolume() > 0; }
    static bool IsSoundOn() { return SoundVolume() > 0; }
    static void ToggleMusic();
    static void ToogleSound();

    // Plays the source's clip at the source's volume; nothing for a missing
    // source, one without a clip, or a volume of exactly 0.
    static void PlayEffect(AudioSource* audioSource);
    // Plays `effectClip` once on the effect channel at SoundVolume() x
    // `volume` (overlapping effects mix) and clears the music channel's mute.
    // Nothing for a missing clip or with sound off. Failures are logged, never thrown.
    static void PlayEffect(const ClipRef& effectClip, float volume = 1.0f);
    // As PlayEffect(AudioSource*), on the music channel.
    static void PlayBGM(AudioSource* audioSource);
    // Starts `bgm` looping at MusicVolume() x `volume`, unless music is off or
    // `bgm` is missing. A tune of the same name as the last one started is
    // not restarted (it goes on, or stays stopped); only its volume changes.
    static void PlayBGM(const ClipRef& bgm, float volume = 1.0f);
    static void MuteBGM();
    static void UnmuteBGM();
    static void StopBGM();
    // Plays the music channel's tune from the start if it holds one and is not playing.
    static void ResumeBGM();

    // The name of the tune last started; none before the first.
    static const std::optional<std::string>& playingBGMName() { return playingBGMName_; }
    // Forgets the cached volumes and the tune name, as a new process would
    // (for tests and fresh sim runs that change the store underneath).
    static void ForgetCachedState();

    // Raised after every write of either volume; the sound buttons refresh on it.
    static inline Event<> onVolumeChanged;

    void Awake() override;
    void OnDestroy() override;

private:
    static AudioSource* EffectChannel();
    static AudioSource* MusicChannel();

    static inline Ref<AudioManager> instance;
    static inline float cachedMusicVolume = -1;
    static inline float cachedSoundVolume = -1;
    static inline std::optional<std::string> playingBGMName_;
};

}  // namespace prism
