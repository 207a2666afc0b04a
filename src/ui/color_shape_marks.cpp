/*
 * Switches all the marks on or off together, skipping empty references.
 */
#include "ui/color_shape_marks.hpp"

namespace prism {

void ColorShapeMarks::ShowColorShapes(bool on) {
    for (const Ref<GameObject>& mark : marks)
        if (GameObject* m = mark.Get()) m->SetActive(on);
}

}  // namespace prism
