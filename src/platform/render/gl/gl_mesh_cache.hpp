#pragma once
// Meshes uploaded to GL, one entry per mesh id, uploaded again when the mesh
// changes and freed once the mesh itself is gone. Each entry's vertex array
// holds the per-vertex attributes and enables the per-instance ones, whose
// offsets the renderer points at its instance buffer for each batch.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/gl_api.hpp"
#include "platform/render/mesh.hpp"

namespace prism {

class GlMeshCache {
public:
    static constexpr GLuint POSITION = 0, NORMAL = 1, COLOR = 2, MODEL = 3, TINT = 7;  // MODEL uses 3..6

    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        uint64_t version = 0;
        GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const Entry& Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the uploads of meshes that no longer exist.
    void ReleaseUnused();

private:
    void Upload(Entry& entry, const Mesh& mesh);
    static void Free(Entry& entry);

    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<float> interleaved_;
    std::vector<Vec3> normals_;
};

}  // namespace prism
