// The launch record, the launch delegate's order of hooks and the rate
// prompt's guards, on one store across several "processes" (an engine and
// its objects each, with the per-process flags forgotten in between).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bt_game_delegate.hpp"
#include "app/game_app_config.hpp"
#include "app/game_info.hpp"
#include "app/player_setting.hpp"
#include "app/rate_alert_panel.hpp"
#include "app/rate_helper.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/services/android_bridge.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

constexpr float DT = 0.02f;
// A fixed start time lets the stored date be compared exactly.
constexpr int64_t LAUNCH_TICKS = 638'000'000'000'000'000;

// Records the order of the hooks and the launch count each one saw.
struct RecordingDelegate : BTGameDelegate {
    // Static, so the list outlives the engine of each simulated process; tests clear it before
    // they compare a new launch.
    static inline std::vector<std::string> calls;
    // Recording the count here shows that it has already been raised when the hook runs.
    void OnGameWillLaunch() override { calls.push_back("will:" + std::to_string(GameInfo::LaunchTimes())); }
    void OnFirstLaunch() override { calls.push_back("first"); }
    void OnGameDidLaunched() override { calls.push_back("did"); }
};

// The wide or tall rate panel: "Panel" holding "Text"; the template's own text names its shape.
TemplateRef Panel(const char* shape) {
    // The builder keeps the bare pointer and runs later, so shape has to outlive the template; the
    // callers pass literals.
    return MakeTemplate(std::string("Rate") + shape, [shape](GameObject& o) {
        o.AddComponent<RectTransform>();
        GameObject& panel = CreateUIObject(RateAlertPanel::PANEL_CHILD, &o);
        CreateUIObject(RateAlertPanel::TEXT_CHILD, &panel).AddComponent<Text>().SetText(shape);
        o.AddComponent<RateAlertPanel>();
    });
}

// Gives null when no panel exists. Tests run a frame before asking, so that a closed panel has
// really gone.
RateAlertPanel* ShownPanel() { return FindObjectOfType<RateAlertPanel>(); }

class LaunchTest : public ::testing::Test {
protected:
    LaunchTest() {
        Clock::SetFake(LAUNCH_TICKS, 0);
        RecordingDelegate::calls.clear();
        // The running application, whose store page the prompt opens.
        AndroidBridge::SetPackageName(GameAppConfig::androidPackageName());
    }
    // One process's start: a canvas, the delegate and the rate helper.
    void Launch(bool withCanvas = true) {
        // Replacing the engine destroys the previous one with all its objects, while stored
        // preferences remain, much as in a real restart. Pointers taken from an earlier launch are
        // dead after this.
        engine.emplace();
        // The flag that the prompt was tried is static and would survive the new engine, so it is
        // reset by hand.
        RateHelper::ForgetProcessState();
        if (withCanvas) CreateUIObject("UI", nullptr).AddComponent<Canvas>();
        GameObject& o = GameObject::Create("Launch");
        o.AddComponent<RecordingDelegate>();
        auto& rate = o.AddComponent<RateHelper>();
        // The templates are assigned after the helper was added, and must be in place before a
        // prompt is requested.
        rate.rateAlertPanelTemplateWide = Panel("wide");
        rate.rateAlertPanelTemplateTall = Panel("tall");
        // The launch hooks have all run by the end of this frame.
        engine->Frame(DT);
    }
    std::optional<Engine> engine;
};

TEST_F(LaunchTest, EachLaunchCountsOnceAndOnlyTheFirstRunsTheFirstLaunchHook) {
    EXPECT_EQ(GameInfo::LaunchTimes(), 0);
    EXPECT_EQ(GameInfo::FirstLaunchDateTime(), 0);
    Launch();
    EXPECT_EQ(RecordingDelegate::calls, (std::vector<std::string>{"will:1", "first", "did"}));
    EXPECT_EQ(GameInfo::FirstLaunchDateTime(), LAUNCH_TICKS);
    // The date is stored as decimal text, which is why it can be damaged in the way the next test
    // tries.
    EXPECT_EQ(Prefs::GetString(GameInfo::FIRST_LAUNCH_KEY), std::to_string(LAUNCH_TICKS));

    // A second delegate in the same process (a scene that holds one, loaded again) removes itself.
    GameObject& again = GameObject::Create("Again");
    again.AddComponent<RecordingDelegate>();
    engine->Frame(DT);
    EXPECT_EQ(GameInfo::LaunchTimes(), 1);
    EXPECT_EQ(FindObjectOfType<RecordingDelegate>(), BTGameDelegate::Instance());

    RecordingDelegate::calls.clear();
    // Moves the clock on, so a second launch that overwrote the first date would be noticed.
    Clock::AdvanceFake(3600);
    Launch();
    EXPECT_EQ(RecordingDelegate::calls, (std::vector<std::string>{"will:2", "did"}));
    EXPECT_EQ(GameInfo::FirstLaunchDateTime(), LAUNCH_TICKS) << "the first date stays";
}

