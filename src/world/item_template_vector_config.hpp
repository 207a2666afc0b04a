#pragma once
// The configuration the block and item generators look for on their object:
// spawn-table entries are 3D vectors whose z holds the priority.
#include "platform/core/math.hpp"
#include "world/item_template_config.hpp"

namespace prism {

// A class of its own (not an alias) so that logs name it.
class ItemTemplateVectorConfig final : public ItemTemplateConfig<Vec3> {};

}  // namespace prism
