/*
 * Checks the way from a table of languages and terms to the text that a label shows. Localize
 * looks up its term through LocalizationManager, takes parameter values from the
 * LocalizationParamsManager on the same object and writes the result to the Text there. A change
 * of term, parameter or language must show at once, without a frame being run. Further tests cover
 * the reversal of right-to-left text, the refusal of faulty sources and the terms the game needs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/l10n/right_to_left.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

// The gaps in the table matter. XCombo has only English, the first language and so the fallback,
// while OnlyFrench has no English and therefore nothing to fall back to. "Red" is a term so that
// it can also be used as a parameter value.
constexpr const char* DATA = R"({
  "languages": [
    {"name": "English", "code": "en"},
    {"name": "French", "code": "fr"},
    {"name": "Hebrew", "code": "he", "rightToLeft": true}
  ],
  "terms": {
    "ScoreFormat": {"en": "Score {[SCORE]}", "fr": "Score : {[SCORE]}", "he": "ניקוד {[SCORE]}"},
    "XCombo": {"en": "{[NUM]} x Combo {[NUM]}"},
    "Greeting": {"en": "Hi {[WHO]}", "fr": "Salut {[WHO]}"},
    "Red": {"en": "red", "fr": "rouge"},
    "OnlyFrench": {"fr": "bonjour"}
  }
})";

class Localization : public ::testing::Test {
protected:
    // The source comes first, because a language can be chosen only if it is known. It may be
    // given by code, as here, or by name, as in "French".
    void SetUp() override {
        LocalizationManager::LoadSource(DATA);
        LocalizationManager::SetCurrentLanguage("en");
    }

    // Builds a label with Text and, unless told otherwise, both localisation components, so a test
    // can leave one out. The object is not deleted here; the caller gets only a reference.
    Text& MakeText(bool withLocalize = true, bool withParams = true) {
        GameObject& o = CreateUIObject("Label", nullptr);
        Text& t = o.AddComponent<Text>();
        if (withParams) o.AddComponent<LocalizationParamsManager>();
        if (withLocalize) o.AddComponent<Localize>();
        return t;
    }
    // Built with the fixture, so it exists before SetUp and until the test body is over.
    Engine engine;
};

TEST_F(Localization, TermsWithParametersFollowTheLanguage) {
    Text& text = MakeText();
    auto& localize = *text.gameObject().GetComponent<Localize>();
    auto& params = *text.gameObject().GetComponent<LocalizationParamsManager>();
    localize.SetTerm("ScoreFormat");
    EXPECT_EQ(text.text(), "Score {[SCORE]}") << "a parameter without a value stays visible";
    // No SetTerm follows: setting a parameter has to refresh the label by itself.
    params.SetParameterValue("SCORE", "120");
    EXPECT_EQ(text.text(), "Score 120");
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("French"));
    EXPECT_EQ(text.text(), "Score : 120");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "fr");
    params.SetParameterValue("SCORE", "7");
    EXPECT_EQ(text.text(), "Score : 7");
}

TEST_F(Localization, ParametersRepeatAndMayBeTerms) {
    Text& text = MakeText();
    auto& params = *text.gameObject().GetComponent<LocalizationParamsManager>();
    // Here the value is set before the term, the other way round from the test before. Both orders
    // must work, and one value fills both places in the text.
    params.SetParameterValue("NUM", "5");
    text.gameObject().GetComponent<Localize>()->SetTerm("XCombo");
    EXPECT_EQ(text.text(), "5 x Combo 5");

    text.gameObject().GetComponent<Localize>()->SetTerm("Greeting");
    params.SetParameterValue("WHO", "Red");
    EXPECT_EQ(text.text(), "Hi red") << "a value naming a term is translated";
    // False turns off the translation of the value, so "Red" stays as given instead of becoming
    // the term's text "red".
    params.SetParameterValue("WHO", "Red", false);
    EXPECT_EQ(text.text(), "Hi Red");
    // The result is a pointer, and null means that no value was set under that name.
    ASSERT_NE(params.GetParameterValue("WHO"), nullptr);
    EXPECT_EQ(params.GetParameterValue("NOPE"), nullptr);
}

TEST_F(Localization, MissingTermsAndFallbacks) {
    Text& text = MakeText();
    auto& localize = *text.gameObject().GetComponent<Localize>();
    localize.SetTerm("NoSuchTerm");
    EXPECT_EQ(text.text(), "NoSuchTerm");
    // Asks for the missing term again, once through the label and once directly, so that the count
    // shows the later requests stay silent.
    localize.SetTerm("NoSuchTerm");
    EXPECT_EQ(LocalizationManager::GetTranslation("NoSuchTerm"), "NoSuchTerm");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1) << "warned once per term";

    localize.SetTerm("");
    EXPECT_EQ(text.text(), "") << "the empty term clears the text";

    LocalizationManager::SetCurrentLanguage("fr");
    localize.SetTerm("XCombo");
    EXPECT_EQ(text.text(), "{[NUM]} x Combo {[NUM]}") << "falls back to the first language";
    std::string out;
    // With English current, the fallback is English itself. The French text is not tried, so the
    // lookup fails.
    LocalizationManager::SetCurrentLanguage("en");
    EXPECT_FALSE(LocalizationManager::TryGetTranslation("OnlyFrench", out)) << "no fallback text exists";
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Klingon"));
    // A refused language leaves the current one in place.
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
}

TEST_F(Localization, TextWithoutLocaliserOrTextlessLocaliser) {
    Text& plain = MakeText(false, false);
    plain.SetText("keep");
    LocalizationManager::SetCurrentLanguage("fr");
    EXPECT_EQ(plain.text(), "keep");

    GameObject& bare = GameObject::Create("Bare");
    auto& localize = bare.AddComponent<Localize>();
    // Two terms are set on an object without a Text, yet only one warning may be logged.
    localize.SetTerm("Red");
    localize.SetTerm("Greeting");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains("no Text"));
}

TEST_F(Localization, RightToLeftLanguages) {
    Text& text = MakeText();
    LocalizationManager::SetCurrentLanguage("he");
    EXPECT_TRUE(LocalizationManager::IsRightToLeft());
    text.gameObject().GetComponent<LocalizationParamsManager>()->SetParameterValue("SCORE", "1250");
    text.gameObject().GetComponent<Localize>()->SetTerm("ScoreFormat");
    // The letters reversed for display; the placeholder stayed whole, the number reads left to right.
    EXPECT_EQ(text.text(), "1250 דוקינ");
    // False asks for the text as stored, before the reversal for display. The placeholder is still
    // there because the value was set on the label's own object and not in the manager.
    std::string raw;
    ASSERT_TRUE(LocalizationManager::TryGetTranslation("ScoreFormat", raw, false));
    EXPECT_EQ(raw, "ניקוד {[SCORE]}");
}

TEST(RightToLeft, ReversesCharactersKeepingNumbersAndPlaceholders) {
    struct Case {
        const char* in;
        const char* out;
        bool keepNumbers;
    };
    // A comma or point between digits belongs to the number, but one at the end does not: "1,000."
    // gives ".1,000". Without keepNumbers 12.5 turns into 5.21. A placeholder that is never closed
    // is reversed like plain text. The byte FF is not valid UTF-8 and moves as one character; its
    // expected text is split in two because the letter a is a hex digit and would join the escape.
    const Case cases[] = {
        {"abc", "cba", true},
        {"", "", true},
        {"אב 12.5 ג", "ג 12.5 בא", true},
        {"אב 12.5 ג", "ג 5.21 בא", false},
        {"1,000.", ".1,000", true},
        {"{[NUM]}x", "x{[NUM]}", true},
        {"{[open", "nepo[{", true},
        {"a\xFF", "\xFF" "a", true},
    };
    for (const auto& c : cases) EXPECT_EQ(RightToLeft::Fix(c.in, c.keepNumbers), c.out) << c.in;
}

TEST(LocalizationData, BadDataIsRejectedAndTheOldKept) {
    // Loads good data first, so that there is something a failed load could destroy.
    LocalizationManager::LoadSource(DATA);
    // Among the faults are a language without a code, a code used twice, a term in a language that
    // is not listed, a text that is a number, a flag that is a string and a source without terms.
    const char* bad[] = {
        "not json",
        "[]",
        R"({"languages": [], "terms": {}})",
        R"({"languages": [{"name": "English"}], "terms": {}})",
        R"({"languages": [{"name": "English", "code": "en"}, {"name": "E2", "code": "en"}], "terms": {}})",
        R"({"languages": [{"name": "English", "code": "en"}], "terms": {"A": {"de": "x"}}})",
        R"({"languages": [{"name": "English", "code": "en"}], "terms": {"A": {"en": 3}}})",
        R"({"languages": [{"name": "English", "code": "en", "rightToLeft": "yes"}], "terms": {}})",
        R"({"languages": [{"name": "English", "code": "en"}]})",
        // A number no double holds is JSON's own out-of-range error, not a parse error.
        R"({"languages": [{"name": "English", "code": "en"}], "terms": {}, "x": 1e999})",
    };
    for (const char* json : bad) EXPECT_THROW(LocalizationManager::LoadSource(json), std::runtime_error) << json;
    EXPECT_TRUE(LocalizationManager::HasTerm("Greeting"));
}

TEST(LocalizationData, ContentFileHasTheGameTerms) {
    // Loads no source itself: the terms must already be in place, with English current.
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    for (const char* term : {"NoCombo", "XCombo", "ScoreFormat", "NewRecord", "BestFormat", "TimingFormatSec",
                             "NoRewards", "SoundOn", "SoundOff", "MusicOn", "MusicOff", "InputTypeKeyboard",
                             "InputTypeSwipe", "InputTypeTap", "InputTypeUnknow", "RateAskGooglePlayTips",
                             "ShareTextFormat", "CLBLoading", "CLBNoRankingEntry", "CLBLoadingFailure"})
        EXPECT_TRUE(LocalizationManager::HasTerm(term)) << term;
    // The parameters the screens fill in are in every language's text.
    for (const auto& language : LocalizationManager::GetAllLanguages()) {
        LocalizationManager::SetCurrentLanguage(language);
        // Nothing fills the placeholders here, so they must still be in the text. A translation
        // that lost one would show its sentence without the number.
        EXPECT_NE(LocalizationManager::GetTranslation("XCombo").find("{[NUM]}"), std::string::npos) << language;
        EXPECT_NE(LocalizationManager::GetTranslation("ScoreFormat").find("{[SCORE]}"), std::string::npos);
        EXPECT_NE(LocalizationManager::GetTranslation("BestFormat").find("{[SCORE]}"), std::string::npos);
        EXPECT_NE(LocalizationManager::GetTranslation("TimingFormatSec").find("{[NUM]}"), std::string::npos);
    }
}

}  // namespace
}  // namespace prism
