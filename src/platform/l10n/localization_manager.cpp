/*
 * Keeps the languages and terms in one process-wide State and answers lookups against it. Lookups
 * go through Loaded(), which reads the content file on first use, while LoadSource and Reset
 * replace what is held. Parse builds a complete Source before the old one is touched, and each
 * term's row has one slot per language, so one index serves both lists. Listeners are told after
 * the language or the data has changed. Nothing here locks, so calls must come from one thread at
 * a time.
 */
#include "platform/l10n/localization_manager.hpp"

#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/content_path.hpp"
#include "platform/core/log.hpp"
#include "platform/l10n/right_to_left.hpp"

namespace prism {
namespace {

struct Language {
    std::string name;
    std::string code;
    bool rightToLeft = false;
};

// Every row in terms is as long as languages, and Parse refuses an empty language list, so the row
// of an existing term can be indexed with 0 and with State::current.
struct Source {
    std::vector<Language> languages;
    // Per term, its text in each language by index ("" where it has none).
    std::map<std::string, std::vector<std::string>, std::less<>> terms;
};

struct State {
    Source source;
    std::size_t current = 0;
    bool loaded = false;
    std::set<std::string, std::less<>> warned;
    Event<> localize;
};

State& Get() {
    static State state;
    return state;
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("localization data: " + what); }

Source Parse(std::string_view text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a number too large to hold is not a parse_error
        Fail(e.what());
    }
    if (!doc.is_object()) Fail("the top level must be an object");
    Source src;
    const auto languages = doc.find("languages");
    if (languages == doc.end() || !languages->is_array() || languages->empty())
        Fail("\"languages\" must be a non-empty array");
    for (const auto& l : *languages) {
        if (!l.is_object() || !l.contains("name") || !l["name"].is_string() || !l.contains("code") ||
            !l["code"].is_string())
            Fail("every language needs a string \"name\" and \"code\"");
        Language lang{l["name"].get<std::string>(), l["code"].get<std::string>(), false};
        if (auto rtl = l.find("rightToLeft"); rtl != l.end()) {
            if (!rtl->is_boolean()) Fail("\"rightToLeft\" of " + lang.name + " must be true or false");
            lang.rightToLeft = rtl->get<bool>();
        }
        // Names must be unique as well as codes, because SetCurrentLanguage accepts either and
        // takes the first match.
        for (const auto& other : src.languages)
            if (other.code == lang.code || other.name == lang.name) Fail("language listed twice: " + lang.name);
        src.languages.push_back(std::move(lang));
    }
    const auto terms = doc.find("terms");
    if (terms == doc.end() || !terms->is_object()) Fail("\"terms\" must be an object");
    for (const auto& [term, texts] : terms->items()) {
        if (!texts.is_object()) Fail("term " + term + " must map language codes to texts");
        // Slots start empty and stay so for languages the term leaves out, which is the cue for
        // TryGetTranslation to fall back. With languages en and ar and a term that gives only en,
        // slot 0 has the text and slot 1 stays empty.
        std::vector<std::string> row(src.languages.size());
        for (const auto& [code, value] : texts.items()) {
            std::size_t i = 0;
            while (i < src.languages.size() && src.languages[i].code != code) ++i;
            if (i == src.languages.size()) Fail("term " + term + " has a text in an unknown language: " + code);
            if (!value.is_string()) Fail("term " + term + " in " + code + " must be a string");
            row[i] = value.get<std::string>();
        }
        src.terms.emplace(term, std::move(row));
    }
    return src;
}

State& Loaded() {
    State& s = Get();
    if (!s.loaded) {
        // Set before the attempt, so a missing or faulty file is logged once instead of being read
        // again on every lookup. Reset allows another try.
        s.loaded = true;
        try {
            LocalizationManager::LoadSource(ReadContentFile(LocalizationManager::CONTENT_FILE));
        } catch (const std::exception& e) {
            Log::Error(std::string("localization data not loaded: ") + e.what());
        }
    }
    return s;
}

const Language* CurrentLang(State& s) {
    return s.current < s.source.languages.size() ? &s.source.languages[s.current] : nullptr;
}

}  // namespace

void LocalizationManager::LoadSource(std::string_view json) {
    Source src = Parse(json);
    State& s = Get();
    // Copied, since CurrentLang points into the source that is replaced on the next line. The code
    // is searched for again below because the language may have another index in the new data; if
    // it is gone, index 0 stands.
    std::string keep = CurrentLang(s) ? CurrentLang(s)->code : std::string();
    s.source = std::move(src);
    s.loaded = true;
    s.current = 0;
    for (std::size_t i = 0; i < s.source.languages.size(); ++i)
        if (s.source.languages[i].code == keep) s.current = i;
    s.warned.clear();
    // Raised last, because a listener may look up terms at once and must find the new data and
    // index.
    s.localize.Raise();
}

// Keeps the listeners and raises no event; they are told when a later lookup has loaded the file
// again.
void LocalizationManager::Reset() {
    State& s = Get();
    s.source = {};
    s.current = 0;
    s.loaded = false;
    s.warned.clear();
}

std::vector<std::string> LocalizationManager::GetAllLanguages() {
    std::vector<std::string> names;
    for (const auto& l : Loaded().source.languages) names.push_back(l.name);
    return names;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view nameOrCode) {
    State& s = Loaded();
    for (std::size_t i = 0; i < s.source.languages.size(); ++i) {
        const Language& l = s.source.languages[i];
        if (l.name != nameOrCode && l.code != nameOrCode) continue;
        // Choosing the language that is already current succeeds without an event.
        if (i != s.current) {
            s.current = i;
            s.localize.Raise();
        }
        return true;
    }
    Log::Warning("localization: no such language: " + std::string(nameOrCode));
    return false;
}

std::string LocalizationManager::CurrentLanguage() {
    const Language* l = CurrentLang(Loaded());
    return l ? l->name : std::string();
}

std::string LocalizationManager::CurrentLanguageCode() {
    const Language* l = CurrentLang(Loaded());
    return l ? l->code : std::string();
}

bool LocalizationManager::IsRightToLeft() {
    const Language* l = CurrentLang(Loaded());
    return l && l->rightToLeft;
}

// True also for a term listed without any text, for which TryGetTranslation returns false.
bool LocalizationManager::HasTerm(std::string_view term) {
    const auto& terms = Loaded().source.terms;
    return terms.find(term) != terms.end();
}

bool LocalizationManager::TryGetTranslation(std::string_view term, std::string& out, bool fixForRightToLeft) {
    State& s = Loaded();
    auto it = s.source.terms.find(term);
    if (it == s.source.terms.end()) return false;
    const std::vector<std::string>& texts = it->second;
    const std::string* text = &texts[s.current];
    if (text->empty()) text = &texts[0];
    if (text->empty()) return false;
    out = fixForRightToLeft && IsRightToLeft() ? RightToLeft::Fix(*text) : *text;
    return true;
}

std::string LocalizationManager::GetTranslation(std::string_view term, bool fixForRightToLeft) {
    std::string out;
    // An empty term returns the still empty out before any lookup, so it causes no warning.
    if (term.empty() || TryGetTranslation(term, out, fixForRightToLeft)) return out;
    State& s = Get();
    // The insert succeeds only for a term not yet in the set, so a text that is refreshed often
    // does not fill the log. A language change does not clear the set; LoadSource and Reset do.
    if (s.warned.insert(std::string(term)).second)
        Log::Warning("localization: no text for term \"" + std::string(term) + "\" in " + CurrentLanguage());
    return std::string(term);
}

Event<>& LocalizationManager::onLocalize() { return Get().localize; }

}  // namespace prism
