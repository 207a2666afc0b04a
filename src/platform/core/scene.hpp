#pragma once
// A loaded scene: a name and its top-level objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"

namespace prism {

class Scene {
public:
    explicit Scene(std::string n) : name_(std::move(n)) {}
    const std::string& name() const { return name_; }
    const ObjectList& roots() const { return roots_; }
    // A top-level object by name, or an object by path from the top level.
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject&);
    std::string name_;
    ObjectList roots_;
};

}  // namespace prism
