#pragma once
// The shared holder of the panel templates that several screens open: the
// timed-reward panel shown at a diamond shortfall and the control
// demonstration panel. The first instance lives across scene loads; a later
// one removes its own component and leaves its object and the first holder
// untouched.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class PreloadedTemplates : public Component {
public:
    // The live holder, or null.
    static PreloadedTemplates* Instance() { return instance.Get(); }

    TemplateRef diamondCDPanel;
    TemplateRef controlDemoPanel;

    void Awake() override;

private:
    static inline Ref<PreloadedTemplates> instance;
};

}  // namespace prism
