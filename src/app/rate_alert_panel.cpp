/*
 * Finds the panel's parts on waking and hides the panel, then fills and shows it or removes the
 * whole object. Awake has to run before ShowPanel, which silently skips a reference that is not
 * set.
 */
#include "app/rate_alert_panel.hpp"

#include <stdexcept>

#include "app/rate_helper.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace prism {

void RateAlertPanel::Awake() {
    GameObject* panelObject = gameObject().Find(PANEL_CHILD);
    if (!panelObject) throw std::logic_error(Describe() + ": no child \"" + PANEL_CHILD + "\"");
    GameObject* textObject = panelObject->Find(TEXT_CHILD);
    Text* textWidget = textObject ? textObject->GetComponent<Text>() : nullptr;
    if (!textWidget) throw std::logic_error(Describe() + ": no text \"" + PANEL_CHILD + "/" + TEXT_CHILD + "\"");
    // Set only after both checks have passed, so a template that fails them leaves neither
    // reference bound.
    panel = panelObject;
    text = textWidget;
    panelObject->SetActive(false);
}

void RateAlertPanel::ShowPanel(const std::string& message) {
    if (Text* t = text.Get(); t && !message.empty()) t->SetText(message);
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

void RateAlertPanel::OnClickYes() {
    RateHelper::Rateus();
    Destroy(gameObject());
}

void RateAlertPanel::OnCloseClicked() { Destroy(gameObject()); }

}  // namespace prism
