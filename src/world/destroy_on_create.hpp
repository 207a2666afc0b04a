#pragma once
// Destroys its own object as soon as it is created; the object goes at the
// end of that frame.
#include "platform/core/component.hpp"

namespace prism {

class DestroyOnCreate : public Component {
public:
    void Awake() override;
};

}  // namespace prism
