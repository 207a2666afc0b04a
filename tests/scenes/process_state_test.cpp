// The shared test main puts back what a test leaves in process-wide state.
// This binary links every library that keeps such state (tests/scenes/
// CMakeLists.txt), so a library whose resets are not registered fails here.
#include <gtest/gtest.h>

#include <memory>

#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "ads/ad_mob_script.hpp"
#include "ads/local_ad.hpp"
#include "app/game_edition.hpp"
#include "app/player_setting.hpp"
#include "app/producer_splash.hpp"
#include "app/rate_helper.hpp"
#include "app/request_android_permission.hpp"
#include "audio/audio_manager.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/screen.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/net/net.hpp"
#include "platform/net/scripted_net_client.hpp"
#include "platform/services/android_bridge.hpp"
#include "platform/services/clipboard.hpp"
#include "platform/services/play_games_platform.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/prefs.hpp"
#include "process_state.hpp"
#include "social/social_platform_center.hpp"

namespace prism {
namespace {

// Changes one piece of process-wide state after another, resets once, then reads each back. The
// values set here differ from the fresh ones, such as edition Phone against Desktop or a sound
// volume of 1 against 0, because a value equal to the fresh one would pass even without a reset.
// State newly added to the reset needs a line in both halves.
TEST(ProcessState, EverythingATestChangedIsFreshAgainAfterTheReset) {
    Random::InitState(Random::DEFAULT_SEED);
    // Kept as the reference for the default seed: the same number must come out first after the
    // reset, although the generator has been reseeded with 99 in between.
    const uint32_t firstDraw = Random::NextUInt();

    Log::Error("left behind");
    Random::InitState(99);
    Clock::SetFake(Clock::UNIX_EPOCH_TICKS);
    Screen::SetSize(320, 200);
    // The store is swapped before the key is written, so the key lands in the memory store and has
    // to vanish together with it.
    Prefs::SetCurrent(std::make_shared<MemoryStore>());
    Prefs::SetInt("left", 1);
    // The test keeps its own reference, so the client outlives the reset and no new client can
    // reuse its address, which would upset the pointer comparison below.
    auto client = std::make_shared<ScriptedNetClient>();
    Net::SetCurrent(client);
    LocalizationManager::LoadSource(R"({"languages": [{"name": "Klingon", "code": "tlh"}], "terms": {}})");
    UrlOpener::OpenURL("https://left.example");
    AndroidBridge::SetPackageName("left.behind");
    TestAds::NoteShown(TestAds::Network(TestAds::NetworkId::AdMob), "banner", "left");
    Clipboard::SetText("left");
    ProducerSplash::splashShown = true;
    RateHelper::rateAlertShown = true;
    GameEdition::Set(GameEdition::Edition::Phone);
    RequestAndroidPermission::requested = true;
    PlayerSetting::SetPlayerUUID("left");
    AudioManager::SetSoundVolume(1);
    // The address of this local is the listeners' key and the lambdas write to it, so a listener
    // surviving the test would write to a dead stack variable.
    int heard = 0;
    AudioManager::onVolumeChanged.Add(&heard, [&heard] { ++heard; });
    LocalAd::onAdClosed.Add(&heard, [&heard] { ++heard; });
    PlayerSetting::onColorShapesChanged.Add(&heard, [&heard](bool) { ++heard; });
    AdManagerExtensionNormalInsertAds::tryShowAdTimes = 7;
    AdMobScript::lastPresentInterstitial = 42;
    PlayGamesPlatform::Settings().signInSucceeds = false;
    SocialPlatformCenter::SetIsAuthenticated(true);

    test::ResetProcessState();

    // The log and the random draw are checked first, before the later reads could add an entry or
    // use up a number.
    EXPECT_TRUE(Log::Entries().empty());
    EXPECT_EQ(Random::NextUInt(), firstDraw);
    EXPECT_FALSE(Clock::IsFake());
    EXPECT_EQ(Screen::width(), Screen::DEFAULT_WIDTH);
    EXPECT_EQ(Screen::height(), Screen::DEFAULT_HEIGHT);
    EXPECT_FALSE(Prefs::HasKey("left"));
    EXPECT_TRUE(Prefs::DataFolder().empty());
    EXPECT_NE(&Net::Current(), client.get());
    EXPECT_NE(LocalizationManager::CurrentLanguage(), "Klingon") << "the content's terms load again";
    EXPECT_TRUE(UrlOpener::Opened().empty());
    EXPECT_FALSE(UrlOpener::LaunchesBrowser());
    EXPECT_NE(AndroidBridge::PackageName(), "left.behind");
    EXPECT_TRUE(TestAds::Shown().empty());
    EXPECT_EQ(Clipboard::GetText(), "");
    EXPECT_FALSE(ProducerSplash::splashShown);
    EXPECT_FALSE(RateHelper::rateAlertShown);
    EXPECT_EQ(GameEdition::Current(), GameEdition::Edition::Desktop);
    EXPECT_FALSE(RequestAndroidPermission::requested);
    EXPECT_EQ(PlayerSetting::UUID(), PlayerSetting::DEFAULT_UUID);
    EXPECT_EQ(AudioManager::SoundVolume(), 0.0f) << "read again from the fresh store";
    // Raising the events is what proves the listeners gone: each one left would add 1 to the
    // count.
    AudioManager::onVolumeChanged.Raise();
    LocalAd::onAdClosed.Raise();
    PlayerSetting::onColorShapesChanged.Raise(false);
    EXPECT_EQ(heard, 0) << "no listener of an earlier test is called";
    // The fresh value of this counter is 1, not 0.
    EXPECT_EQ(AdManagerExtensionNormalInsertAds::tryShowAdTimes, 1);
    EXPECT_EQ(AdMobScript::lastPresentInterstitial, 0);
    EXPECT_TRUE(PlayGamesPlatform::Settings().signInSucceeds);
    EXPECT_FALSE(SocialPlatformCenter::IsAuthenticated());
}

}  // namespace
}  // namespace prism
