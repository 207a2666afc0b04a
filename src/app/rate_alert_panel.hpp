#pragma once
// The rate panel made by RateHelper: a child "Panel", hidden until
// ShowPanel, holding the message text "Text" and the yes and close buttons
// (bound to OnClickYes and OnCloseClicked by the layout). Either button
// removes the whole panel object.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class GameObject;
class Text;

class RateAlertPanel : public Component {
public:
    static constexpr const char* PANEL_CHILD = "Panel";
    static constexpr const char* TEXT_CHILD = "Text";

    Ref<Text> text;

    // An empty message keeps the template's own text.
    void ShowPanel(const std::string& message);
    // Rates (RateHelper::Rateus), then closes.
    void OnClickYes();
    void OnCloseClicked();

    // A template without "Panel" or "Panel/Text" is an error here.
    void Awake() override;

private:
    Ref<GameObject> panel;
};

}  // namespace prism
