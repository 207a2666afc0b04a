#pragma once
// Clips everything below its object to the object's screen rectangle: parts
// outside are neither drawn nor hit by pointers (a scroll view's viewport).
#include "platform/core/component.hpp"

namespace prism {

class RectMask : public Component {};

}  // namespace prism
