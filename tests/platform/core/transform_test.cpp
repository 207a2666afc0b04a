/*
 * Tests that world and local transforms convert correctly through a parent, and that Euler angles
 * survive a trip through a quaternion.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace prism {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldAndLocalThroughParents) {
    Engine engine;
    auto& parent = GameObject::Create("P");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = Quat::Euler(0, 90, 0);
    parent.transform().localScale = {2, 2, 2};
    auto& child = GameObject::Create("C", &parent);
    child.transform().localPosition = {0, 0, 1};
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0),
    // then moved by the parent's 10 to x = 12.
    ExpectNear(child.transform().position(), {12, 0, 0});
    child.transform().SetPosition({10, 4, 0});
    ExpectNear(child.transform().localPosition, {0, 2, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});

    // Detaching keeps the world pose, so the parent's scale of 2 moves into the child's
    // localScale.
    child.SetParent(nullptr);
    ExpectNear(child.transform().position(), {10, 4, 0});
    ExpectNear(child.transform().localScale, {2, 2, 2});
    EXPECT_EQ(child.parent(), nullptr);
}

TEST(Transform, EulerRoundTrip) {
    for (Vec3 e : {Vec3{0, 90, 0}, Vec3{30, 45, 10}, Vec3{0, 0, 180}, Vec3{350, 10, 5}}) {
        Quat q = Quat::Euler(e);
        Quat back = Quat::Euler(q.EulerAngles());
        // Different angles can describe the same rotation, so a rotated vector is compared instead
        // of the angles.
        ExpectNear(q * Vec3{1, 2, 3}, back * Vec3{1, 2, 3});
    }
}

}  // namespace
}  // namespace prism
