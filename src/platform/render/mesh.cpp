/*
 * Holds mesh arrays and tracks their changes through a version counter. Setters replace a whole
 * array and bump the version; bounds and ValidationError compare it with the version they last
 * worked from and recompute only when it differs. Arrays may be set one at a time and disagree in
 * length meanwhile, so their agreement is checked on demand, not in each setter.
 */
#include "platform/render/mesh.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace prism {
namespace {
// Starts at 1, so no mesh has id 0; atomic, so meshes constructed on different threads still get
// distinct ids.
std::atomic<uint64_t> g_nextMeshId{1};
}  // namespace

Mesh::Mesh() : Mesh("Mesh") {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(g_nextMeshId++) {}

// The version and both caches are not copied: they start from their member defaults, so the copy
// computes its own bounds and validation.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      id_(g_nextMeshId++) {}

// Keeps this mesh's id and bumps its version, so a backend sees changed content in the same mesh,
// not a new one.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    uvs_ = other.uvs_;
    colors_ = other.colors_;
    triangles_ = other.triangles_;
    Changed();
    return *this;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    Changed();
}

void Mesh::SetVertices(std::span<const Vec3> positions) {
    vertices_.assign(positions.begin(), positions.end());
    Changed();
}

void Mesh::SetNormals(std::span<const Vec3> normals) {
    normals_.assign(normals.begin(), normals.end());
    Changed();
}

void Mesh::SetUVs(std::span<const Vec2> uvs) {
    uvs_.assign(uvs.begin(), uvs.end());
    Changed();
}

void Mesh::SetColors(std::span<const Color> colors) {
    colors_.assign(colors.begin(), colors.end());
    Changed();
}

void Mesh::SetTriangles(std::span<const uint32_t> indices) {
    // Both checks run before the assignment, so a throw leaves the old triangles and version
    // intact. Indices are tested against the current vertices, so SetVertices has to come first.
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("mesh '" + name + "': triangle index count " + std::to_string(indices.size()) +
                                    " is not a multiple of 3");
    for (uint32_t i : indices)
        if (i >= vertices_.size())
            throw std::invalid_argument("mesh '" + name + "': triangle index " + std::to_string(i) +
                                        " is out of range for " + std::to_string(vertices_.size()) + " vertices");
    triangles_.assign(indices.begin(), indices.end());
    Changed();
}

void Mesh::RecalculateNormals() {
    ComputeNormals(vertices_, triangles_, normals_);
    Changed();
}

void Mesh::ComputeNormals(std::span<const Vec3> vertices, std::span<const uint32_t> triangles, std::vector<Vec3>& out) {
    out.assign(vertices.size(), Vec3::zero());
    // The t + 2 bound ignores an incomplete last triple.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // This static method takes unchecked spans, and a mesh's vertices can shrink after its
        // triangles were set, so faces with a bad index are skipped.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Unnormalised: its length is twice the face area, which weights the sum.
        Vec3 n = Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        out[a] += n;
        out[b] += n;
        out[c] += n;
    }
    for (Vec3& n : out) n = n.Normalized();
}

const MeshBounds& Mesh::bounds() const {
    // The version starts at 1 and the cached one at 0, so the first call always computes.
    if (boundsVersion_ == version_) return bounds_;
    boundsVersion_ = version_;
    if (vertices_.empty()) {
        bounds_ = {};
        return bounds_;
    }
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // For example, x from -1 to 3 gives centre 1 and extent 2.
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    return bounds_;
}

const std::string& Mesh::ValidationError() const {
    if (validatedVersion_ == version_) return validationError_;
    validatedVersion_ = version_;
    validationError_.clear();
    const std::size_t n = vertices_.size();
    auto checkLength = [&](std::size_t count, const char* what) {
        // An empty array counts as an absent attribute and passes; once a message is set, later
        // checks leave it alone, so the first problem is the one reported.
        if (validationError_.empty() && count != 0 && count != n)
            validationError_ = "mesh '" + name + "' has " + std::to_string(count) + " " + what + " for " +
                               std::to_string(n) + " vertices";
    };
    checkLength(normals_.size(), "normals");
    checkLength(uvs_.size(), "texture coordinates");
    checkLength(colors_.size(), "colours");
    if (validationError_.empty())
        for (uint32_t i : triangles_)
            if (i >= n) {
                validationError_ = "mesh '" + name + "' has triangle index " + std::to_string(i) + " past its " +
                                   std::to_string(n) + " vertices";
                break;
            }
    return validationError_;
}

}  // namespace prism
