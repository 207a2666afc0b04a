/*
 * Stores named values in a list and substitutes them for the placeholders of a text.
 * Localize::OnLocalize translates its term and then passes the text to ApplyTo, while
 * SetParameterValue calls OnLocalize so that a new value shows at once.
 */
#include "platform/l10n/localization_params_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/l10n/localize.hpp"

namespace prism {

void LocalizationParamsManager::SetParameterValue(std::string_view name, std::string_view value, bool localize) {
    Parameter* p = nullptr;
    for (auto& existing : parameters_)
        if (existing.name == name) p = &existing;
    if (!p) p = &parameters_.emplace_back(Parameter{std::string(name), {}, localize});
    p->value.assign(value);
    p->localize = localize;
    if (auto* l = gameObject().GetComponent<Localize>()) l->OnLocalize();
}

// The pointer refers into parameters_, so adding another parameter may invalidate it.
const std::string* LocalizationParamsManager::GetParameterValue(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p.value;
    return nullptr;
}

void LocalizationParamsManager::ApplyTo(std::string& text) const {
    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t open = text.find("{[", pos);
        std::size_t close = open == std::string::npos ? open : text.find("]}", open + 2);
        if (close == std::string::npos) break;
        // In "Score {[SCORE]}" open is 6 and close is 13, so the name is the 5 characters from 8,
        // and the scan goes on at 15. The view stays valid because text is not changed until the
        // end.
        std::string_view name(text.data() + open + 2, close - open - 2);
        const Parameter* found = nullptr;
        for (const auto& p : parameters_)
            if (p.name == name) found = &p;
        out.append(text, pos, open - pos);
        if (!found) {
            out.append(text, open, close + 2 - open);
        } else {
            std::string translated;
            if (found->localize && !found->value.empty() &&
                LocalizationManager::TryGetTranslation(found->value, translated))
                out += translated;
            else
                out += found->value;
        }
        pos = close + 2;
    }
    // Copies the rest, including a "{[" that is never closed. Inserted values went straight to
    // out, so placeholders inside them are not expanded.
    out.append(text, pos);
    text = std::move(out);
}

}  // namespace prism
