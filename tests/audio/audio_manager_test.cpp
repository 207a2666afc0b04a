/*
 * Checks how the static audio calls reach the manager's two sources, the first for effects and the
 * second for music, and how the volumes decide whether they do. A volume is both switch and
 * factor: 0 means off, and a fresh store reads as 0, so tests switch music or sound on before they
 * expect to hear anything. Volumes are kept in Prefs under the current player's id and cached in
 * the process. The null backend lists each play and the voices still sounding, which is how a
 * replay is told from a tune that simply goes on.
 */
#include "audio_fixture.hpp"

#include "app/player_setting.hpp"
#include "platform/core/scene_manager.hpp"

namespace prism {
namespace {
using test::AudioManagerTest;
using test::Clip;
using test::DT;

TEST_F(AudioManagerTest, TakesItsObjectsTwoSourcesAndSurvivesSceneLoads) {
    EXPECT_EQ(AudioManager::Instance(), &manager);
    std::vector<AudioSource*> sources;
    managerObject.GetComponents(sources);
    // The order in which the sources were added decides their roles.
    EXPECT_EQ(&effects, sources[0]);
    EXPECT_EQ(&music, sources[1]);

    SceneManager::Register("Home", [](Scene&) { GameObject::Create("Canvas"); });
    SceneManager::LoadScene("Home");
    // The scene is loaded in the next frame and not by the call itself, so the checks have to wait
    // for it.
    engine.Frame(DT);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
    EXPECT_EQ(AudioManager::Instance(), &manager);
    EXPECT_EQ(engine.DontDestroyOnLoadScene().Find("AudioManager"), &managerObject);
}

TEST_F(AudioManagerTest, ALaterInstanceDestroysItsObjectAndTheFirstStays) {
    SceneManager::Register("Home", [](Scene&) { test::MakeAudioManager(); });
    SceneManager::LoadScene("Home");
    engine.Frame(DT);
    // The first frame loads the scene and with it the second manager; this one leaves time for the
    // destroyed object to go.
    engine.Frame(DT);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "New Instance Of AudioManager Was Destroyed"));
    EXPECT_EQ(AudioManager::Instance(), &manager);
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("AudioManager"), nullptr);
    std::vector<AudioManager*> managers;
    engine.FindObjectsOfType(managers);
    EXPECT_EQ(managers.size(), 1u);

    Destroy(managerObject);
    engine.Frame(DT);
    EXPECT_EQ(AudioManager::Instance(), nullptr) << "the registered one clears the registration";
}

TEST_F(AudioManagerTest, AnObjectWithoutTwoSourcesIsAnErrorAndRegistersNothing) {
    // The first manager has to be gone, or the new one would be turned away as a later instance
    // before its sources mattered. The fixture's references to the old manager and its sources
    // must not be used from here on.
    Destroy(managerObject);
    engine.Frame(DT);
    auto& bare = GameObject::Create("Bare");
    bare.AddComponent<AudioSource>();
    bare.AddComponent<AudioManager>();
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "AudioManager needs two audio sources"));
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

TEST_F(AudioManagerTest, FreshStoreHasMusicAndSoundOff) {
    EXPECT_FALSE(AudioManager::IsMusicOn());
    EXPECT_FALSE(AudioManager::IsSoundOn());
    AudioManager::PlayBGM(Clip("GameMusic"));
    AudioManager::PlayEffect(Clip("Coin"));
    EXPECT_TRUE(audio.played().empty());
    // With music off the request is dropped altogether, so not even the name of the tune is kept.
    EXPECT_EQ(AudioManager::playingBGMName(), std::nullopt);
}

