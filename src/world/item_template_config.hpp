#pragma once
// Configuration placed on a generator's object: the generator's templates
// and spawn table, which replace the generator's own when it starts. It has
// no behaviour of its own.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace prism {

template <class T>
class ItemTemplateConfig : public Component {
public:
    std::vector<TemplateRef> itemTemplates;
    // One entry per template, in the same order.
    std::vector<T> itemSpawnArray;
};

}  // namespace prism
