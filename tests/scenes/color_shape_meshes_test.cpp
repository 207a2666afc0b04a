// The painted lane shapes: each lies on the face it belongs to, wound to be
// seen from there, in its own outline; a strip's row keeps one rhythm across
// the seam to the next strip; impossible sizes and colours are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/render/primitive_meshes.hpp"
#include "scenes/templates/color_shape_meshes.hpp"

namespace prism {
namespace {

struct ShapeCase {
    int colorIndex;
    // Vertices of one shape's outline.
    std::size_t outline;
};
// The circle is drawn with 32 corners, the triangle with 3 and the square with 4.
const ShapeCase SHAPES[] = {{0, 32}, {1, 3}, {2, 4}};

// Every painted triangle (those past the base mesh's) faces along its normal.
void ExpectWoundTowardsTheirNormals(const Mesh& mesh, std::size_t baseIndices) {
    // Relies on the painted triangles being appended after those of the base mesh. The cross
    // product of two edges points to the side from which the corners run in order, and it must
    // agree with the normal. A triangle without area gives 0 and fails too.
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (std::size_t i = baseIndices; i < t.size(); i += 3) {
        const Vec3 face = Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        EXPECT_GT(Vec3::Dot(face, mesh.normals()[t[i]]), 0) << mesh.name << " triangle " << i / 3;
    }
}

TEST(ColorShapeMeshesTest, AStripsRowLiesOnItsTopAndKeepsOneRhythmAcrossTheSeams) {
    const Vec3 size{1.4f, 0.01f, 100};
    const ColorShapeRow row;
    const auto& cube = *PrimitiveMeshes::Cube();
    for (const ShapeCase& c : SHAPES) {
        SCOPED_TRACE(c.colorIndex);
        const auto mesh = LaneStripMesh(size, Color(0.5f, 0.2f, 0.2f), c.colorIndex, row);
        EXPECT_EQ(mesh->ValidationError(), "");
        // What is left after the cube's own vertices is paint.
        const std::size_t painted = mesh->vertices().size() - cube.vertices().size();
        const std::size_t count = 17;  // 100 / 6, rounded
        ASSERT_EQ(painted, count * c.outline);
        ExpectWoundTowardsTheirNormals(*mesh, cube.triangles().size());

        std::vector<float> centres;
        for (std::size_t s = 0; s < count; ++s) {
            float z = 0;
            for (std::size_t k = 0; k < c.outline; ++k) {
                // The shapes follow the cube's vertices one after another, so shape s starts at s
                // times the outline's length.
                const std::size_t i = cube.vertices().size() + s * c.outline + k;
                const Vec3 p = mesh->vertices()[i];
                EXPECT_EQ(mesh->colors()[i], row.paint);
                EXPECT_FLOAT_EQ(p.y, size.y / 2 + row.lift) << "on the strip's top";
                EXPECT_LE(std::abs(p.x), row.size.x / 2 + 1e-5f) << "inside the strip";
                // Adds up to the mean of the corners, which serves as the shape's centre.
                z += p.z / float(c.outline);
            }
            centres.push_back(z);
        }
        // The spacing is stretched to fit a whole number of shapes: 100 / 17 is about 5.88, not 6.
        // The first centre lies at -50 + 2.94 = -47.06 and the last at 47.06, so the last shape of
        // one strip and the first of the next are again 5.88 apart.
        const float step = size.z / float(count);
        // The circle's and square's centres are their middles; the triangle's lies a sixth lower.
        const float offset = c.colorIndex == 1 ? -row.size.y / 6 : 0;
        EXPECT_NEAR(centres.front() - offset, -size.z / 2 + step / 2, 1e-3f);
        EXPECT_NEAR(centres.back() - offset, size.z / 2 - step / 2, 1e-3f) << "half a step from each end";
        for (std::size_t s = 1; s < count; ++s) EXPECT_NEAR(centres[s] - centres[s - 1], step, 1e-3f);
        for (std::size_t i = 0; i < cube.vertices().size(); ++i) EXPECT_EQ(mesh->colors()[i], Color(0.5f, 0.2f, 0.2f));
    }
}

// The emblem adds its outline twice, once on each side at half its depth from the middle. The side
// with negative z has to look along negative z, or it would be invisible from there.
TEST(ColorShapeMeshesTest, AnEmblemSitsOnBothFacesOfItsPickupInsideItsRim) {
    const auto& coin = *PrimitiveMeshes::Coin();
    const ColorShapeEmblem emblem{{0, 0, 0}, 0.56f, 0.11f};
    for (const ShapeCase& c : SHAPES) {
        SCOPED_TRACE(c.colorIndex);
        const auto mesh = MeshWithEmblem(coin, c.colorIndex, emblem);
        EXPECT_EQ(mesh->ValidationError(), "");
        ASSERT_EQ(mesh->vertices().size(), coin.vertices().size() + 2 * c.outline) << "a front and a back";
        ExpectWoundTowardsTheirNormals(*mesh, coin.triangles().size());
        for (std::size_t i = coin.vertices().size(); i < mesh->vertices().size(); ++i) {
            const Vec3 p = mesh->vertices()[i];
            EXPECT_FLOAT_EQ(std::abs(p.z), emblem.depth / 2);
            EXPECT_EQ(mesh->normals()[i].z, p.z < 0 ? -1.0f : 1.0f) << "each face looks away from the coin";
            EXPECT_LT(std::hypot(p.x, p.y), 0.5f) << "inside the rim";
            EXPECT_EQ(mesh->colors()[i], emblem.ink);
        }
        for (std::size_t i = 0; i < coin.vertices().size(); ++i)
            EXPECT_EQ(mesh->colors()[i], Color::white()) << "the coin itself keeps its tint";
    }
}

// An unknown colour index is out_of_range and an impossible size is invalid_argument, so a caller
// can tell the two apart.
TEST(ColorShapeMeshesTest, AColourWithoutAShapeAndSizesThatLeaveNoneAreRefused) {
    const ColorShapeRow row;
    EXPECT_THROW(LaneStripMesh({1, 1, 10}, Color::white(), 3, row), std::out_of_range);
    EXPECT_THROW(LaneStripMesh({1, 1, 10}, Color::white(), -1, row), std::out_of_range);
    EXPECT_THROW(MeshWithEmblem(*PrimitiveMeshes::Coin(), 3, {}), std::out_of_range);
    // A plain strip without shapes has its size checked too.
    EXPECT_THROW(LaneStripMesh({1, 0, 10}, Color::white()), std::invalid_argument);
    EXPECT_THROW(LaneStripMesh({1, 1, 10}, Color::white(), 0, ColorShapeRow{0}), std::invalid_argument);
    // NaN needs a case of its own, because every ordering comparison with it is false and a plain
    // test for zero or less lets it through.
    EXPECT_THROW(LaneStripMesh({1, 1, NAN}, Color::white(), 0, row), std::invalid_argument);
    // 2 / 6 rounds to 0, but the count is held at one, so the square's 4 corners are there.
    EXPECT_EQ(LaneStripMesh({1, 1, 2}, Color::white(), 2, row)->vertices().size(),
              PrimitiveMeshes::Cube()->vertices().size() + 4)
        << "a strip shorter than a step still shows one shape";
}

}  // namespace
}  // namespace prism
