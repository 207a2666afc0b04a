#pragma once
// A 4x4 matrix in column-major order (the layout GL expects), for object,
// view and projection transforms. Coordinates are left-handed like the
// Transform's: x right, y up, z forward.
#include <array>

#include "platform/core/math.hpp"

namespace prism {

class Transform;

struct Matrix4x4 {
    // m[column * 4 + row]; identity by default
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    // The local-to-world matrix of a transform, through all its parents.
    static Matrix4x4 LocalToWorld(const Transform& transform);
    // World to camera space of a camera at `position` looking along `rotation`'s forward.
    static Matrix4x4 View(Vec3 position, Quat rotation);
    // Camera space (z forward) to clip space with GL's depth range -1..1.
    static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);

    float& At(int row, int column) { return m[std::size_t(column * 4 + row)]; }
    float At(int row, int column) const { return m[std::size_t(column * 4 + row)]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;     // with the perspective divide
    Vec3 MultiplyPoint3x4(Vec3 p) const;  // affine part only
    Vec3 MultiplyVector(Vec3 v) const;
    // Largest length of the three axis columns: how much the matrix can stretch a length.
    float MaxScale() const;
};

}  // namespace prism
