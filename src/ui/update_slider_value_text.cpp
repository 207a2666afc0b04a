/*
 * Copies a slider's value into a text through a small formatter. Start finds both components and
 * throws if either is missing; Update compares against the last shown value and format before it
 * writes.
 */
#include "ui/update_slider_value_text.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/core/game_object.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace prism {

std::string UpdateSliderValueText::Format(const std::string& format, float value) {
    char digits[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same float.
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    const std::string number = ec == std::errc() ? std::string(digits, end) : std::string("?");
    std::string out;
    // Scans the format once and never rescans inserted text: "{0}/10" with 2.5 gives "2.5/10".
    for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            out += number;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

void UpdateSliderValueText::Start() {
    GameObject* child = gameObject().Find(TEXT_CHILD);
    text = child ? child->GetComponent<Text>() : nullptr;
    slider = gameObject().GetComponent<Slider>();
    if (!text || !slider) throw std::logic_error(Describe() + ": needs a Slider and a child \"Text\" with a Text");
}

// The shown value starts as NaN, which equals nothing, so the first call gets past the comparison
// and writes the text.
void UpdateSliderValueText::Update() {
    Text* t = text.Get();
    Slider* s = slider.Get();
    if (!t || !s) return;
    // Formatted only when the value or the format changed, so a still slider costs nothing.
    if (s->value() == shownValue && textFormat == shownFormat) return;
    shownValue = s->value();
    shownFormat = textFormat;
    t->SetText(Format(textFormat, shownValue));
}

}  // namespace prism
