/*
 * Builds object, view and projection matrices and applies them to points and directions treated as
 * column vectors. In a product the right-hand matrix therefore acts first, which is why parents
 * are multiplied on the left.
 */
#include "platform/render/matrix4x4.hpp"

#include <cmath>

#include "platform/core/transform.hpp"

namespace prism {

Matrix4x4 Matrix4x4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Matrix4x4 r;
    // Each column is where a unit axis lands after scaling and then rotating; the bottom row keeps
    // its identity default.
    const Vec3 axes[3] = {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0},
                          rotation * Vec3{0, 0, scale.z}};
    for (int c = 0; c < 3; ++c) {
        r.At(0, c) = axes[c].x;
        r.At(1, c) = axes[c].y;
        r.At(2, c) = axes[c].z;
    }
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::LocalToWorld(const Transform& transform) {
    Matrix4x4 local = TRS(transform.localPosition, transform.localRotation, transform.localScale);
    // Recursion climbs to the root, giving root * ... * parent * local.
    const Transform* parent = transform.parent();
    return parent ? LocalToWorld(*parent) * local : local;
}

Matrix4x4 Matrix4x4::View(Vec3 position, Quat rotation) {
    // Inverse of the camera's rigid transform: transposed rotation, then the negated offset.
    Quat inv = rotation.Inverse();
    Matrix4x4 r = TRS(Vec3::zero(), inv, Vec3::one());
    Vec3 t = inv * -position;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    Matrix4x4 r;
    float f = 1.0f / std::tan(verticalFovDegrees * DEG2RAD * 0.5f);
    // Clears the identity default; a leftover 1 at (3, 3) would be added to w, which must equal
    // the camera-space z.
    r.m.fill(0);
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 this row is 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 =
    // 1.
    r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.At(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Vec3 Matrix4x4::MultiplyPoint(Vec3 p) const {
    Vec3 a = MultiplyPoint3x4(p);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A point with w = 0 has no finite projection, so it comes back undivided.
    return w != 0 ? a / w : a;
}

Vec3 Matrix4x4::MultiplyPoint3x4(Vec3 p) const { return MultiplyVector(p) + Vec3{At(0, 3), At(1, 3), At(2, 3)}; }

// Leaves out the translation column, so directions and offsets do not move with the origin.
Vec3 Matrix4x4::MultiplyVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

float Matrix4x4::MaxScale() const {
    float best = 0;
    for (int c = 0; c < 3; ++c) best = std::max(best, Vec3{At(0, c), At(1, c), At(2, c)}.Length());
    return best;
}

}  // namespace prism
