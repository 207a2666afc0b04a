#pragma once
// The base of what shows the lane colours' shapes (circle red, triangle
// yellow, square blue): it follows the colour-shapes setting, read once when
// the component wakes (a pooled item wakes once) and then announced through
// PlayerSetting::onColorShapesChanged, so that switching the setting shows or
// hides every shape at once, also on pooled items that are inactive.
#include "platform/core/component.hpp"

namespace prism {

class ColorShapesListener : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

protected:
    // The setting as last read or announced; false before waking.
    bool colorShapesOn() const { return on_; }
    // Called on waking and on every change of the setting.
    virtual void ShowColorShapes(bool on) = 0;

private:
    void OnSettingChanged(bool on);

    bool on_ = false;
};

}  // namespace prism
