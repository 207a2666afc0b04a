/*
 * Looks up the localisation components on a text's object at each call and hands them the term and
 * parameter values. Nothing is cached here, so components added later are found by the next call.
 * The setters of a term check the components they need before the first change.
 */
#include "ui_helpers/localization_text_extension.hpp"

#include "platform/core/game_object.hpp"
#include "platform/l10n/localization_params_manager.hpp"
#include "platform/l10n/localize.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {
// Parameter values may name terms; those are shown translated.
constexpr bool LOCALIZE_PARAMETER_VALUES = true;
}  // namespace

Localize* LocalizationTextExtension::GetLocalize(const Text& text) {
    return text.gameObject().GetComponent<Localize>();
}

LocalizationParamsManager* LocalizationTextExtension::GetLocalizationParamsManager(const Text& text) {
    return text.gameObject().GetComponent<LocalizationParamsManager>();
}

bool LocalizationTextExtension::SetLocalizedTerm(Text& text, std::string_view term) {
    Localize* localize = GetLocalize(text);
    // This overload needs no parameter component, so it also suits texts whose terms take no
    // parameters.
    if (!localize) return false;
    localize->SetTerm(term);
    return true;
}

bool LocalizationTextExtension::SetLocalizedTerm(Text& text, std::string_view term, const Parameters& parameters) {
    Localize* localize = GetLocalize(text);
    LocalizationParamsManager* params = GetLocalizationParamsManager(text);
    // Both are checked before the term is set, so a text never gets a new term here without its
    // parameters.
    if (!localize || !params) return false;
    localize->SetTerm(term);
    // Only the parameters named in the map are set; an empty map sets just the term.
    for (const auto& [name, value] : parameters) params->SetParameterValue(name, value.str(), LOCALIZE_PARAMETER_VALUES);
    return true;
}

// Does the same as the map overload for a single parameter, without building a map.
bool LocalizationTextExtension::SetLocalizedTerm(Text& text, std::string_view term, std::string_view parameterName,
                                                 const ParameterValue& parameterValue) {
    Localize* localize = GetLocalize(text);
    LocalizationParamsManager* params = GetLocalizationParamsManager(text);
    if (!localize || !params) return false;
    localize->SetTerm(term);
    params->SetParameterValue(parameterName, parameterValue.str(), LOCALIZE_PARAMETER_VALUES);
    return true;
}

void LocalizationTextExtension::SetLocalizedParameter(Text& text, std::string_view parameterName,
                                                      const ParameterValue& parameterValue) {
    // Unlike the term setters it returns nothing, so a caller cannot tell that the component was
    // missing.
    if (LocalizationParamsManager* params = GetLocalizationParamsManager(text))
        params->SetParameterValue(parameterName, parameterValue.str(), LOCALIZE_PARAMETER_VALUES);
}

}  // namespace prism
