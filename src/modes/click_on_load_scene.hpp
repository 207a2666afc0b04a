#pragma once
// A button's way into a scene: LoadScene (bound to the button by the
// layout) loads `scene` with `mode` at once. Loaders of other kinds
// override it.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/scene_manager.hpp"

namespace prism {

class ClickOnLoadScene : public Component {
public:
    std::string scene;
    LoadSceneMode mode = LoadSceneMode::Single;

    // A scene that cannot load is logged and nothing changes.
    virtual void LoadScene();
};

}  // namespace prism
