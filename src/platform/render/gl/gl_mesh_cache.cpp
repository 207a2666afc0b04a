/*
 * Turns meshes into GL vertex arrays on demand: Get finds or creates the entry for a mesh's id and
 * has Upload refill it when the versions differ, so an unchanged mesh costs a lookup. Entries hold
 * weak pointers and do not keep meshes alive; buffers of dead meshes stay until ReleaseUnused
 * runs. Uploads share two scratch vectors to reuse their memory. The context must be current for
 * all of this, destruction included.
 */
#include "platform/render/gl/gl_mesh_cache.hpp"

namespace prism {
namespace {
constexpr int FLOATS_PER_VERTEX = 10;  // position 3, normal 3, colour 4
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : entries_) Free(entry);
}

void GlMeshCache::Free(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry = {};
}

const GlMeshCache::Entry& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    // The reference handed out survives later insertions, as unordered_map does not move its
    // elements, but not the erasure of its entry in ReleaseUnused.
    auto [it, added] = entries_.try_emplace(mesh->id());
    Entry& entry = it->second;
    if (added) {
        entry.mesh = mesh;
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        glBindVertexArray(entry.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        // The stride is 40 bytes, with the normal at byte 12 and the colour at 24. Each pointer
        // call records the buffer bound at that moment, so vertexBuffer has to be bound already.
        const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
        glEnableVertexAttribArray(POSITION);
        glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(NORMAL);
        glVertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(COLOR);
        glVertexAttribPointer(COLOR, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        // Covers attributes 3 to 7. A divisor of 1 advances them once per instance instead of once
        // per vertex.
        for (GLuint a = MODEL; a <= TINT; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // The index buffer binding is stored in the vertex array, so it must be made before the
        // array is unbound; Upload relies on it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
        glBindVertexArray(0);
    }
    if (entry.version != mesh->version()) Upload(entry, *mesh);
    return entry;
}

// Colours and normals, where the mesh has them, are indexed like the positions and need a value
// for each.
void GlMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& colors = mesh.colors();
    const std::vector<Vec3>* normals = &mesh.normals();
    if (normals->empty()) {
        // Meshes built without normals are still shaded, with smooth ones.
        Mesh::ComputeNormals(positions, mesh.triangles(), normals_);
        normals = &normals_;
    }
    interleaved_.resize(positions.size() * FLOATS_PER_VERTEX);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        float* v = interleaved_.data() + i * FLOATS_PER_VERTEX;
        const Vec3 p = positions[i], n = (*normals)[i];
        const Color c = colors.empty() ? Color::white() : colors[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = n.x, v[4] = n.y, v[5] = n.z;
        v[6] = c.r, v[7] = c.g, v[8] = c.b, v[9] = c.a;
    }
    // Also brings back the entry's index buffer, which the second glBufferData call writes to
    // without binding it.
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved_.size() * sizeof(float)), interleaved_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // triangles() is a flat index list, so two triangles count as 6.
    entry.indexCount = GLsizei(mesh.triangles().size());
    entry.version = mesh.version();
}

void GlMeshCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace prism
