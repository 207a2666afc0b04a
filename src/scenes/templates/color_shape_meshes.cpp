/*
 * Builds meshes whose colours sit in their vertices: a copy of a base mesh in one colour, with
 * flat shapes added in another. Outline gives a shape's corners, PaintedMesh gathers base and
 * shapes in arrays, and Build makes a new Mesh of them, so the base is never changed. Both mesh
 * makers that take a colour index call Outline first, so a bad index throws before any geometry is
 * made.
 */
#include "scenes/templates/color_shape_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/primitive_meshes.hpp"

namespace prism {
namespace {

constexpr int CIRCLE_SEGMENTS = 32;
// The square a little inside the unit cell, as on the HUD, so that the
// three shapes look about equally big.
constexpr float SQUARE_HALF = 0.4f;
// Read by colour index without a range check of its own: Outline has thrown by then for an index
// outside 0..2.
constexpr const char* SHAPE_NAMES[] = {"Circle", "Triangle", "Square"};

// The outline of a shape, convex, in a 1 x 1 cell centred on the origin.
std::vector<Vec2> Outline(int colorIndex) {
    switch (colorIndex) {
        case 0: {
            std::vector<Vec2> points;
            // Point 0 is (0.5, 0) and point 8 is (0, 0.5), so the circle runs counter-clockwise.
            // The first point is not repeated at the end.
            for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
                const float a = 2 * PI * float(i) / float(CIRCLE_SEGMENTS);
                points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
            }
            return points;
        }
        // Listed clockwise, unlike the circle and the square; AddShape corrects the winding, so
        // the outlines need not agree.
        case 1: return {{0, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
        case 2: return {{-SQUARE_HALF, -SQUARE_HALF}, {SQUARE_HALF, -SQUARE_HALF}, {SQUARE_HALF, SQUARE_HALF},
                        {-SQUARE_HALF, SQUARE_HALF}};
        default: throw std::out_of_range("no lane shape for colour " + std::to_string(colorIndex));
    }
}

// A mesh's data being painted: the base's vertices in one colour, then flat
// shapes in another, each a fan over its outline wound to face its normal.
struct PaintedMesh {
    // Entry i of each vertex array describes vertex i, so they must grow together. Only uvs may
    // stay empty, when the base has none.
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;

    // `base`'s vertices, each scaled by `scale`, in `color`.
    PaintedMesh(const Mesh& base, Vec3 scale, Color color)
        : normals(base.normals()), uvs(base.uvs()), indices(base.triangles()) {
        // Only positions are scaled. The normals stay right for a box, or at scale 1; a slanted
        // face under an uneven scale would need new ones.
        for (Vec3 p : base.vertices()) positions.push_back({p.x * scale.x, p.y * scale.y, p.z * scale.z});
        colors.assign(positions.size(), color);
    }
    // The outline laid out as origin + x * right + y * up.
    void AddShape(const std::vector<Vec2>& outline, Vec3 origin, Vec3 right, Vec3 up, Vec3 normal, Color color) {
        const auto first = uint32_t(positions.size());
        for (Vec2 p : outline) {
            positions.push_back(origin + right * p.x + up * p.y);
            normals.push_back(normal);
            // Outline coordinates run from -0.5 to 0.5, so adding 0.5 gives 0 to 1.
            if (!uvs.empty()) uvs.push_back({p.x + 0.5f, p.y + 0.5f});
            colors.push_back(color);
        }
        // A fan from the first corner gives two triangles fewer than corners: 30 for the circle, 1
        // for the triangle, 2 for the square. It covers the shape exactly only because the outline
        // is convex.
        for (uint32_t i = 1; i + 1 < outline.size(); ++i) {
            uint32_t b = first + i, c = first + i + 1;
            const Vec3 a = positions[first];
            // With right = +x and up = +y, a counter-clockwise outline faces +z; for the normal -z
            // the dot product is negative and the two corners swap.
            if (Vec3::Dot(Vec3::Cross(positions[b] - a, positions[c] - a), normal) < 0) std::swap(b, c);
            indices.insert(indices.end(), {first, b, c});
        }
    }
    std::shared_ptr<const Mesh> Build(const std::string& name) const {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUVs(uvs);
        mesh->SetColors(colors);
        mesh->SetTriangles(indices);
        return mesh;
    }
};

void CheckSize(Vec3 size) {
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
    if (!(size.x > 0) || !(size.y > 0) || !(size.z > 0))
        throw std::invalid_argument("a lane strip needs a positive size");
}

}  // namespace

std::shared_ptr<const Mesh> MeshWithEmblem(const Mesh& base, int colorIndex, const ColorShapeEmblem& emblem) {
    const std::vector<Vec2> outline = Outline(colorIndex);
    PaintedMesh m(base, {1, 1, 1}, Color::white());
    const Vec3 right{emblem.size, 0, 0}, up{0, emblem.size, 0};
    m.AddShape(outline, emblem.centre + Vec3{0, 0, -emblem.depth / 2}, right, up, {0, 0, -1}, emblem.ink);
    // The same right vector serves both faces, so this one is mirrored when seen from behind. That
    // doesn't show, as the three outlines are symmetric left to right.
    m.AddShape(outline, emblem.centre + Vec3{0, 0, emblem.depth / 2}, right, up, {0, 0, 1}, emblem.ink);
    return m.Build(base.name + SHAPE_NAMES[colorIndex]);
}

std::shared_ptr<const Mesh> LaneStripMesh(Vec3 size, Color color) {
    CheckSize(size);
    return PaintedMesh(*PrimitiveMeshes::Cube(), size, color).Build("LaneStrip");
}

std::shared_ptr<const Mesh> LaneStripMesh(Vec3 size, Color color, int colorIndex, const ColorShapeRow& row) {
    const std::vector<Vec2> outline = Outline(colorIndex);
    CheckSize(size);
    if (!(row.spacing > 0) || !(row.size.x > 0) || !(row.size.y > 0))
        throw std::invalid_argument("a row of lane shapes needs a positive spacing and size");
    PaintedMesh m(*PrimitiveMeshes::Cube(), size, color);
    // A strip 20 long with spacing 6 gets lround(3.33) = 3 shapes, 6.67 apart, at z = -6.67, 0 and
    // 6.67. A strip 2 long would round to 0, so the minimum of 1 puts one shape in its middle.
    const int count = std::max(1, int(std::lround(size.z / row.spacing)));
    const float step = size.z / float(count);
    // The lift keeps the paint off the plane of the strip's top, where the two would flicker
    // through each other.
    const float y = size.y / 2 + row.lift;
    for (int i = 0; i < count; ++i)
        m.AddShape(outline, {0, y, -size.z / 2 + step * (float(i) + 0.5f)}, {row.size.x, 0, 0}, {0, 0, row.size.y},
                   Vec3::up(), row.paint);
    return m.Build(std::string("LaneStrip") + SHAPE_NAMES[colorIndex]);
}

}  // namespace prism
