#pragma once
// The game's terms and their translations, and the current language.
//
// Data (content/l10n/terms.json, loaded on first use):
//   {
//     "languages": [ {"name": "English", "code": "en"},
//                    {"name": "Arabic", "code": "ar", "rightToLeft": true} ],
//     "terms": { "ScoreFormat": {"en": "Score {[SCORE]}", "ar": "…"} }
//   }
// The first language is the default and the fallback: a term without a
// translation in the current language shows its text in the first language.
// A term with no text at all shows its own name, and a warning is logged
// (once per term). The empty term shows nothing.
//
// Parameters are written "{[NAME]}" in a translation and filled in by a
// LocalizationParamsManager on the text's object; a placeholder without a
// value is left as it is, so the gap is visible.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.hpp"

namespace prism {

class LocalizationManager {
public:
    static constexpr const char* CONTENT_FILE = "l10n/terms.json";

    // Replaces all terms and languages. Throws std::runtime_error naming the
    // fault for data that is not of the form above; the old data then stays.
    static void LoadSource(std::string_view json);
    // Forgets everything; the next use loads the content file again.
    static void Reset();

    static std::vector<std::string> GetAllLanguages();
    // By name or code; false (and a warning) for a language the data lacks.
    static bool SetCurrentLanguage(std::string_view nameOrCode);
    static std::string CurrentLanguage();
    static std::string CurrentLanguageCode();
    static bool IsRightToLeft();

    static bool HasTerm(std::string_view term);
    // The term's text in the current language (or the fallback); false when it has none.
    // `fixForRightToLeft` puts the text of a right-to-left language in display order.
    static bool TryGetTranslation(std::string_view term, std::string& out, bool fixForRightToLeft = true);
    // As above; a missing term gives its name and a warning.
    static std::string GetTranslation(std::string_view term, bool fixForRightToLeft = true);

    // Raised after the language or the data changed; Localize components refresh on it.
    static Event<>& onLocalize();
};

}  // namespace prism
