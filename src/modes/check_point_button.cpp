/*
 * Binds the button's parts in Awake, then fills the label and hooks up the click in Start.
 * Selection and lock have no fields of their own: they are read from whether the frame and lock
 * objects are active, so the template's initial state counts until a setter is called.
 */
#include "modes/check_point_button.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace prism {
namespace {

template <class W>
W& RequirePart(const Component& owner, const char* child) {
    // A missing child and a child without the widget give the same error, raised from Awake
    // instead of at a later use.
    GameObject* part = owner.gameObject().Find(child);
    W* widget = part ? part->GetComponent<W>() : nullptr;
    if (!widget) throw NullReferenceError(owner.Describe() + ": no child \"" + child + "\" with its widget");
    return *widget;
}

}  // namespace

void CheckPointButton::Awake() {
    nameText = &RequirePart<Text>(*this, TEXT_CHILD);
    border = &RequirePart<Image>(*this, BORDER_CHILD);
    locked = &RequirePart<Image>(*this, LOCKED_CHILD);
}

void CheckPointButton::Start() {
    Button* button = gameObject().GetComponent<Button>();
    if (!button) throw NullReferenceError(Describe() + ": no Button on its object");
    button->onClick.Add(this, &CheckPointButton::onClick);
    // Copied once, so nameTextString has to be set before Start runs.
    nameText->SetText(nameTextString);
}

void CheckPointButton::OnDestroy() { OnClickDelegate = nullptr; }

bool CheckPointButton::Selected() const { return border->gameObject().activeSelf(); }

void CheckPointButton::SetSelected(bool selected) { border->gameObject().SetActive(selected); }

bool CheckPointButton::IsUnloacked() const { return !locked->gameObject().activeSelf(); }

void CheckPointButton::SetIsUnloacked(bool unlocked) {
    locked->gameObject().SetActive(!unlocked);
    nameText->gameObject().SetActive(unlocked);
}

void CheckPointButton::onClick() {
    if (CheckPointButtonDelegate* listener = OnClickDelegate.Get()) listener->OnCheckPointClicked(*this);
}

}  // namespace prism
