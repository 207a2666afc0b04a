/*
 * Scales the spin by frame time, so frame rate does not change it.
 */
#include "world/rotator.hpp"

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

namespace prism {

void Rotator::Update() { transform().Rotate(rotation * (Time::deltaTime() * speed)); }

}  // namespace prism
