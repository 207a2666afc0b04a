// The game's own shared objects and panels, as the start-up and the screens
// make them from their templates.
#include <gtest/gtest.h>

#include <chrono>

#include "assets/diamonds_cd_panel.hpp"
#include "assets/reward_anim_panel.hpp"
#include "assets_fixture.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "scenes/preloads.hpp"
#include "scenes/templates/diamonds_cd_panel_template.hpp"
#include "scenes/templates/reward_anim_panel_template.hpp"
#include "world/preloaded_templates.hpp"

namespace prism::test {
namespace {

using Press = UIEventSystem::PressResult;

// The tests here use parts by their path in the real templates, such as "Frame/CloseButton", so
// moving or renaming a template child breaks them even when the panel still works.
class AssetsTemplatesTest : public AssetsTest {
protected:
    AssetsTemplatesTest() {
        canvas.AddComponent<CanvasScaler>();
        UIEventSystem::Current();
    }
    // Throws with the path in the message when the child or its Button is absent, so a changed
    // template fails by name instead of through a null pointer. The press goes through the event
    // system, and its result tells the caller whether the button took it.
    Press Click(GameObject& root, const char* path) {
        GameObject* o = root.Find(path);
        if (!o || !o->GetComponent<Button>()) throw std::logic_error(std::string("no button ") + path);
        return UIEventSystem::Current().PressButton(*o->GetComponent<Button>());
    }
};

TEST_F(AssetsTemplatesTest, TheStartUpMakesTheAssetsCentreAndTheCooldownsAndBothOutliveSceneLoads) {
    // The fixture brings its own assets object. It goes first, with a frame to finish the removal,
    // so the instance found below is the one CreatePreloads made.
    Destroy(assets.gameObject());
    Frame();
    SceneManager::Register("Plain", [](Scene&) {});
    CreatePreloads();
    ASSERT_NE(PlayerAssetsCenter::Instance(), nullptr);
    ASSERT_NE(ItemCDManager::Instance(), nullptr);
    DiamondTimingRewardProcessor& timing = Timing();
    EXPECT_EQ(timing.diamondsReward, (std::array{20, 20, 20})) << "from content/assets/cooldowns.json";
    EXPECT_FLOAT_EQ(ItemCDManager::Instance()->TimerInterval, 0.2f);
    ASSERT_TRUE(DiamondTimingRewardProcessor::TryStartTimingReward({1, 1, 1}));
    SceneManager::LoadScene("Plain");
    Frame();
    SceneManager::LoadScene("Plain");
    Frame();
    // Compared by address: a processor made anew by a scene load could hold the same values but
    // would not be the one whose cooldown was started.
    EXPECT_EQ(ItemCDManager::GetProcessor<DiamondTimingRewardProcessor>(), &timing);
    EXPECT_TRUE(timing.Ticking);
    EXPECT_NE(PlayerAssetsCenter::Instance(), nullptr);

    // A payer's shortfall opens the shared panel template on its canvas.
    ASSERT_NE(PreloadedTemplates::Instance(), nullptr);
    ASSERT_TRUE(PreloadedTemplates::Instance()->diamondCDPanel);
    GameObject& screen = CreateUIObject("Screen", nullptr);
    screen.AddComponent<Canvas>();
    DiamondsCDPanel* panel =
        DiamondsCDPanel::StartPanel(*screen.GetComponent<Canvas>(), *PreloadedTemplates::Instance()->diamondCDPanel);
    ASSERT_NE(panel, nullptr);
    Run(0.5);
    // Half a second and a few frames into the 120 s cooldown a little over 119 s are left, and the
    // text drops the fraction.
    EXPECT_EQ(panel->cdText->text(), "Free diamonds in 119s");
}

TEST_F(AssetsTemplatesTest, TheTimedRewardPanelCountsDownAndItsButtonsWork) {
    Instantiate(*CDManagerTemplate());
    // The second colour has 0 against a price of 2, which is the shortfall that lets the cooldown
    // start.
    Hold({3, 0, 3});
    DiamondTimingRewardProcessor::TryStartTimingReward({2, 2, 2});
    Frame();
    DiamondsCDPanel* panel = DiamondsCDPanel::StartPanel(*canvas.GetComponent<Canvas>(), *DiamondsCDPanelTemplate());
    ASSERT_NE(panel, nullptr);
    GameObject& root = panel->gameObject();
    Run(0.5);
    EXPECT_EQ(panel->cdText->text(), "Free diamonds in 119s");
    EXPECT_TRUE(panel->tipsText->gameObject().activeInHierarchy());
    EXPECT_FALSE(panel->tipsText->text().empty());
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "no text for term")) << "every term of the panel has a text";
    EXPECT_FALSE(root.Find("KettoAd")->activeSelf());
    EXPECT_EQ(panel->diamondHud->diamondTexts[0]->text(), "3");
    EXPECT_EQ(Click(root, "Frame/VideoRewardAdButton"), Press::Pressed);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no ad hub")) << "the sim's test without ads";
    EXPECT_EQ(Click(root, "Frame/CloseButton"), Press::Pressed);
    // A Ref turns false once its object is destroyed, so it can still be asked after the frame,
    // when the plain reference root may no longer be used.
    Ref<GameObject> closed = &root;
    Frame();
    EXPECT_FALSE(closed);
    EXPECT_EQ(Timing().onTicking.Count(), 0u);
}

TEST_F(AssetsTemplatesTest, TheRewardPanelShowsItsAmountsAndATapSendsThemToTheCounter) {
    GameObject& panelObject = Instantiate(*RewardAnimPanelTemplate(), &canvas);
    auto& panel = *panelObject.GetComponent<RewardAnimPanel>();
    DiamondsHUD& hud = MakeHUD(canvas, "DiamondsHUD", 300);
    // The two amounts stay apart in the text, "5 + 2" for the first colour, but reach the store as
    // one sum: 5 + 2 = 7, 0 + 0 = 0 and 5 + 0 = 5, as the last check reads.
    panel.StartRewardAnim({5, 0, 5}, {2, 0, 0}, &hud, nullptr);
    Frame();
    EXPECT_EQ(panel.texts[0]->text(), "5 + 2");
    EXPECT_TRUE(panelObject.Find("DY")->activeSelf());
    ASSERT_EQ(UIEventSystem::Current().PressButton(*panelObject.GetComponent<Button>()), Press::Pressed);
    EXPECT_FALSE(panelObject.activeSelf());
    Run(2.2);
    EXPECT_EQ(Stored(), (std::array{7, 0, 5}));
}

}  // namespace
}  // namespace prism::test
