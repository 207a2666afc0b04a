#pragma once
// The "Shadow" child of a runner, coin or block template: a flat dark disc
// that BlobShadow keeps on the ground under its caster.
#include "platform/core/game_object.hpp"

namespace prism {

GameObject& AddBlobShadow(GameObject& caster, float size);

}  // namespace prism
