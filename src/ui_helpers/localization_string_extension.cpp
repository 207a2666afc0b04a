/*
 * Forwards a term lookup to the localization manager with its right-to-left handling switched on.
 */
#include "ui_helpers/localization_string_extension.hpp"

#include "platform/l10n/localization_manager.hpp"

namespace prism {

std::string LocalizationStringExtension::GetLocalizedString(std::string_view str) {
    return LocalizationManager::GetTranslation(str, /*fixForRightToLeft=*/true);
}

}  // namespace prism
