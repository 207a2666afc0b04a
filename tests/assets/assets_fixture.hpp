#pragma once
// A running engine for the diamond screens: a fake wall clock at new year
// 2024 that moves with the frames, the null audio backend with sound on, the
// shared audio manager, player assets and cooldown manager (with the timed
// diamond reward), and a 1280x720 canvas to put counters and panels on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "assets/diamond_timing_reward_processor.hpp"
#include "assets/diamonds_hud.hpp"
#include "assets/item_cd_manager.hpp"
#include "assets/player_assets_center.hpp"
#include "audio/audio_manager.hpp"
#include "audio_manager_object.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism::test {

// 2024-01-01 00:00 UTC.
inline constexpr int64_t NEW_YEAR_2024 = 638396640000000000;
inline constexpr float DT = 0.02f;
// The clip of a counter's reward landing, and the spending clip of each colour.
inline constexpr const char* HUD_CLIP = "Count";
inline constexpr const char* SPEND_CLIP = "Diamond";

inline bool NewYearWithSoundOn() {
    Clock::SetFake(NEW_YEAR_2024);
    AudioManager::SetSoundVolume(1);
    return true;
}

// The shared cooldown object as the game's start-up makes it: the timed
// diamond reward, then the manager that runs it.
inline TemplateRef CDManagerTemplate(float timerInterval = 0.2f) {
    return MakeTemplate("ItemCDManager", [timerInterval](GameObject& o) {
        auto& reward = o.AddComponent<DiamondTimingRewardProcessor>();
        auto& manager = o.AddComponent<ItemCDManager>();
        manager.processorList = {&reward};
        manager.TimerInterval = timerInterval;
    });
}

// A flying diamond: a small square of the colour.
inline TemplateRef FlyingDiamond(int colour) {
    return MakeTemplate("FlyingDiamond" + std::to_string(colour), [](GameObject& o) {
        o.AddComponent<RectTransform>().SetSizeDelta({40, 40});
        o.AddComponent<Image>();
    });
}

// A counter of three colours in a row under `parent`, each a "Diamond<i>"
// slot with a "Count" text and its spending sound.
inline DiamondsHUD& MakeHUD(GameObject& parent, const std::string& name = "DiamondsHUD", float y = 0) {
    GameObject& o = CreateUIObject(name, &parent);
    o.GetComponent<RectTransform>()->SetAnchoredPosition({0, y});
    o.AddComponent<AudioSource>().clip = AudioClipLibrary::Shared().Get(HUD_CLIP);
    auto& hud = o.AddComponent<DiamondsHUD>();
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = CreateUIObject("Diamond" + std::to_string(i), &o);
        slot.GetComponent<RectTransform>()->SetAnchoredPosition({-200.0f + 200.0f * float(i), 0});
        slot.AddComponent<Image>();
        slot.AddComponent<AudioSource>().clip = AudioClipLibrary::Shared().Get(SPEND_CLIP);
        GameObject& count = CreateUIObject("Count", &slot);
        hud.diamondTexts.push_back(&count.AddComponent<Text>());
        hud.animDiamonds.push_back(FlyingDiamond(i));
        hud.diamondAudioEffects.push_back(slot.GetComponent<AudioSource>());
        hud.animDiamondsDefaultPos.push_back(&slot);
    }
    return hud;
}
class AssetsTest : public ::testing::Test {
protected:
    // One frame; the wall clock moves with it.
    void Frame(float dt = DT) {
        engine.Frame(dt);
        Clock::AdvanceFake(dt);
    }
    void Run(double seconds, float dt = DT) {
        const int frames = int(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) Frame(dt);
    }

    void RunUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        ASSERT_TRUE(done()) << "not reached in " << limit << " frames";
    }

    static DiamondTimingRewardProcessor& Timing() {
        auto* timing = ItemCDManager::GetProcessor<DiamondTimingRewardProcessor>();
        if (!timing) throw std::logic_error("no timed reward");
        return *timing;
    }
    static std::array<int, 3> Stored() { return PlayerAssetsCenter::GetPlayerDiamonds(); }
    static void Hold(std::array<int, 3> counts) {
        for (int i = 0; i < 3; ++i) PlayerAssetsCenter::SetPlayerItem(PlayerAssetsCenter::DiamondKeys()[i], counts[i]);
    }

    std::string ShownText(const DiamondsHUD& hud, int i) const { return hud.diamondTexts[std::size_t(i)]->text(); }
    std::array<std::string, 3> Shown(const DiamondsHUD& hud) const {
        return {ShownText(hud, 0), ShownText(hud, 1), ShownText(hud, 2)};
    }
    // Flying diamonds now under the counter.
    static int Flights(const DiamondsHUD& hud) {
        int n = 0;
        for (const auto& child : hud.gameObject().children())
            if (child->name.rfind("FlyingDiamond", 0) == 0 && !child->IsDestroying()) ++n;
        return n;
    }

    bool newYear = NewYearWithSoundOn();
    Engine engine;
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
    GameObject& audioObject = MakeAudioManager();
    PlayerAssetsCenter& assets = GameObject::Create("PlayerAssetsCenter").AddComponent<PlayerAssetsCenter>();
    GameObject& canvas = [] () -> GameObject& {
        GameObject& o = CreateUIObject("Canvas", nullptr);
        o.AddComponent<Canvas>();
        return o;
    }();
};

}  // namespace prism::test
