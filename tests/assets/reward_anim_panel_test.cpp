/*
 * Follows a reward from the panel that shows its amounts, through the wait or a tap, to the
 * flights that store each colour as it lands on the counter. The completion callback notes the
 * stored diamonds at the moment it is called, which shows both how often it runs and what was
 * already stored. The null audio backend and the count of flights on the HUD make the landings
 * visible. The long timeline is computed from the panel's own constants, so changing a delay there
 * does not upset it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/reward_anim_panel.hpp"
#include "assets_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace prism::test {
namespace {

// The panel as the level results show it: a button over the screen with the
// three icons, each with its amount text; `without` leaves one icon out.
TemplateRef PanelTemplate(const std::string& without = "") {
    // Captured by copy, so the builder does not depend on how long the argument lives.
    return MakeTemplate("RewardAnimPanel", [without](GameObject& o) {
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        int i = 0;
        for (const char* name : RewardAnimPanel::ICON_NAMES) {
            // The place is counted before an icon is left out, so the others stay at -250, 0 and
            // 250.
            const float x = -250.0f + 250.0f * float(i++);
            if (name == without) continue;
            GameObject& icon = CreateUIObject(name, &o);
            icon.GetComponent<RectTransform>()->SetAnchoredPosition({x, -100});
            // Neither icons nor texts take part in hit tests, so a tap on them still belongs to
            // the panel's button.
            icon.AddComponent<Image>().raycastTarget = false;
            icon.SetActive(false);
            GameObject& amount = CreateUIObject("Amount", &icon);
            amount.AddComponent<Text>().raycastTarget = false;
        }
        // The panel is added after its icons, since it looks them up by name when it is created.
        button.onClick.Add(&o.AddComponent<RewardAnimPanel>(), &RewardAnimPanel::OnClickPanel);
    });
}

class RewardAnimPanelTest : public AssetsTest {
protected:
    // Made before the panel, in the order of declaration, on the canvas that the base fixture has
    // already built.
    DiamondsHUD& hud = MakeHUD(canvas, "DiamondsHUD", 250);
    RewardAnimPanel& panel = *Instantiate(*PanelTemplate(), &canvas).GetComponent<RewardAnimPanel>();
    // One entry for each callback, holding the diamonds stored at that moment.
    std::vector<std::array<int, 3>> completions;

    void Start(RewardAnimPanel::Amounts reward, RewardAnimPanel::Amounts extra, DiamondsHUD* target) {
        panel.StartRewardAnim(reward, extra, target, [this] { completions.push_back(Stored()); });
    }
    std::string Amount(int i) { return panel.texts[std::size_t(i)]->text(); }
    bool IconShown(int i) { return panel.images[std::size_t(i)]->gameObject().activeSelf(); }
    bool PanelShown() { return panel.gameObject().activeSelf(); }
};

TEST_F(RewardAnimPanelTest, TheIconsAndTheirTextsAreFoundByName) {
    EXPECT_EQ(panel.images[0]->gameObject().name, "DR");
    EXPECT_EQ(panel.images[2]->gameObject().name, "DB");
    EXPECT_EQ(panel.texts[1]->gameObject().Path(), "Canvas/RewardAnimPanel/DY/Amount");
}

TEST_F(RewardAnimPanelTest, NothingToGiveHidesAtOnceAndCallsBack) {
    Start({0, 0, 0}, {0, 0, 0}, &hud);
    EXPECT_FALSE(PanelShown());
    // Called within the start itself, before a frame has run. The five seconds below outlast the
    // usual delay and show that no later start is left scheduled.
    ASSERT_EQ(completions.size(), 1u);
    Run(5);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(Flights(hud), 0);
    EXPECT_EQ(Stored(), (std::array{0, 0, 0}));
}

TEST_F(RewardAnimPanelTest, TheRewardIsShownThenFliesAfterThreeSecondsAndIsStoredAsItLands) {
    hud.UpdateDiamondsTexts();
    Start({5, 0, 5}, {2, 0, 0}, &hud);
    // The extra amount is written only where there is one; blue has none and shows a bare 5.
    EXPECT_EQ(Amount(0), "5 + 2");
    EXPECT_EQ(Amount(1), "0");
    EXPECT_EQ(Amount(2), "5");
    EXPECT_TRUE(IconShown(0) && IconShown(1) && IconShown(2)) << "an icon shows also for 0";
    // The flights start after the panel's delay; colour i lands its flight time later.
    const double start = RewardAnimPanel::START_DELAY_SECONDS;
    // The flights start together but last longer from colour to colour, so red lands first and
    // blue last.
    auto landing = [start](int colour) {
        return start + RewardAnimPanel::FLIGHT_SECONDS + RewardAnimPanel::FLIGHT_SECONDS_PER_COLOUR * double(colour);
    };
    double now = 0;
    // Runs to a time counted from the start of the reward, so calls must come in rising order. The
    // margins around the landings leave room for whole frames.
    auto runTo = [&](double t) {
        Run(t - now);
        now = t;
    };
    runTo(start - 0.1);
    EXPECT_EQ(Flights(hud), 0);
    EXPECT_TRUE(PanelShown());
    runTo(start + 0.1);
    // Yellow flies too although its amount is 0, which is why three landings sound further down.
    EXPECT_EQ(Flights(hud), 3);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(IconShown(0) || IconShown(1) || IconShown(2));
    EXPECT_FALSE(panel.gameObject().GetComponent<Button>()->interactable);
    runTo(landing(0) - 0.05);
    EXPECT_TRUE(completions.empty());
    runTo(landing(0) + 0.05);
    ASSERT_EQ(completions.size(), 1u) << "the red landing";
    // Red is 5 + 2 = 7 and is stored before the callback runs. The later landings store their
    // colours without calling it again.
    EXPECT_EQ(completions[0], (std::array{7, 0, 0})) << "called before yellow and blue are stored";
    runTo(landing(2) + 0.15);
    EXPECT_EQ(Stored(), (std::array{7, 0, 5}));
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(Flights(hud), 0);
    EXPECT_EQ(audio.CountPlayed(HUD_CLIP), 3) << "a sound per landing";
    // The counter's texts follow the stored values with an animation of their own, so they are
    // compared only after it has had time to end.
    Run(2 * DiamondsHUD::TEXT_ANIMATION_SECONDS);
    EXPECT_EQ(Shown(hud), (std::array<std::string, 3>{"7", "0", "5"}));
}

TEST_F(RewardAnimPanelTest, ATapDuringTheWaitStartsTheFlightsAndTheScheduledStartNeverRuns) {
    Start({1, 2, 3}, {0, 0, 0}, &hud);
    Run(1);
    ASSERT_EQ(UIEventSystem::Current().PressButton(*panel.gameObject().GetComponent<Button>()),
              UIEventSystem::PressResult::Pressed);
    EXPECT_EQ(Flights(hud), 3);
    EXPECT_FALSE(PanelShown());
    // Covers the flights and also the moment of the scheduled start. Had that start still run, the
    // counts could have doubled to 2, 4, 6.
    Run(5);
    EXPECT_EQ(Stored(), (std::array{1, 2, 3})) << "given once";
    EXPECT_EQ(completions.size(), 1u);
    panel.StartGetReward();
    Run(RewardAnimPanel::START_DELAY_SECONDS);
    EXPECT_EQ(Stored(), (std::array{1, 2, 3})) << "a reward already given is not given again";
}

TEST_F(RewardAnimPanelTest, WithoutACounterTheRewardIsStoredAtOnceAndTheCallbackIsNotCalled) {
    // With no counter there is nothing to fly to: after the delay the sums 5 + 2, 0 + 1 and 5 + 0
    // are stored together.
    Start({5, 0, 5}, {2, 1, 0}, nullptr);
    Run(RewardAnimPanel::START_DELAY_SECONDS + 0.1);
    EXPECT_EQ(Stored(), (std::array{7, 1, 5}));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(completions.empty());
}

TEST_F(RewardAnimPanelTest, ATemplateWithoutAnIconFailsWhenThePanelIsCreated) {
    // The error ends up in the log and does not leave Instantiate, so the test looks for it there.
    Instantiate(*PanelTemplate("DY"), &canvas);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "has no icon \"DY\""));
}

}  // namespace
}  // namespace prism::test
