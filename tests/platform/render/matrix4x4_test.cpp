#include "platform/render/matrix4x4.hpp"

#include <gtest/gtest.h>

#include "platform/core/engine.hpp"

namespace prism {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Matrix4x4, LocalToWorldAgreesWithTheTransform) {
    Engine engine;
    auto& parent = GameObject::Create("P");
    parent.transform().localPosition = {3, -1, 2};
    parent.transform().localRotation = Quat::Euler(10, 70, -20);
    parent.transform().localScale = {2, 1, 0.5f};
    auto& child = GameObject::Create("C", &parent);
    child.transform().localPosition = {0.5f, 1, -2};
    child.transform().localRotation = Quat::Euler(0, -30, 45);
    child.transform().localScale = {1.5f, 1.5f, 1.5f};
    Matrix4x4 m = Matrix4x4::LocalToWorld(child.transform());
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.3f, -2, 5}})
        ExpectNear(m.MultiplyPoint3x4(p), child.transform().TransformPoint(p));
}

TEST(Matrix4x4, ViewAndProjectionPutWhatACameraSeesInsideClipSpace) {
    const Vec3 eye{0, 2, -10};
    const Quat look = Quat::Euler(10, 30, 0);
    Matrix4x4 vp = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 100) * Matrix4x4::View(eye, look);
    // Straight ahead lands in the centre; near and far planes at depth -1 and 1.
    Vec3 ahead = vp.MultiplyPoint(eye + look * Vec3{0, 0, 20});
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    EXPECT_NEAR(ahead.y, 0, 1e-4);
    EXPECT_NEAR(vp.MultiplyPoint(eye + look * Vec3{0, 0, 0.3f}).z, -1, 1e-4);
    EXPECT_NEAR(vp.MultiplyPoint(eye + look * Vec3{0, 0, 100}).z, 1, 1e-3);
    // Right and up in the camera's frame are right and up on screen; the top
    // edge of the view is at fov / 2.
    Vec3 right = vp.MultiplyPoint(eye + look * Vec3{1, 0, 10});
    Vec3 up = vp.MultiplyPoint(eye + look * Vec3{0, std::tan(30 * DEG2RAD) * 10, 10});
    EXPECT_GT(right.x, 0);
    EXPECT_NEAR(right.y, 0, 1e-4);
    EXPECT_NEAR(up.y, 1, 1e-4);
}

}  // namespace
}  // namespace prism
