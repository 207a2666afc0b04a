// The small behaviours the screens share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "audio/audio_manager.hpp"
#include "audio_manager_object.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui_helpers/auto_scale_with_screen.hpp"
#include "ui_helpers/button_click_effect.hpp"
#include "ui_helpers/localization_string_extension.hpp"
#include "ui_helpers/localization_text_extension.hpp"
#include "ui_helpers/text_helper.hpp"
#include "ui_helpers/tween_object.hpp"

namespace prism {
namespace {

constexpr float DT = 1.0f / 60;

TEST(ButtonClickEffect, EveryClickPlaysTheEffectAtItsVolumeUntilDestroyed) {
    AudioManager::SetSoundVolume(0.5f);
    Engine engine;
    NullAudio& audio = AudioSystem::Install(engine, std::make_unique<NullAudio>());
    test::MakeAudioManager();
    GameObject& object = CreateUIObject("Button", nullptr);
    auto& button = object.AddComponent<Button>();
    auto& effect = object.AddComponent<ButtonClickEffect>();
    effect.effectClip = std::make_shared<const AudioClip>("Click", std::vector<float>(100), 1000, 1);
    effect.volume = 0.8f;
    // Runs a frame over the new components before the first press.
    engine.Frame(DT);

    // Both presses fall between the same two frames, and each must still be heard.
    button.Press();
    button.Press();
    ASSERT_EQ(audio.CountPlayed("Click"), 2);
    // The sound volume and the effect's own volume multiply: 0.5 x 0.8 = 0.4.
    EXPECT_NEAR(audio.played().back().volume, 0.4f, 1e-6);
    EXPECT_TRUE(audio.played().back().oneShot);

    // Removes the effect alone and leaves the button. After the frame that completes the
    // destruction a press must add no play, so the effect no longer answers the click.
    Destroy(effect);
    engine.Frame(DT);
    button.Press();
    EXPECT_EQ(audio.CountPlayed("Click"), 2);
}

TEST(ButtonClickEffect, AnObjectWithoutAButtonIsLeftAlone) {
    Engine engine;
    GameObject::Create("Plain").AddComponent<ButtonClickEffect>();
    engine.RunFrames(2, DT);
    // A failure inside a component shows up as a logged exception and not as one thrown into the
    // test, so the log is what has to be checked.
    EXPECT_EQ(Log::Count(LogLevel::Exception), 0);
}

class TweenObjectTest : public ::testing::Test {
protected:
    Engine engine;
    Game& game = GameObject::Create("Game").AddComponent<Game>();
    GameObject& object = GameObject::Create("Flying");
    TweenObject& tween = object.AddComponent<TweenObject>();
    // Turns false once the object is destroyed. The plain references above cannot tell, so the
    // tests ask the handle before they touch object or tween.
    Ref<GameObject> handle{&object};
};

TEST_F(TweenObjectTest, SlowsDownNearTheEndAndStopsShortOfItThenDestroysItself) {
    // Starts hidden so that the checks below show StartTween both activating the object and
    // putting it at the start, before any frame has run.
    object.SetActive(false);
    tween.StartTween({0, 0, 0}, {0, 20, 0});
    EXPECT_TRUE(object.activeSelf());
    EXPECT_EQ(object.transform().position(), Vec3(0, 0, 0));
    std::vector<float> steps;
    float last = 0;
    // The handle comes first, because the tween goes with its object. The limit of 2000 frames
    // makes a movement that never ends fail the test instead of hanging it.
    while (handle && tween.InTween() && steps.size() < 2000) {
        engine.Frame(DT);
        // The frame may have destroyed the object, and its position can no longer be read then.
        // The last position seen stays in last.
        if (!handle) break;
        steps.push_back(object.transform().position().y - last);
        last = object.transform().position().y;
    }
    ASSERT_FALSE(handle) << "destroyed when the movement ends";
    ASSERT_GT(steps.size(), 10u);
    // Each step covers a sixtieth of the way that is left, so the first is 20 / 60, about 0.33,
    // and the later ones shrink with the distance.
    EXPECT_NEAR(steps[0], 20 * DT, 1e-4) << "the first step covers dt x speed of the way";
    EXPECT_LT(steps[steps.size() - 2], steps[0]);
    // It stops once a step would be under 0.1: 0.1 / (dt x speed) = 6 units before the end.
    EXPECT_NEAR(last, 14, 0.15);
}

TEST_F(TweenObjectTest, StartEqualToEndStopsOnTheFirstFrameAndDestroysItselfByDefault) {
    // With no way to go, the first step is already shorter than the length at which a movement
    // ends.
    tween.StartTween({1, 2, 3}, {1, 2, 3});
    engine.Frame(DT);
    // Its object is gone by the end of that frame, so nothing of it may be read after.
    EXPECT_FALSE(handle) << "stopped and destroyed in its first frame";
}

TEST_F(TweenObjectTest, WithoutAutoDestroyItStaysWhereItStopped) {
    tween.autoDestroy = false;
    tween.StartTween({1, 2, 3}, {1, 2, 3});
    // By default the object would be gone after one frame. Three frames show that it stays for
    // good.
    engine.RunFrames(3, DT);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(tween.InTween());
    EXPECT_EQ(object.transform().position(), Vec3(1, 2, 3));
}

TEST_F(TweenObjectTest, StopTweenHoldsItAndAPauseNeitherMovesNorEndsIt) {
    tween.StartTween({0, 0, 0}, {10, 0, 0});
    engine.RunFrames(5, DT);
    // A paused frame moves the object by nothing, which must not be taken for the short step that
    // ends a movement.
    game.PauseGame();
    const Vec3 held = object.transform().position();
    engine.RunFrames(30, DT);
    ASSERT_TRUE(handle) << "a paused game does not end the movement";
    EXPECT_TRUE(tween.InTween());
    EXPECT_EQ(object.transform().position(), held);
    game.ResumeGame();
    // One frame after resuming is enough to move again: the movement goes on from where it was
    // held and needs no new StartTween.
    engine.Frame(DT);
    EXPECT_GT(object.transform().position().x, held.x);

    // Stopping by hand is not arriving: the object stays alive although autoDestroy still has its
    // default, under which a finished movement destroys it.
    tween.StopTween();
    const Vec3 stopped = object.transform().position();
    engine.RunFrames(5, DT);
    ASSERT_TRUE(handle);
    EXPECT_EQ(object.transform().position(), stopped);
}

// One screen size and the matchWidthOrHeight expected for it: 0 follows the width, 1 the height.
// The name also becomes part of the test's name.
struct AspectCase {
    const char* name;
    int width;
    int height;
    float match;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages. It must
// stay in the namespace of AspectCase, or the raw bytes are printed instead.
void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }

class AutoScaleWithScreenTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AutoScaleWithScreenTest, ANarrowerScreenMatchesWidthAnyOtherHeight) {
    const AspectCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Engine engine;
    GameObject& ui = GameObject::Create("UI");
    auto& scaler = ui.AddComponent<CanvasScaler>();
    // Neither of the two possible results, so a scaler that was never adjusted fails the check
    // below.
    scaler.matchWidthOrHeight = 0.5f;
    ui.AddComponent<AutoScaleWithScreen>();
    ui.AddComponent<Canvas>();
    engine.Frame(DT);
    EXPECT_EQ(scaler.matchWidthOrHeight, c.match);

