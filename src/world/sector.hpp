#pragma once
// A flat ring sector (an annulus segment) in the object's x-z plane, from
// angle `angleDegree` down to 0, rebuilt every frame so that changes of its
// four values show at once. The object's MeshFilter holds the mesh.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh.hpp"

namespace prism {

class MeshFilter;

class Sector : public Component {
public:
    float Radius = 6;
    float innerRadius = 3;
    float angleDegree = 360;
    int Segments = 60;

    // 2 × segments + 2 vertices in (outer, inner) pairs, 6 × segments
    // indices, texture coordinates that fit the outer circle into the unit
    // square. Fewer than one segment is std::invalid_argument.
    static Mesh CreateMesh(float radius, float innerradius, float angledegree, int segments);

    void Start() override;
    void Update() override;

private:
    // The vertex, index and texture-coordinate lists of one sector, kept so
    // that rebuilding every frame reuses their storage.
    struct Geometry {
        std::vector<Vec3> vertices;
        std::vector<uint32_t> triangles;
        std::vector<Vec2> uvs;
        void Build(float radius, float innerradius, float angledegree, int segments);
        void ApplyTo(Mesh& mesh) const;
    };

    Ref<MeshFilter> meshHolder;
    // One mesh, refilled every frame: the renderer uploads it again when its
    // version changes, and no new mesh is made per frame.
    std::shared_ptr<Mesh> mesh;
    Geometry geometry;
};

}  // namespace prism
