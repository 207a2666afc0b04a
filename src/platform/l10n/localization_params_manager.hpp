#pragma once
// Named parameter values for the Localize component on the same object: each
// "{[NAME]}" in the term's text is replaced by the value of NAME. A value that
// is itself a term name, set with `localize` on, is shown translated.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"

namespace prism {

class LocalizationParamsManager : public Component {
public:
    // Sets (or replaces) a value and refreshes the object's localised text.
    void SetParameterValue(std::string_view name, std::string_view value, bool localize = true);
    // The value of a parameter, or null when it was never set.
    const std::string* GetParameterValue(std::string_view name) const;
    // Fills the placeholders of `text` that have values.
    void ApplyTo(std::string& text) const;

private:
    struct Parameter {
        std::string name;
        std::string value;
        bool localize;
    };
    std::vector<Parameter> parameters_;
};

}  // namespace prism