TEST_F(AudioManagerTest, StoredVolumesAreReadOncePerProcess) {
    Prefs::SetFloat("Default:MusicVoice", 1.0f);
    Prefs::SetInt("Default:SoundVoice", 1);  // not a float: reads as absent
    // The first read fills the cache. The direct write to Prefs below goes past it and is seen
    // only once the cache is forgotten.
    EXPECT_TRUE(AudioManager::IsMusicOn());
    EXPECT_FALSE(AudioManager::IsSoundOn());
    Prefs::SetFloat("Default:MusicVoice", 0.0f);
    EXPECT_TRUE(AudioManager::IsMusicOn()) << "held in the cache";
    AudioManager::ForgetCachedState();
    EXPECT_FALSE(AudioManager::IsMusicOn());
}

TEST_F(AudioManagerTest, VolumesAreTheCurrentPlayersOwn) {
    // The player id belongs to the process, so the destructor puts the default back however the
    // test ends; later tests would otherwise read the keys of p42.
    struct PlayerId {
        PlayerId() { PlayerSetting::SetPlayerUUID("p42"); }
        ~PlayerId() { PlayerSetting::SetPlayerUUID(PlayerSetting::DEFAULT_UUID); }
    } player;
    Prefs::SetFloat("p42:MusicVoice", 1.0f);
    // If the id were left out of the key, this value would make the sound count as on.
    Prefs::SetFloat("Default:SoundVoice", 1.0f);  // the default player's, not this one's
    EXPECT_TRUE(AudioManager::IsMusicOn());
    EXPECT_FALSE(AudioManager::IsSoundOn());
    AudioManager::SetSoundVolume(0.5f);
    AudioManager::SetMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("p42:SoundVoice", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("p42:MusicVoice", -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Default:SoundVoice", -1.0f), 1.0f);
    EXPECT_FALSE(Prefs::HasKey("Default:MusicVoice"));
}

TEST_F(AudioManagerTest, ToggleMusicStopsThenReplaysTheSameTuneFromTheStartAtFullVolume) {
    SwitchBothOn();
    AudioManager::PlayBGM(Clip("GameMusic", 0.3f), 0.5f);
    // The music volume of 1 times the tune's factor of 0.5.
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);
    engine.RunFrames(5, DT);

    AudioManager::ToggleMusic();
    EXPECT_FLOAT_EQ(AudioManager::MusicVolume(), 0.0f);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FLOAT_EQ(Stored("MusicVoice"), 0.0f);

    AudioManager::ToggleMusic();
    EXPECT_FLOAT_EQ(AudioManager::MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Stored("MusicVoice"), 1.0f);
    EXPECT_TRUE(music.isPlaying());
    // Switching on counts as a second play, so the tune begins anew and does not go on from the
    // fifth frame.
    ASSERT_EQ(audio.CountPlayed("GameMusic"), 2);
    EXPECT_FLOAT_EQ(audio.played().back().volume, 1.0f) << "the tune's factor is not applied";
    EXPECT_TRUE(audio.played().back().loop);
    engine.RunFrames(14, DT);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 2) << "looping, not restarted";
}

TEST_F(AudioManagerTest, ToggleSoundSwitchesAndStopsPlayingEffects) {
    AudioManager::ToogleSound();
    EXPECT_TRUE(AudioManager::IsSoundOn());
    EXPECT_FLOAT_EQ(Stored("SoundVoice"), 1.0f);
    // A second long, so it is still sounding at the next toggle and its end comes from the switch,
    // not from the clip.
    AudioManager::PlayEffect(Clip("Coin", 1.0f));
    EXPECT_TRUE(effects.isPlaying());
    AudioManager::ToogleSound();
    EXPECT_FALSE(AudioManager::IsSoundOn());
    EXPECT_FALSE(effects.isPlaying());
    EXPECT_FLOAT_EQ(effects.volume(), 0.0f);
    EXPECT_FLOAT_EQ(Stored("SoundVoice"), 0.0f);
}

