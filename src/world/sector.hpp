#pragma once
// A flat ring sector (an annulus segment) in the object's x-z plane, from
// angle `angleDegree` down to 0. Its four values may change at any time; the
// object's MeshFilter gets a mesh of the new shape in the next Update. The
// mesh is made only when the shape changes, and sectors of one shape (the
// bands of every arch on the road) share one mesh, so the renderer uploads it once.
#include <memory>

#include "platform/core/component.hpp"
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

    // The four values a mesh is made from.
    struct Shape {
        float radius, innerRadius, angleDegree;
        int segments;
    };

private:
    Ref<MeshFilter> meshHolder;
    std::shared_ptr<Mesh> mesh;
    // The shape `mesh` has.
    Shape shape{};
};

}  // namespace prism
