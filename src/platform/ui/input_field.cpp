/*
 * Edits a field's text: assigned and typed text pass through one filter, and a real change
 * refreshes the visuals, then raises onValueChanged. The focus flag is only read here; activating
 * and deactivating ask the UIEventSystem to move the focus.
 */
#include "platform/ui/input_field.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/utf8_text.hpp"

namespace prism {

void InputField::AppendFiltered(std::string& out, std::string_view utf8) const {
    // Starts from what `out` already holds, so the limit covers the whole text: with limit 5 and 3
    // characters present, two more fit.
    std::size_t count = Utf8Text::CountCodePoints(out);
    for (std::size_t pos = 0; pos < utf8.size();) {
        std::size_t len = Utf8Text::SequenceLength(utf8, pos);
        auto lead = static_cast<unsigned char>(utf8[pos]);
        bool control = len == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) {
            if (characterLimit > 0 && count >= std::size_t(characterLimit)) break;
            out.append(utf8.substr(pos, len));
            ++count;
        }
        pos += len;
    }
}

bool InputField::SetText(std::string_view text) {
    if (!Utf8Text::IsValid(text)) return false;
    std::string next;
    AppendFiltered(next, text);
    // Text that filters down to the current one counts as success but raises no event.
    if (next == text_) return true;
    text_ = std::move(next);
    Changed();
    return true;
}

bool InputField::AppendText(std::string_view utf8) {
    if (!AcceptsKeys() || !Utf8Text::IsValid(utf8)) return false;
    std::size_t before = text_.size();
    AppendFiltered(text_, utf8);
    if (text_.size() == before) return false;
    Changed();
    return true;
}

bool InputField::Backspace() {
    if (!AcceptsKeys() || !Utf8Text::PopBack(text_)) return false;
    Changed();
    return true;
}

void InputField::Submit() {
    if (focused_) DeactivateInputField();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    UIEventSystem::Current().SetFocus(this);
}

void InputField::DeactivateInputField() {
    // Without this check, disabling an unfocused field would clear the focus of another one.
    if (!focused_) return;
    UIEventSystem::Current().SetFocus(nullptr);
}

void InputField::OnPointerClick() { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Changed() {
    // Comes before the event, so handlers find the text component and placeholder already up to
    // date.
    UpdateVisuals();
    Engine::Current().Guard(this, "onValueChanged", [this] { onValueChanged.Raise(text_); });
}

void InputField::UpdateVisuals() {
    if (auto* t = textComponent.Get()) t->SetText(text_);
    if (auto* p = placeholder.Get()) p->SetActive(text_.empty());
}

}  // namespace prism
