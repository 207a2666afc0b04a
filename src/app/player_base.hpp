#pragma once
// The base of the player characters, so that the run's controller can hold
// the player without knowing its kind.
#include "platform/core/component.hpp"

namespace prism {

class PlayerBase : public Component {};

}  // namespace prism
