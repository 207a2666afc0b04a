/*
 * Awake settles which holder Instance returns: the first one to wake.
 */
#include "world/preloaded_templates.hpp"

namespace prism {

void PreloadedTemplates::Awake() {
    if (instance) {
        Destroy(*this);
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

}  // namespace prism
