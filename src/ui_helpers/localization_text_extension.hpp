#pragma once
// How every screen sets localised texts: by term, with named parameters,
// through the Localize and LocalizationParamsManager components on the text's
// object. A text without them is left as it is and the call says so.
#include <concepts>
#include <map>
#include <string>
#include <string_view>

namespace prism {

class Localize;
class LocalizationParamsManager;
class Text;

class LocalizationTextExtension {
public:
    // A parameter value as the text shows it: whole numbers in decimal
    // digits, text as it is (a term name is shown translated).
    class ParameterValue {
    public:
        template <std::integral I>
            requires(!std::same_as<I, bool>)
        ParameterValue(I value) : text_(std::to_string(value)) {}
        template <class S>
            requires std::convertible_to<const S&, std::string_view>
        ParameterValue(const S& value) : text_(std::string_view(value)) {}
        const std::string& str() const { return text_; }

    private:
        std::string text_;
    };
    using Parameters = std::map<std::string, ParameterValue, std::less<>>;

    // The localiser or parameter component on the text's object, or null.
    static Localize* GetLocalize(const Text& text);
    static LocalizationParamsManager* GetLocalizationParamsManager(const Text& text);

    // False, changing nothing, when the text has no localiser; otherwise
    // shows the term's translation in the current language.
    static bool SetLocalizedTerm(Text& text, std::string_view term);
    // False, changing nothing, when the localiser or the parameter component
    // is missing; otherwise sets the term, then every parameter (values that
    // are term names are translated).
    static bool SetLocalizedTerm(Text& text, std::string_view term, const Parameters& parameters);
    static bool SetLocalizedTerm(Text& text, std::string_view term, std::string_view parameterName,
                                 const ParameterValue& parameterValue);
    // Sets one parameter, keeping the term; nothing without a parameter component.
    static void SetLocalizedParameter(Text& text, std::string_view parameterName,
                                      const ParameterValue& parameterValue);
};

}  // namespace prism