    // A live resize, to a shape that scales the other way, ends where a
    // start at the new size would.
    if (c.match == 0) Screen::SetSize(1920, 1080);
    else Screen::SetSize(1024, 768);
    // The scaler from the start has to pick up the new size in this frame. The second one, made
    // afterwards, never knew the old size and serves as the reference.
    engine.Frame(DT);
    GameObject& fresh = GameObject::Create("FreshUI");
    auto& freshScaler = fresh.AddComponent<CanvasScaler>();
    fresh.AddComponent<AutoScaleWithScreen>();
    engine.Frame(DT);
    EXPECT_EQ(scaler.matchWidthOrHeight, freshScaler.matchWidthOrHeight);
    // Makes sure that the resize really called for the other value; otherwise the comparison above
    // would prove nothing.
    EXPECT_NE(scaler.matchWidthOrHeight, c.match);
}

// Width over height decides: 1024 / 768 is 1.33 and gives 0, 1920 / 1080 is 1.78 and gives 1, and
// portrait, at 0.56, gives 0 again. The last argument turns each case into a test name suffix, so
// the names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Aspects, AutoScaleWithScreenTest,
                         ::testing::Values(AspectCase{"FourByThree", 1024, 768, 0},
                                           AspectCase{"SixteenByNine", 1920, 1080, 1},
                                           AspectCase{"SixteenByNineSmall", 1280, 720, 1},
                                           AspectCase{"NineteenAndAHalfByNine", 2340, 1080, 1},
                                           AspectCase{"Portrait", 1080, 1920, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoScaleWithScreen, FaultsOfTheObjectAreReported) {
    Engine engine;
    GameObject::Create("NoScaler").AddComponent<AutoScaleWithScreen>();
    GameObject& bad = GameObject::Create("BadReference");
    auto& scaler = bad.AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 0.5f;
    // A reference height of zero allows no aspect ratio to be worked out. The object is reported
    // and its scaler keeps the 0.5 it was given.
    bad.AddComponent<AutoScaleWithScreen>().standard_height = 0;
    engine.Frame(DT);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no CanvasScaler"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not positive"));
    EXPECT_EQ(scaler.matchWidthOrHeight, 0.5f);
}

// A parameter is written as {[NAME]} inside a term. The Hebrew "NoCombo" mixes letters with a
// number, which lets a test see that only the letters are turned round for display.
constexpr const char* TERMS = R"({
  "languages": [{"name": "English", "code": "en"}, {"name": "Hebrew", "code": "he", "rightToLeft": true}],
  "terms": {
    "ScoreFormat": {"en": "Score {[SCORE]}", "he": "ניקוד {[SCORE]}"},
    "Pair": {"en": "{[A]} and {[B]}"},
    "NoCombo": {"en": "No Combo", "he": "אין 12"}
  }
})";

