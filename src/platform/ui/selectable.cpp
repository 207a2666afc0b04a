/*
 * Looks the rectangle up on the widget's own game object at each call.
 */
#include "platform/ui/selectable.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace prism {

RectTransform* Selectable::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace prism
