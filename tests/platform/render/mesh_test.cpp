/*
 * Tests the mesh container and the built-in shapes: bounds, normals, version and id bookkeeping,
 * and the two stages at which bad data is caught. SetTriangles throws on a malformed list straight
 * away, while mismatches that arise from later changes are reported by ValidationError. A
 * parameterized test then runs each built-in shape through the same checks of size and winding.
 */
#include "platform/render/mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/render/primitive_meshes.hpp"

namespace prism {
namespace {

// A flat ring sector built the way game code builds one: outer and inner
// edge vertices in pairs, from angle a0 down to 0 in the x-z plane.
std::shared_ptr<Mesh> RingSector(float radius, float inner, float degrees, int segments) {
    auto mesh = std::make_shared<Mesh>("Sector");
    std::vector<Vec3> v;
    std::vector<uint32_t> t;
    std::vector<Vec2> uv;
    const float a0 = degrees * DEG2RAD, step = a0 / float(segments);
    // The loop includes the last edge, so there is one more pair than segments: 30 segments give
    // 31 pairs, or 62 vertices.
    for (int p = 0; p <= segments; ++p) {
        float a = a0 - float(p) * step;
        v.push_back({std::cos(a) * radius, 0, std::sin(a) * radius});
        v.push_back({std::cos(a) * inner, 0, std::sin(a) * inner});
    }
    for (int s = 0; s < segments; ++s) {
        auto c = uint32_t(2 * s);
        // Here c and c + 1 are the outer and inner vertex of this edge, c + 2 and c + 3 those of
        // the next. For s = 0 the triangles are (0, 3, 1) and (2, 3, 0), both wound to face up.
        // Swapping two indices would turn a face down.
        t.insert(t.end(), {c, c + 3, c + 1, c + 2, c + 3, c});
    }
    // Maps x and z from -radius..radius to 0..1, so with radius 6 the vertex (6, 0, 0) gets uv (1,
    // 0.5).
    for (Vec3 p : v) uv.push_back({p.x / radius * 0.5f + 0.5f, p.z / radius * 0.5f + 0.5f});
    // Vertices go in before triangles because SetTriangles checks its indices against the vertices
    // already there.
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    mesh->SetUVs(uv);
    return mesh;
}

TEST(Mesh, ProceduralRingSector) {
    auto mesh = RingSector(6, 3, 90, 30);
    EXPECT_EQ(mesh->vertices().size(), 62u);
    EXPECT_EQ(mesh->triangleCount(), 60u);
    EXPECT_TRUE(mesh->ValidationError().empty());
    const MeshBounds& b = mesh->bounds();
    // A quarter ring of outer radius 6 spans 0 to 6 in both x and z, hence a centre and extents of
    // 3. The inner radius does not matter here.
    EXPECT_NEAR(b.center.x, 3, 1e-4);
    EXPECT_NEAR(b.center.z, 3, 1e-4);
    EXPECT_NEAR(b.extents.x, 3, 1e-4);
    EXPECT_NEAR(b.extents.y, 0, 1e-6);
    // Wound the way the renderer expects front faces: its face looks up, at
    // a camera above it.
    mesh->RecalculateNormals();
    for (Vec3 n : mesh->normals()) EXPECT_NEAR(n.y, 1, 1e-4);
}

TEST(Mesh, ChangesBumpTheVersionAndCopiesGetTheirOwnId) {
    Mesh mesh;
    const uint64_t v0 = mesh.version();
    mesh.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_GT(mesh.version(), v0);
    const uint64_t v1 = mesh.version();
    mesh.SetColors(std::vector<Color>(3, Color(1, 0, 0)));
    EXPECT_GT(mesh.version(), v1);
    Mesh copy(mesh);
    EXPECT_NE(copy.id(), mesh.id());
    EXPECT_EQ(copy.vertices(), mesh.vertices());
    Mesh assigned;
    const uint64_t assignedId = assigned.id();
    assigned = mesh;
    // Copy construction gives the new mesh an id of its own, and assignment keeps the id the
    // target already had, so an id stays with its object while the contents change.
    EXPECT_EQ(assigned.id(), assignedId);
    EXPECT_EQ(assigned.colors().size(), 3u);
}

TEST(Mesh, BadTrianglesAreRejected) {
    Mesh mesh("Bad");
    mesh.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Two indices do not make a triangle, and in the next list index 3 is past the last of three
    // vertices.
    EXPECT_THROW(mesh.SetTriangles(std::vector<uint32_t>{0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles(std::vector<uint32_t>{0, 1, 3}), std::invalid_argument);
    EXPECT_TRUE(mesh.triangles().empty()) << "a rejected list leaves the mesh as it was";
}

TEST(Mesh, ValidationNamesWhatCannotBeDrawn) {
    Mesh mesh("Shrunk");
    mesh.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetTriangles(std::vector<uint32_t>{0, 1, 2});
    EXPECT_EQ(mesh.ValidationError(), "");
    mesh.SetNormals(std::vector<Vec3>(2, Vec3::up()));
    EXPECT_NE(mesh.ValidationError().find("2 normals for 3 vertices"), std::string::npos);
    // Clears the mismatched normals so that the next error can only come from the triangles.
    // Shrinking the vertices is accepted, but it leaves index 2 pointing past the two that remain.
    mesh.SetNormals(std::vector<Vec3>{});
    mesh.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}});
    EXPECT_NE(mesh.ValidationError().find("triangle index 2"), std::string::npos);
}

struct PrimitiveCase {
    const char* name;
    const std::shared_ptr<const Mesh>& (*get)();
    Vec3 size;
};

class PrimitiveMeshTest : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, ClosedOrFlatWithFacesWoundOutwards) {
    const Mesh& mesh = *GetParam().get();
    ASSERT_EQ(mesh.ValidationError(), "");
    ASSERT_GT(mesh.triangleCount(), 0u);
    EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
    EXPECT_EQ(mesh.uvs().size(), mesh.vertices().size());
    const MeshBounds& b = mesh.bounds();
    Vec3 size = b.extents * 2;
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-3);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-3);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-3);
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& t = mesh.triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // The cross product is not normalised, and its length is twice the triangle's area. A
        // triangle with no area gives zero and fails the checks below too.
        Vec3 face = Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        Vec3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) * (1.0f / 3.0f);
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(Vec3::Dot(face, n[t[i + std::size_t(k)]]), 0)
                << "triangle " << i / 3 << " is wound against its normal";
        // Every built-in shape is convex around its centre (the quad faces -z).
        Vec3 outward = mesh.name == "Quad" ? Vec3{0, 0, -1} : centroid - b.center;
        // The quad needs a fixed direction because its centroids lie in the same plane as its
        // centre, which would make this dot product zero.
        EXPECT_GT(Vec3::Dot(face, outward), 0) << "triangle " << i / 3 << " faces inwards";
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, PrimitiveMeshTest,
                         testing::Values(PrimitiveCase{"Cube", &PrimitiveMeshes::Cube, {1, 1, 1}},
                                         PrimitiveCase{"Quad", &PrimitiveMeshes::Quad, {1, 1, 0}},
                                         PrimitiveCase{"Coin", &PrimitiveMeshes::Coin, {1, 1, 0.1f}},
                                         PrimitiveCase{"Diamond", &PrimitiveMeshes::Diamond, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace prism