// Text that is not a number gives 0, the same answer as before any launch, and the warning quotes
// the text.
TEST_F(LaunchTest, ADamagedFirstLaunchDateReadsAsZeroAndIsLogged) {
    Prefs::SetString(GameInfo::FIRST_LAUNCH_KEY, "yesterday");
    EXPECT_EQ(GameInfo::FirstLaunchDateTime(), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "yesterday"));
}

TEST_F(LaunchTest, ThePromptShowsOncePerProcessUntilThePlayerRates) {
    Launch();
    RateHelper::TryShowRateAlert("Rate us?");
    engine->Frame(DT);
    RateAlertPanel* panel = ShownPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text->text(), "Rate us?");
    EXPECT_TRUE(panel->gameObject().Find(RateAlertPanel::PANEL_CHILD)->activeSelf());
    EXPECT_EQ(panel->gameObject().parent()->name, "UI");
    // The panel pointer is not used again below, since closing destroys the panel within the next
    // frame.
    panel->OnCloseClicked();
    engine->Frame(DT);
    EXPECT_EQ(ShownPanel(), nullptr);
    EXPECT_FALSE(RateHelper::Rated()) << "closing is not agreeing";

    // Nothing has been rated yet, so only the per-process flag can block this second request.
    RateHelper::TryShowRateAlert("again");
    engine->Frame(DT);
    EXPECT_EQ(ShownPanel(), nullptr) << "at most once per process";

    // The new process clears that flag and the store holds no rating, so the prompt may appear
    // again.
    Launch();
    RateHelper::TryShowRateAlert("");
    engine->Frame(DT);
    ASSERT_NE(ShownPanel(), nullptr);
    EXPECT_EQ(ShownPanel()->text->text(), "wide") << "an empty message keeps the template's text";
    ShownPanel()->OnClickYes();
    engine->Frame(DT);
    EXPECT_EQ(ShownPanel(), nullptr);
    EXPECT_TRUE(RateHelper::Rated());
    // The clock is faked and stands still, so the stored date equals the current reading exactly.
    EXPECT_EQ(RateHelper::LastRatedDate(), Clock::LocalNowTicks());
    EXPECT_EQ(UrlOpener::Opened().size(), 1u) << "the store page opened";
    // The date is kept under the current player's key, not under the plain name.
    EXPECT_TRUE(Prefs::HasKey(PlayerSetting::GetPlayerSettingKey(RateHelper::LAST_RATED_DATE_KEY)));

    // The flag is clear again after this launch, so the stored rating alone must keep the prompt
    // away.
    Launch();
    RateHelper::TryShowRateAlert("Rate us?");
    engine->Frame(DT);
    EXPECT_EQ(ShownPanel(), nullptr) << "never again once rated";
}

TEST_F(LaunchTest, TheScreensShapeChoosesThePanel) {
    struct Case {
        int width, height;
        const char* shape;
    };
    // Wide needs a width greater than the height: 1280 by 720 is wide, while the square 720 by 720
    // already counts as tall.
    for (const Case& c : {Case{1280, 720, "wide"}, Case{720, 720, "tall"}, Case{720, 1280, "tall"}}) {
        Screen::SetSize(c.width, c.height);
        Launch();
        // Shows the panel directly, without the once-per-process guard, and the empty message
        // leaves the template's own text, which names the shape chosen.
        RateHelper::ShowRateAlert("");
        engine->Frame(DT);
        ASSERT_NE(ShownPanel(), nullptr);
        EXPECT_EQ(ShownPanel()->text->text(), c.shape) << c.width << "x" << c.height;
    }
}

TEST_F(LaunchTest, WithoutACanvasThePromptIsSkippedButCountsAsTried) {
    Launch(/*withCanvas=*/false);
    RateHelper::TryShowRateAlert("Rate us?");
    // The attempt is marked even though nothing could be shown, so adding a canvas afterwards does
    // not bring the prompt back in this process.
    EXPECT_TRUE(RateHelper::rateAlertShown);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no canvas"));
    CreateUIObject("UI", nullptr).AddComponent<Canvas>();
    RateHelper::TryShowRateAlert("Rate us?");
    engine->Frame(DT);
    EXPECT_EQ(ShownPanel(), nullptr);
}

TEST_F(LaunchTest, ASecondRateHelperRemovesItsObject) {
    Launch();
    RateHelper* first = RateHelper::instance();
    GameObject& other = GameObject::Create("Other");
    // Where a helper is already in place, the newcomer gives way: after one frame the first is
    // still the instance and the only helper found.
    other.AddComponent<RateHelper>();
    engine->Frame(DT);
    EXPECT_EQ(RateHelper::instance(), first);
    std::vector<RateHelper*> helpers;
    engine->FindObjectsOfType(helpers, true);
    EXPECT_EQ(helpers.size(), 1u);
}

}  // namespace
}  // namespace prism
