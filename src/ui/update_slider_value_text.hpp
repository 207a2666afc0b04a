#pragma once
// Mirrors a slider's value in a text every frame: the text of the child
// "Text" shows `textFormat` with "{0}" replaced by the value in its
// shortest general form (0.5, 1, 0.25).
#include <cmath>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Slider;
class Text;

class UpdateSliderValueText : public Component {
public:
    static constexpr const char* TEXT_CHILD = "Text";

    std::string textFormat = "{0}";
    Ref<Text> text;
    Ref<Slider> slider;

    // `format` with every "{0}" replaced by `value` in its shortest form.
    static std::string Format(const std::string& format, float value);

    // A missing "Text" child or slider is an error here.
    void Start() override;
    void Update() override;

private:
    float shownValue = NAN;
    std::string shownFormat;
};

}  // namespace prism
