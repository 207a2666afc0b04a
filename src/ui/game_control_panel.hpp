#pragma once
// The panel that shows which control type is chosen: of its `types`, one
// object per control type (0 keyboard, 1 swipe, 2 tap areas), only the one
// of the stored type is active. Its close button is bound to ClosePanel.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Canvas;

class GameControlPanel : public Component {
public:
    using OnPanelWillClose = Event<>;

    std::vector<Ref<GameObject>> types;
    OnPanelWillClose onPanelWillClose;

    // A copy of the template under the canvas; its GameControlPanel, or null
    // (logged, the copy removed) when the template has none.
    static GameControlPanel* StartPanel(Canvas& canvas, const ObjectTemplate& panelTemplate);

    void UpdatePanel();
    // Raises onPanelWillClose, then removes the panel object.
    void ClosePanel();

    void Start() override { UpdatePanel(); }
};

}  // namespace prism
