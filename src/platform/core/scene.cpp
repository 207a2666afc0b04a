/*
 * Resolves a slash-separated path from the scene's roots down.
 */
#include "platform/core/scene.hpp"

namespace prism {

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first || r->IsDestroying()) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots can share a name, so a miss here tries the next one.
        if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace prism