TEST_F(AudioManagerTest, EveryVolumeWriteRefreshesTheSoundButtons) {
    int refreshes = 0;
    AudioManager::onVolumeChanged.Add(this, [&] { ++refreshes; });
    AudioManager::ToggleMusic();
    AudioManager::ToogleSound();
    AudioManager::SetMusicVolume(1);
    // The event is static and the listener refers to a local variable, so it must be removed
    // before the test returns.
    AudioManager::onVolumeChanged.Remove(this);
    EXPECT_EQ(refreshes, 3);
}

TEST_F(AudioManagerTest, NotANumberIsRefusedAndChangesNothing) {
    SwitchBothOn();
    // The value is refused before the cache or the store is touched, so both still hold 1
    // afterwards.
    EXPECT_THROW(AudioManager::SetMusicVolume(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(AudioManager::SetSoundVolume(std::nanf("")), std::invalid_argument);
    EXPECT_FLOAT_EQ(AudioManager::MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Stored("SoundVoice"), 1.0f);
}

TEST_F(AudioManagerTest, EffectsPlayAtSoundVolumeTimesTheirVolumeAndMix) {
    AudioManager::SetSoundVolume(0.5f);
    // A leftover volume on the source must not count as well: playing sets it to 1 and passes the
    // volume with the clip. That gives 0.5 * 0.8 = 0.4 and 0.5 * 1 = 0.5, where a source left at
    // 0.2 would make the first 0.08.
    effects.SetVolume(0.2f);
    AudioManager::PlayEffect(Clip("Coin"), 0.8f);
    AudioManager::PlayEffect(Clip("Diamond"));
    EXPECT_FLOAT_EQ(effects.volume(), 1.0f);
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].source, "AudioManager");
    EXPECT_TRUE(audio.played()[0].oneShot);
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.played()[1].volume, 0.5f);
    EXPECT_EQ(audio.voices().size(), 2u) << "overlapping effects mix";
}

TEST_F(AudioManagerTest, AnEffectClearsTheMusicMuteOfAVideoAd) {
    SwitchBothOn();
    AudioManager::PlayBGM(Clip("GameMusic"));
    AudioManager::MuteBGM();
    EXPECT_TRUE(audio.FindVoice("GameMusic")->muted);
    // Playing an effect lifts the mute by itself, with no call to UnmuteBGM. Code that wants the
    // music to stay muted must not play effects meanwhile.
    AudioManager::PlayEffect(Clip("Click"));
    EXPECT_FALSE(music.mute());
    EXPECT_FALSE(audio.FindVoice("GameMusic")->muted);
    AudioManager::MuteBGM();
    AudioManager::UnmuteBGM();
    EXPECT_FALSE(music.mute());
}

TEST_F(AudioManagerTest, EffectFromASourceUsesItsClipAndVolume) {
    SwitchBothOn();
    auto& holder = GameObject::Create("Coin");
    auto& source = holder.AddComponent<AudioSource>();
    AudioManager::PlayEffect(nullptr);
    AudioManager::PlayEffect(&source);  // no clip
    source.clip = Clip("Coin");
    // Null, a source without a clip and a source at volume 0 are passed over without an error.
    source.SetVolume(0);
    AudioManager::PlayEffect(&source);
    EXPECT_TRUE(audio.played().empty()) << "a source at volume 0 plays nothing, even with sound on";
    source.SetVolume(0.6f);
    AudioManager::PlayEffect(&source);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].source, "AudioManager") << "through the effect channel";
    // The source's own 0.6 times the sound volume of 1. The holder only lends its clip and volume.
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.6f);
}

TEST_F(AudioManagerTest, FailuresWhilePlayingAnEffectAreLoggedNotThrown) {
    SwitchBothOn();
    // The negative volume makes the play fail. The exception is caught and logged with the clip's
    // name, so a broken effect does not interrupt the caller.
    EXPECT_NO_THROW(AudioManager::PlayEffect(Clip("Coin"), -1.0f));
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "AudioManager could not play effect Coin"));
    EXPECT_TRUE(audio.played().empty());
}

