/*
 * Passes gravity through to the running engine's world, where each fixed step reads it afresh.
 */
#include "platform/physics/physics.hpp"

#include "platform/physics/physics_world.hpp"

namespace prism {

Vec3 Physics::gravity() { return PhysicsWorld::Current().gravity; }
void Physics::SetGravity(Vec3 value) { PhysicsWorld::Current().gravity = value; }

}  // namespace prism
