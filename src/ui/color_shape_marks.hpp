#pragma once
// Shows the HUD's lane shapes (one mark object per bar) while the
// colour-shapes setting is on and hides them when it is switched off.
#include <vector>

#include "platform/core/game_object.hpp"
#include "world/color_shapes_listener.hpp"

namespace prism {

class ColorShapeMarks : public ColorShapesListener {
public:
    std::vector<Ref<GameObject>> marks;

protected:
    void ShowColorShapes(bool on) override;
};

}  // namespace prism
