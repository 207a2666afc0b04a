#pragma once
// Returns its object to its pool (by deactivating it) when the object starts
// touching a solid collider whose object carries one of the listed tags.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace prism {

class AutoRecycleOnContact : public Component {
public:
    // An empty list recycles nothing.
    std::vector<std::string> collisonTags;

    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace prism
