#include "world/sector.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/mesh_filter.hpp"
#include "world/scene_fault.hpp"

namespace prism {
namespace {
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// A shape as the bits of its values, so that every value (a NaN too) is
// equal to itself and orders.
using ShapeKey = std::array<uint32_t, 4>;
ShapeKey KeyOf(const Sector::Shape& s) {
    return {std::bit_cast<uint32_t>(s.radius), std::bit_cast<uint32_t>(s.innerRadius),
            std::bit_cast<uint32_t>(s.angleDegree), std::bit_cast<uint32_t>(s.segments)};
}

// The running engine's sector meshes by shape, while some sector holds them.
struct SectorMeshes : EngineSystem {
    std::map<ShapeKey, std::weak_ptr<Mesh>> made;

    std::shared_ptr<Mesh> Of(const Sector::Shape& s) {
        std::weak_ptr<Mesh>& slot = made[KeyOf(s)];
        if (std::shared_ptr<Mesh> shared = slot.lock()) return shared;
        std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
        auto mesh = std::make_shared<Mesh>(Sector::CreateMesh(s.radius, s.innerRadius, s.angleDegree, s.segments));
        made[KeyOf(s)] = mesh;
        return mesh;
    }
};
}  // namespace

Mesh Sector::CreateMesh(float radius, float innerradius, float angledegree, int segments) {
    if (segments < 1)
        throw std::invalid_argument("Sector: a sector needs at least one segment, not " + std::to_string(segments));
    const float a0 = angledegree * DEGREES_TO_RADIANS;
    const float step = a0 / float(segments);
    std::vector<Vec3> vertices;
    for (int p = 0; p <= segments; ++p) {
        const float a = a0 - float(p) * step;
        const float c = std::cos(a), s = std::sin(a);
        vertices.push_back({c * radius, 0, s * radius});
        vertices.push_back({c * innerradius, 0, s * innerradius});
    }
    std::vector<uint32_t> triangles;
    for (int segment = 0; segment < segments; ++segment) {
        const auto c = uint32_t(2 * segment);
        triangles.insert(triangles.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    }
    // A sector of radius 0 is a point: its coordinates sit at the centre
    // instead of dividing by zero.
    const float scale = radius != 0 ? 0.5f / radius : 0.0f;
    std::vector<Vec2> uvs;
    for (const Vec3& v : vertices) uvs.push_back({v.x * scale + 0.5f, v.z * scale + 0.5f});
    Mesh made("Sector");
    made.SetVertices(vertices);
    made.SetTriangles(triangles);
    made.SetUVs(uvs);
    return made;
}

void Sector::Start() {
    SetUpOrDisable(*this, [this] {
        meshHolder = gameObject().GetComponent<MeshFilter>();
        if (!meshHolder) throw NullReferenceError(Describe() + ": the object has no MeshFilter to hold the sector");
    });
}

void Sector::Update() {
    const Shape now{Radius, innerRadius, angleDegree, Segments};
    if (!mesh || KeyOf(now) != KeyOf(shape)) {
        // A bad segment count is reported once; the component waits, disabled, to be fixed.
        SetUpOrDisable(*this, [&] {
            mesh = Engine::Current().GetOrAddSystem<SectorMeshes>().Of(now);
            shape = now;
        });
    }
    if (mesh && meshHolder->mesh != mesh) meshHolder->mesh = mesh;
}

}  // namespace prism
