/*
 * Drives an entry object that creates its preloads, loads the main scene in the background and
 * holds it back until a progress bar has filled. A test builds the entry from a template, runs
 * engine frames and then reads the active scene, the slider, the log or the scripted network
 * client. Main has to be registered before an entry asks for it, which the fixture constructor
 * sees to. Once Main takes over, the entry and its slider are destroyed, so code that runs across
 * the switch holds them through Ref.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/app_entry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"
#include "platform/net/net.hpp"
#include "platform/net/scripted_net_client.hpp"
#include "platform/ui/slider.hpp"

namespace prism {
namespace {

constexpr float DT = 1.0f / 60;

class AppEntryTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the scene is registered while the engine is
    // alive.
    AppEntryTest() {
        SceneManager::Register("Main", [](Scene&) { GameObject::Create("MainThing"); });
    }
    // An entry object with the slider on a grandchild.
    AppEntry& MakeEntry(bool withSlider) {
        // Components added inside a template wake after the builder returns, so GameSceneName is
        // set before the entry starts work.
        auto tmpl = MakeTemplate("Entry", [withSlider](GameObject& o) {
            if (withSlider) {
                GameObject& bar = GameObject::Create("Bar", &o);
                // The start value is not zero, so a later reading of 0 proves that the entry wrote
                // it.
                GameObject::Create("Inner", &bar).AddComponent<Slider>().SetValue(0.7f);
            }
            auto& entry = o.AddComponent<AppEntry>();
            entry.GameSceneName = "Main";
        });
        return *Instantiate(*tmpl).GetComponent<AppEntry>();
    }
    Engine engine;
};

TEST_F(AppEntryTest, FindsTheSliderAmongItsChildrenAndZeroesIt) {
    AppEntry& entry = MakeEntry(true);
    ASSERT_NE(entry.progressSlider.Get(), nullptr);
    EXPECT_EQ(entry.progressSlider->value(), 0.0f);
}

TEST_F(AppEntryTest, MakesThePreloadsInOrderAtTheTopLevelOnItsFirstFrame) {
    AppEntry& entry = MakeEntry(true);
    // The null sits between two valid templates, so the test sees index 1 logged and also sees the
    // loop go on to Second.
    entry.preloads = {MakeTemplate("First", nullptr), nullptr, MakeTemplate("Second", nullptr)};
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("First"), nullptr);
    engine.Frame(DT);
    ASSERT_NE(entry.prog, nullptr);
    EXPECT_FALSE(entry.prog->allowSceneActivation);
    const auto& roots = SceneManager::GetActiveScene()->roots();
    // One entry object plus two preloads makes three; the null adds nothing. The assertion also
    // guards the indexing below.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[1]->name, "First");
    EXPECT_EQ(roots[2]->name, "Second");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "preload 1 is not set")) << "a missing preload is reported";
}

TEST_F(AppEntryTest, TheMainSceneWaitsUntilTheBarHasFilled) {
    AppEntry& entry = MakeEntry(true);
    // These references turn empty when the scene switch destroys their targets, whereas the plain
    // reference entry must not be used after that.
    Ref<AppEntry> entryRef(&entry);
    Ref<Slider> slider = entry.progressSlider;
    int frame = 0, heldFrame = -1, activeFrame = -1;
    float loadedWhenHeld = 0, lastBar = 0;
    bool barMonotonic = true;
    // The cap of 600 frames is 10 seconds at DT, so a load that never activates ends in a failed
    // assertion and not in an endless loop.
    for (; frame < 600 && activeFrame < 0; ++frame) {
        engine.Frame(DT);
        // This check comes before any use of entry or slider, because both are gone in the frame
        // that makes Main active.
        if (SceneManager::GetActiveScene()->name() == "Main") {
            activeFrame = frame;
            break;
        }
        ASSERT_TRUE(entryRef);
        if (heldFrame < 0 && entry.prog && entry.prog->progress() >= AppEntry::HELD_PROGRESS) {
            heldFrame = frame;
            loadedWhenHeld = entry.loaded;
        }
        if (slider->value() < lastBar) barMonotonic = false;
        lastBar = slider->value();
        // While the bar is short of full, the load must not have permission to activate. A load
        // not yet begun passes too.
        if (entry.loaded < 1) {
            EXPECT_FALSE(entry.prog && entry.prog->allowSceneActivation);
        }
    }
    ASSERT_GE(heldFrame, 0);
    ASSERT_GE(activeFrame, 0);
    EXPECT_TRUE(barMonotonic);
    EXPECT_LT(loadedWhenHeld, AppEntry::HELD_PROGRESS);
    // The bar fills at 0.3 per second. If loaded were 0.1 when the load became held, 0.9 / 0.3
    // gives 3 seconds, or 180 frames.
    const double fillSeconds = (1.0 - loadedWhenHeld) / 0.3;
    const double waited = (activeFrame - heldFrame) * double(DT);
    EXPECT_GE(activeFrame - heldFrame, 1);
    EXPECT_NEAR(waited, fillSeconds, 4 * DT) << "held " << heldFrame << " active " << activeFrame;
    // The last reading is from the frame before the switch, so it may fall a little short of 1.
    EXPECT_GT(lastBar, 0.95f) << "the bar has all but filled";
    EXPECT_FALSE(entryRef) << "the entry scene is gone";
}

TEST_F(AppEntryTest, PausedTimeHoldsTheBar) {
    AppEntry& entry = MakeEntry(true);
    engine.RunFrames(10, DT);
    float before = entry.loaded;
    Time::SetTimeScale(0);
    // At 0.3 per second these 2 seconds would add up to 0.6; at time scale 0 nothing is added, so
    // exact equality holds.
    engine.RunFrames(120, DT);
    EXPECT_EQ(entry.loaded, before);
    EXPECT_NE(SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(AppEntryTest, WithoutASliderCreationFailsLoudlyAndTheLoadStillCompletes) {
    MakeEntry(false);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "Awake of Entry (AppEntry)"));
    engine.RunSeconds(3, DT);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
}

TEST_F(AppEntryTest, NetworkTestReachesTheConfiguredEndpointsAndIgnoresResults) {
    auto client = std::make_shared<ScriptedNetClient>();
    Net::SetCurrent(client);
    AppEntry& entry = MakeEntry(true);
    entry.networkTestPingAddress = "127.0.0.1";
    entry.networkTestUrls = {"http://127.0.0.1:9/a", "http://127.0.0.1:9/b"};
    // Only the first URL gets a scripted answer, and the zero exception count below covers both
    // requests.
    client->SetResponse("http://127.0.0.1:9/a", {true, 200, "ok", ""});
    entry.StartNetworkTest();
    engine.Frame(DT);
    EXPECT_EQ(client->PingedAddresses(), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(client->RequestedUrls(), entry.networkTestUrls);
    EXPECT_EQ(client->PendingCount(), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

}  // namespace
}  // namespace prism
