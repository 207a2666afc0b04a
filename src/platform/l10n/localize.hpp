#pragma once
// Shows a term on the Text of its object: the term's translation in the
// current language, with the parameters of the object's
// LocalizationParamsManager filled in. The text follows changes of the term,
// of the parameters and of the language.
#include <string>
#include <string_view>

#include "platform/core/component.hpp"

namespace prism {

class Localize : public Component {
public:
    const std::string& term() const { return term_; }
    // Shows the term at once, also while the object is inactive.
    void SetTerm(std::string_view term);
    // Writes the current text into the Text.
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string term_;
    bool reportedNoText_ = false;
};

}  // namespace prism
