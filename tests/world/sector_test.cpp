/*
 * Checks Sector, which builds a flat ring or ring section as a mesh and hands it to the MeshFilter
 * on its object. The first tests call CreateMesh directly and compare vertices, indices and
 * texture coordinates with hand calculation. The later ones run frames on a scene object, where
 * the mesh follows changed fields, is shared between equal shapes and stays in place when a value
 * is unusable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/render/mesh_filter.hpp"
#include "world/sector.hpp"
#include "world_scene.hpp"

namespace prism::test {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Sixty segments need 61 spokes of two vertices, hence 122, and six indices per segment, hence
// 360. Even vertices lie on the outer circle, odd ones on the inner. The closing spoke repeats the
// first one's positions as vertices 120 and 121.
TEST(Sector, AFullRingOfSixtySegmentsIsClosed) {
    const Mesh mesh = Sector::CreateMesh(6, 3, 360, 60);
    ASSERT_EQ(mesh.vertices().size(), 122u);
    ASSERT_EQ(mesh.triangles().size(), 360u);
    ASSERT_EQ(mesh.uvs().size(), 122u);
    EXPECT_TRUE(mesh.ValidationError().empty()) << mesh.ValidationError();
    ExpectNear(mesh.vertices()[0], mesh.vertices()[120]);
    ExpectNear(mesh.vertices()[1], mesh.vertices()[121]);
    for (std::size_t i = 0; i < 122; ++i) {
        const Vec3 v = mesh.vertices()[i];
        EXPECT_EQ(v.y, 0);
        EXPECT_NEAR(std::hypot(v.x, v.z), i % 2 == 0 ? 6 : 3, 1e-4) << "vertex " << i;
    }
    // Segment k starts at vertex b = 2k and uses b, b+3, b+1 and b+2, b+3, b. The last, k = 59,
    // has b = 118 and begins at index 6 * 59 = 354.
    const uint32_t firstSegment[] = {0, 3, 1, 2, 3, 0};
    const uint32_t lastSegment[] = {118, 121, 119, 120, 121, 118};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(mesh.triangles()[i], firstSegment[i]);
        EXPECT_EQ(mesh.triangles()[354 + i], lastSegment[i]);
    }
}

// Three segments over 90 degrees step down by 30: vertex 0 is at 90 degrees on +z, vertex 2 at 60
// and vertex 6 at 0 on +x. Texture coordinates scale by the outer diameter of 12 around 0.5, so x
// = 3 gives 3 / 12 + 0.5 = 0.75.
TEST(Sector, RunsFromItsAngleDownToZeroFacingUpWithTheOuterCircleOnTheUnitSquare) {
    Mesh mesh = Sector::CreateMesh(6, 3, 90, 3);
    ASSERT_EQ(mesh.vertices().size(), 8u);
    ExpectNear(mesh.vertices()[0], {0, 0, 6});
    ExpectNear(mesh.vertices()[1], {0, 0, 3});
    ExpectNear(mesh.vertices()[2], {6 * std::cos(60 * DEG2RAD), 0, 6 * std::sin(60 * DEG2RAD)});
    ExpectNear(mesh.vertices()[6], {6, 0, 0});
    ExpectNear(mesh.vertices()[7], {3, 0, 0});
    EXPECT_NEAR(mesh.uvs()[0].x, 0.5f, 1e-5);
    EXPECT_NEAR(mesh.uvs()[0].y, 1, 1e-5);
    EXPECT_NEAR(mesh.uvs()[7].x, 0.75f, 1e-5);
    EXPECT_NEAR(mesh.uvs()[7].y, 0.5f, 1e-5);
    mesh.RecalculateNormals();
    for (const Vec3& n : mesh.normals()) EXPECT_NEAR(n.y, 1, 1e-4) << "its face looks up";
}

TEST(Sector, DegenerateValuesGiveNoBrokenMesh) {
    EXPECT_THROW(Sector::CreateMesh(6, 3, 360, 0), std::invalid_argument);
    EXPECT_THROW(Sector::CreateMesh(6, 3, 360, -4), std::invalid_argument);
    // With a radius of 0 there is no diameter to scale by, so the centre (0.5, 0.5) is expected
    // and not NaN.
    const Mesh point = Sector::CreateMesh(0, 0, 360, 4);
    for (const Vec2& uv : point.uvs()) EXPECT_EQ(uv, (Vec2{0.5f, 0.5f}));
}

struct SectorScene : WorldScene {
    GameObject& object = GameObject::Create("Ring");
    MeshFilter& filter = object.AddComponent<MeshFilter>();
    Sector& sector = object.AddComponent<Sector>();
};

TEST(Sector, HandsItsHolderAMeshThatFollowsItsValuesAndIsMadeOnlyOnAChangeOfShape) {
    SectorScene s;
    s.Frames(1);
    ASSERT_TRUE(s.filter.mesh);
    EXPECT_EQ(s.filter.mesh->vertices().size(), 122u);
    const Mesh* held = s.filter.mesh.get();
    // The version is kept beside the pointer because a mesh refilled in place would keep its
    // address.
    const uint64_t version = held->version();
    s.Frames(3);
    EXPECT_EQ(s.filter.mesh.get(), held);
    EXPECT_EQ(held->version(), version) << "an unchanged shape is not uploaded again";

    s.sector.Segments = 10;
    s.sector.Radius = 2;
    s.Frames(1);
    ASSERT_TRUE(s.filter.mesh);
    EXPECT_EQ(s.filter.mesh->vertices().size(), 22u);
    EXPECT_EQ(s.filter.mesh->triangles().size(), 60u);
    EXPECT_NEAR(s.filter.mesh->vertices()[0].x, 2, 1e-4);
}

TEST(Sector, SectorsOfOneShapeShareAMeshAndAChangeOfOneLeavesTheOthers) {
    SectorScene s;
    GameObject& other = GameObject::Create("Other ring");
    MeshFilter& otherFilter = other.AddComponent<MeshFilter>();
    Sector& otherSector = other.AddComponent<Sector>();
    s.Frames(1);
    ASSERT_TRUE(otherFilter.mesh);
    EXPECT_EQ(otherFilter.mesh, s.filter.mesh);

    // The change must give this filter a different mesh and not alter the shared one, which the
    // first ring still shows.
    otherSector.angleDegree = 90;
    s.Frames(1);
    EXPECT_NE(otherFilter.mesh, s.filter.mesh);
    EXPECT_EQ(s.filter.mesh->vertices().size(), 122u);
    ExpectNear(s.filter.mesh->vertices()[0], {6, 0, 0});
    ExpectNear(otherFilter.mesh->vertices()[0], {0, 0, 6});
}

TEST(Sector, ABadSegmentCountIsReportedOnceAndWaitsDisabled) {
    SectorScene s;
    s.Frames(1);
    s.sector.Segments = 0;
    s.Frames(5);
    EXPECT_FALSE(s.sector.enabled());
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
    EXPECT_EQ(s.filter.mesh->vertices().size(), 122u) << "the last good mesh stays";

    // The value is put right before enabling, since the component would otherwise meet the same
    // fault again. Four segments give 5 * 2 = 10 vertices.
    s.sector.Segments = 4;
    s.sector.SetEnabled(true);
    s.Frames(1);
    EXPECT_EQ(s.filter.mesh->vertices().size(), 10u);
}

TEST(Sector, AnObjectWithoutMeshFilterIsReportedOnce) {
    WorldScene s;
    auto& sector = GameObject::Create("Ring").AddComponent<Sector>();
    s.Frames(5);
    EXPECT_FALSE(sector.enabled());
    EXPECT_EQ(Log::Count(LogLevel::Exception), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "no MeshFilter"));
}

}  // namespace
}  // namespace prism::test
