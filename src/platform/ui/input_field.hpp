#pragma once
// A one-line text entry. A tap focuses it (the UIEventSystem keeps one field
// in focus and sends it the keyboard); typed text is appended at the end,
// backspace removes the last character, Enter or losing focus ends the edit.
// Only well-formed UTF-8 is taken; control characters are left out and
// `characterLimit` (0 = none) counts characters, not bytes.
#include <string>
#include <string_view>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/selectable.hpp"

namespace prism {

class GameObject;
class Text;

class InputField : public Selectable {
public:
    int characterLimit = 0;
    // Shows the text; `placeholder` is active exactly while the text is empty.
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit); false, with nothing changed, for malformed UTF-8.
    bool SetText(std::string_view text);
    bool isFocused() const { return focused_; }

    // Takes the keyboard focus from any other field.
    void ActivateInputField();
    // Gives up the focus and ends the edit (onEndEdit).
    void DeactivateInputField();

    // Keyboard input while focused and interactable; false when nothing changed.
    bool AppendText(std::string_view utf8);
    bool Backspace();
    // Enter: ends the edit.
    void Submit();

    void OnPointerClick() override;
    void Awake() override { UpdateVisuals(); }
    void OnDisable() override;

private:
    friend class UIEventSystem;
    bool AcceptsKeys() const { return focused_ && IsInteractable(); }
    // Appends the allowed characters of `utf8` to `out`, within the limit.
    void AppendFiltered(std::string& out, std::string_view utf8) const;
    void Changed();
    void UpdateVisuals();
    std::string text_;
    bool focused_ = false;
};

}  // namespace prism