TEST_F(AudioManagerTest, ATuneOfTheSameNameIsNotRestartedEvenWhenStopped) {
    SwitchBothOn();
    AudioManager::PlayBGM(Clip("GameMusic", 1.0f));
    engine.RunFrames(10, DT);
    // Tunes are compared by name and not by clip object. The one playing goes on, and its voice
    // takes the new volume of 1 * 0.5.
    AudioManager::PlayBGM(Clip("GameMusic", 1.0f), 0.5f);  // another clip object, same name
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 1);
    EXPECT_FLOAT_EQ(audio.FindVoice("GameMusic")->volume, 0.5f) << "only the volume changes";

    AudioManager::StopBGM();
    // Stopping does not clear the name, so the same tune still counts as the current one and is
    // not started. ResumeBGM is the call that brings it back.
    AudioManager::PlayBGM(Clip("GameMusic"));
    EXPECT_FALSE(music.isPlaying()) << "stays stopped";

    AudioManager::PlayBGM(Clip("MenuMusic"));
    EXPECT_EQ(AudioManager::playingBGMName(), "MenuMusic");
    EXPECT_EQ(audio.CountPlayed("MenuMusic"), 1);
    EXPECT_EQ(music.clip->name(), "MenuMusic");
}

TEST_F(AudioManagerTest, ATuneAskedForWhileMusicIsOffIsNotRecorded) {
    SwitchBothOn();
    AudioManager::PlayBGM(Clip("MenuMusic"));
    AudioManager::ToggleMusic();
    // The request is lost and not put off: the channel still holds MenuMusic, and that is what the
    // next toggle plays.
    AudioManager::PlayBGM(Clip("GameMusic"));
    EXPECT_EQ(AudioManager::playingBGMName(), "MenuMusic");
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 0);
    AudioManager::ToggleMusic();
    EXPECT_EQ(audio.CountPlayed("MenuMusic"), 2) << "the channel's last tune plays again";
    EXPECT_EQ(audio.FindVoice("GameMusic"), nullptr);
}

TEST_F(AudioManagerTest, StopAndResumeTheMusicChannel) {
    // Works on the channel's held tune, so before the first PlayBGM there is nothing to resume.
    AudioManager::ResumeBGM();
    EXPECT_TRUE(audio.played().empty()) << "no tune held";
    SwitchBothOn();
    AudioManager::PlayBGM(Clip("GameMusic"));
    AudioManager::StopBGM();
    EXPECT_FALSE(music.isPlaying());
    // Starts the held tune as a new play, which raises the count to 2; the call after it finds the
    // tune playing and does nothing.
    AudioManager::ResumeBGM();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 2);
    AudioManager::ResumeBGM();
    EXPECT_EQ(audio.CountPlayed("GameMusic"), 2) << "already playing";
}

TEST_F(AudioManagerTest, SwitchingMusicOnWithNoTuneHeldPlaysNothing) {
    AudioManager::ToggleMusic();
    EXPECT_TRUE(AudioManager::IsMusicOn());
    EXPECT_TRUE(audio.played().empty());
}

TEST_F(AudioManagerTest, WithoutAManagerTheVolumesStillSwitchAndStore) {
    // The volumes belong to no instance, so they still switch and store once the manager is gone.
    // The calls that need a source return quietly, without a logged exception.
    Destroy(managerObject);
    engine.Frame(DT);
    ASSERT_EQ(AudioManager::Instance(), nullptr);
    AudioManager::ToggleMusic();
    AudioManager::ToogleSound();
    EXPECT_TRUE(AudioManager::IsMusicOn());
    EXPECT_FLOAT_EQ(Stored("SoundVoice"), 1.0f);
    AudioManager::PlayBGM(Clip("GameMusic"));
    AudioManager::PlayEffect(Clip("Coin"));
    AudioManager::MuteBGM();
    AudioManager::StopBGM();
    AudioManager::ResumeBGM();
    EXPECT_TRUE(audio.played().empty());
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

}  // namespace
}  // namespace prism
