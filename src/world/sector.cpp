#include "world/sector.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/render/mesh_filter.hpp"
#include "world/scene_fault.hpp"

namespace prism {
namespace {
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
}  // namespace

void Sector::Geometry::Build(float radius, float innerradius, float angledegree, int segments) {
    if (segments < 1)
        throw std::invalid_argument("Sector: a sector needs at least one segment, not " + std::to_string(segments));
    const float a0 = angledegree * DEGREES_TO_RADIANS;
    const float step = a0 / float(segments);
    vertices.clear();
    for (int p = 0; p <= segments; ++p) {
        const float a = a0 - float(p) * step;
        const float c = std::cos(a), s = std::sin(a);
        vertices.push_back({c * radius, 0, s * radius});
        vertices.push_back({c * innerradius, 0, s * innerradius});
    }
    triangles.clear();
    for (int segment = 0; segment < segments; ++segment) {
        const auto c = uint32_t(2 * segment);
        triangles.insert(triangles.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    }
    // A sector of radius 0 is a point: its coordinates sit at the centre
    // instead of dividing by zero.
    const float scale = radius != 0 ? 0.5f / radius : 0.0f;
    uvs.clear();
    for (const Vec3& v : vertices) uvs.push_back({v.x * scale + 0.5f, v.z * scale + 0.5f});
}

void Sector::Geometry::ApplyTo(Mesh& target) const {
    target.SetVertices(vertices);
    target.SetTriangles(triangles);
    target.SetUVs(uvs);
}

Mesh Sector::CreateMesh(float radius, float innerradius, float angledegree, int segments) {
    Geometry g;
    g.Build(radius, innerradius, angledegree, segments);
    Mesh made("Sector");
    g.ApplyTo(made);
    return made;
}

void Sector::Start() {
    SetUpOrDisable(*this, [this] {
        meshHolder = gameObject().GetComponent<MeshFilter>();
        if (!meshHolder) throw NullReferenceError(Describe() + ": the object has no MeshFilter to hold the sector");
        mesh = std::make_shared<Mesh>("Sector");
    });
}

void Sector::Update() {
    // A bad segment count is reported once; the component waits, disabled, to be fixed.
    SetUpOrDisable(*this, [this] { geometry.Build(Radius, innerRadius, angleDegree, Segments); });
    geometry.ApplyTo(*mesh);
    meshHolder->mesh = mesh;
}

}  // namespace prism
