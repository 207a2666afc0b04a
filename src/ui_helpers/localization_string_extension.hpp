#pragma once
// Translations of terms as plain strings, for texts not shown through a
// Localize component.
#include <string>
#include <string_view>

namespace prism {

class LocalizationStringExtension {
public:
    // The term's text in the current language, in display order for a
    // right-to-left language (numbers keep their order), parameters left as
    // written. A term without text gives its own name, with a warning.
    static std::string GetLocalizedString(std::string_view str);
};

}  // namespace prism
