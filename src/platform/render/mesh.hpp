#pragma once
// Triangle mesh data: positions, normals, texture coordinates, vertex
// colours and triangle indices. Backends read it; every change bumps the
// version so they know to upload it again. Front faces are wound clockwise
// as seen by the viewer, so cross(b - a, c - a) points out of the face.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace prism {

struct MeshBounds {
    Vec3 center;
    Vec3 extents;  // half the size
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string meshName);
    // A copy is a new mesh with its own id (backends keep one upload per id).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;

    void Clear();
    void SetVertices(std::span<const Vec3> positions);
    void SetNormals(std::span<const Vec3> normals);
    void SetUVs(std::span<const Vec2> uvs);
    void SetColors(std::span<const Color> colors);
    // Throws std::invalid_argument when the count is not a multiple of three
    // or an index names a vertex that does not exist.
    void SetTriangles(std::span<const uint32_t> indices);
    // Smooth normals from the faces around each vertex, weighted by face area.
    void RecalculateNormals();
    static void ComputeNormals(std::span<const Vec3> vertices, std::span<const uint32_t> triangles,
                               std::vector<Vec3>& out);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    std::size_t triangleCount() const { return triangles_.size() / 3; }

    const MeshBounds& bounds() const;
    // Empty when the mesh can be drawn; otherwise why not (attribute arrays of
    // the wrong length, indices past the vertices after they shrank).
    const std::string& ValidationError() const;

    // Unique per mesh for the life of the process.
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    void Changed() { ++version_; }

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    uint64_t id_;
    uint64_t version_ = 1;

    mutable uint64_t boundsVersion_ = 0;
    mutable MeshBounds bounds_;
    mutable uint64_t validatedVersion_ = 0;
    mutable std::string validationError_;
};

}  // namespace prism