class LocalizationExtensionTest : public ::testing::Test {
protected:
    LocalizationExtensionTest() {
        LocalizationManager::LoadSource(TERMS);
        // A text that none of the terms gives, so a label that a refused call should have left
        // alone can be recognised.
        text.SetText("as built");
    }
    using L = LocalizationTextExtension;

    Engine engine;
    GameObject& object = CreateUIObject("Label", nullptr);
    Text& text = object.AddComponent<Text>();
};

TEST_F(LocalizationExtensionTest, ATextWithoutALocaliserIsLeftUnchanged) {
    EXPECT_EQ(L::GetLocalize(text), nullptr);
    EXPECT_FALSE(L::SetLocalizedTerm(text, "NoCombo"));
    // Parameters alone are not enough: without a Localize on the object there is still nothing to
    // take the term.
    object.AddComponent<LocalizationParamsManager>();
    EXPECT_FALSE(L::SetLocalizedTerm(text, "ScoreFormat", "SCORE", 5));
    EXPECT_EQ(text.text(), "as built");
}

TEST_F(LocalizationExtensionTest, WithoutAParameterComponentTheParameterFormsSetNothing) {
    Localize& localize = object.AddComponent<Localize>();
    // A first term is set so that a refused call can be seen to leave both the term and the shown
    // text as they were, with no half-made change.
    ASSERT_TRUE(L::SetLocalizedTerm(text, "NoCombo"));
    EXPECT_EQ(text.text(), "No Combo");
    EXPECT_EQ(L::GetLocalizationParamsManager(text), nullptr);
    EXPECT_FALSE(L::SetLocalizedTerm(text, "ScoreFormat", "SCORE", 5));
    EXPECT_FALSE(L::SetLocalizedTerm(text, "ScoreFormat", {{"SCORE", 5}}));
    L::SetLocalizedParameter(text, "SCORE", 5);
    EXPECT_EQ(localize.term(), "NoCombo");
    EXPECT_EQ(text.text(), "No Combo");
}

TEST_F(LocalizationExtensionTest, TermsWithParametersShowTheirValues) {
    object.AddComponent<Localize>();
    auto& params = object.AddComponent<LocalizationParamsManager>();
    ASSERT_TRUE(L::SetLocalizedTerm(text, "ScoreFormat", "SCORE", 1234));
    EXPECT_EQ(text.text(), "Score 1234");
    // Two kinds of value: the number is shown as it is, while the string is looked up as a term.
    ASSERT_TRUE(L::SetLocalizedTerm(text, "Pair", {{"A", -7}, {"B", std::string("NoCombo")}}));
    EXPECT_EQ(text.text(), "-7 and No Combo") << "a value naming a term is shown translated";
    // Changes one parameter in place: the term is not set again, and B keeps its value.
    L::SetLocalizedParameter(text, "A", 3);
    EXPECT_EQ(text.text(), "3 and No Combo");
    EXPECT_EQ(*params.GetParameterValue("A"), "3");

    ASSERT_TRUE(L::SetLocalizedTerm(text, "ScoreFormat", "SCORE", 9));
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("he"));
    std::string expected = LocalizationStringExtension::GetLocalizedString("ScoreFormat");
    // Puts the value into the translated text by hand: the first 9 is the length of "{[SCORE]}",
    // the "9" is the score. This needs the placeholder to come through the display ordering in one
    // piece.
    expected.replace(expected.find("{[SCORE]}"), 9, "9");
    EXPECT_EQ(text.text(), expected) << "the term follows the language, its parameters kept";
}

TEST_F(LocalizationExtensionTest, StringsAreTranslatedInDisplayOrderWithoutParameters) {
    EXPECT_EQ(LocalizationStringExtension::GetLocalizedString("ScoreFormat"), "Score {[SCORE]}");
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("he"));
    // The letters are reversed and the number moves to the front, but it still reads 12 and not
    // 21.
    EXPECT_EQ(LocalizationStringExtension::GetLocalizedString("NoCombo"), "12 ןיא") << "numbers keep their order";
    // An unknown term comes back as its own name, with a warning in the log.
    EXPECT_EQ(LocalizationStringExtension::GetLocalizedString("Missing"), "Missing");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Missing"));
}

TEST(TextHelper, CopiesToAndPastesFromTheClipboard) {
    ASSERT_TRUE(TextHelper::CopyToPasteboard("player-42 ✓"));
    EXPECT_EQ(TextHelper::GetTextFromPasteboard(), "player-42 ✓");
    // Copying an empty string replaces what was there; it is not passed over as nothing to copy.
    ASSERT_TRUE(TextHelper::CopyToPasteboard(""));
    EXPECT_EQ(TextHelper::GetTextFromPasteboard(), "");
}

}  // namespace
}  // namespace prism
