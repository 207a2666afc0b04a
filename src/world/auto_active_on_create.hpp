#pragma once
// Activates the listed objects as soon as it is created, so a template can
// ship parts switched off and switch them on when instantiated.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class AutoActiveOnCreate : public Component {
public:
    // Missing entries are skipped.
    std::vector<Ref<GameObject>> objectsToActivate;

    void Awake() override;
};

}  // namespace prism
