/*
 * Writes a translated term to the Text on the same object, on SetTerm, on enabling and, while
 * enabled, on each localize event. Each refresh starts again from the term, so the placeholders
 * are still there to be filled with the latest parameter values.
 */
#include "platform/l10n/localize.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/ui/text.hpp"

namespace prism {

void Localize::SetTerm(std::string_view term) {
    term_.assign(term);
    OnLocalize();
}

void Localize::OnLocalize() {
    Text* text = gameObject().GetComponent<Text>();
    if (!text) {
        // Refreshes can be frequent, so each component reports a missing Text once.
        if (!reportedNoText_) Log::Warning(Describe() + ": no Text to show term \"" + term_ + "\" on");
        reportedNoText_ = true;
        return;
    }
    std::string shown = LocalizationManager::GetTranslation(term_);
    if (auto* params = gameObject().GetComponent<LocalizationParamsManager>()) params->ApplyTo(shown);
    text->SetText(shown);
}

void Localize::OnEnable() {
    LocalizationManager::onLocalize().Add(this, &Localize::OnLocalize);
    // Catches up with changes of language or data that were missed while disabled.
    OnLocalize();
}

void Localize::OnDisable() { LocalizationManager::onLocalize().Remove(this, &Localize::OnLocalize); }

}  // namespace prism
