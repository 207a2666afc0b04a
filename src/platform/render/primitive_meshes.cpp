/*
 * Generates the built-in meshes from a few dimensions and shares one immutable copy of each. The
 * shape functions feed corners and a rough outward direction to a MeshBuilder, which settles the
 * winding and appends vertices; Build then turns the collected arrays into a Mesh. The accessors
 * run their shape function on first use and return the same mesh afterwards.
 */
#include "platform/render/primitive_meshes.hpp"

#include <cmath>
#include <vector>

namespace prism {
namespace {

constexpr int COIN_SEGMENTS = 32;
constexpr float COIN_RADIUS = 0.5f;
constexpr float COIN_HALF_THICKNESS = 0.05f;
constexpr int DIAMOND_SIDES = 8;
constexpr float DIAMOND_RADIUS = 0.5f;
constexpr float DIAMOND_GIRDLE_Y = 0.15f;

// Collects flat or smooth triangles; each triangle is wound so that its face
// points along `outward`, which keeps every built-in mesh's winding right by
// construction.
struct MeshBuilder {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;

    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Vec3 na, Vec3 nb, Vec3 nc, Vec2 ua, Vec2 ub, Vec2 uc) {
        // A negative dot product means the winding faces inward. Swapping b and c reverses it, and
        // their normals and uvs must move with them to stay on the right corners. Only the sign
        // matters, so `outward` need not have unit length.
        if (Vec3::Dot(Vec3::Cross(b - a, c - a), outward) < 0) {
            std::swap(b, c);
            std::swap(nb, nc);
            std::swap(ub, uc);
        }
        // Vertices are never shared between triangles, so neighbours can differ in normal or uv at
        // the same position. The second triangle, for instance, gets indices 3, 4 and 5.
        auto base = uint32_t(positions.size());
        positions.insert(positions.end(), {a, b, c});
        normals.insert(normals.end(), {na, nb, nc});
        uvs.insert(uvs.end(), {ua, ub, uc});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    void FlatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, Vec2 ua = {}, Vec2 ub = {}, Vec2 uc = {}) {
        Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
        // Computed from the corner order as passed in, before Triangle may swap it, so the normal
        // needs its own flip.
        if (Vec3::Dot(n, outward) < 0) n = -n;
        Triangle(a, b, c, outward, n, n, n, ua, ub, uc);
    }
    // Corners in order around the quad; uv (0,0) at `a`, (1,1) at `c`.
    void FlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
        // Both halves share the diagonal from a to c, and its ends get the same uvs in each, so
        // the texture runs across without a break.
        FlatTriangle(a, b, c, outward, {0, 0}, {1, 0}, {1, 1});
        FlatTriangle(a, c, d, outward, {0, 0}, {1, 1}, {0, 1});
    }
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUVs(uvs);
        // Has to follow SetVertices, which supplies the count that SetTriangles checks the indices
        // against.
        mesh->SetTriangles(indices);
        return mesh;
    }
};

std::shared_ptr<Mesh> BuildCube() {
    MeshBuilder b;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            // n is the face normal, and u and v span the face. For axis 1 and sign 1 the centre is
            // (0, 0.5, 0) and the first corner (-0.5, 0.5, -0.5). The six faces give 12 triangles
            // and 36 vertices.
            Vec3 n, u, v;
            if (axis == 0) n = {sign, 0, 0}, u = {0, 0, 1}, v = {0, 1, 0};
            if (axis == 1) n = {0, sign, 0}, u = {1, 0, 0}, v = {0, 0, 1};
            if (axis == 2) n = {0, 0, sign}, u = {1, 0, 0}, v = {0, 1, 0};
            Vec3 c = n * h;
            b.FlatQuad(c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> BuildQuad() {
    MeshBuilder b;
    // Faces -z, towards a viewer who looks along +z.
    b.FlatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.Build("Quad");
}

Vec3 RingPoint(int i, int count, float radius, float y) {
    // i may equal count: the angle is then a full turn, which brings the last segment back to the
    // first point, up to rounding.
    float a = 2 * PI * float(i) / float(count);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

std::shared_ptr<Mesh> BuildCoin() {
    MeshBuilder b;
    const float z0 = -COIN_HALF_THICKNESS, z1 = COIN_HALF_THICKNESS;
    auto rim = [](int i) {
        float a = 2 * PI * float(i) / float(COIN_SEGMENTS);
        return Vec3{std::cos(a) * COIN_RADIUS, std::sin(a) * COIN_RADIUS, 0};
    };
    // Maps the disc onto the unit uv square: x = -0.5 gives 0, x = 0 gives 0.5 and x = 0.5 gives
    // 1.
    auto capUv = [](Vec3 p) { return Vec2{p.x / COIN_RADIUS * 0.5f + 0.5f, p.y / COIN_RADIUS * 0.5f + 0.5f}; };
    for (int i = 0; i < COIN_SEGMENTS; ++i) {
        Vec3 p = rim(i), q = rim(i + 1);
        for (float z : {z0, z1}) {
            Vec3 c{0, 0, z}, a{p.x, p.y, z}, d{q.x, q.y, z};
            // The sign of z alone tells the two caps apart; the builder reverses the winding for
            // one of them, so both can use the same corner order.
            b.FlatTriangle(c, a, d, {0, 0, z}, capUv(c), capUv(a), capUv(d));
        }
        // The rim is smooth: each vertex keeps its radial normal.
        Vec3 np = p.Normalized(), nq = q.Normalized();
        // Points through the middle of the segment, where it serves only to settle the winding;
        // shading uses np and nq.
        Vec3 out = (np + nq).Normalized();
        // The last segment ends at u = 1 instead of returning to 0. That works because its end
        // vertices are separate from those of the first segment, so the texture wraps once without
        // running backwards.
        float u0 = float(i) / float(COIN_SEGMENTS), u1 = float(i + 1) / float(COIN_SEGMENTS);
        Vec3 p0{p.x, p.y, z0}, p1{p.x, p.y, z1}, q0{q.x, q.y, z0}, q1{q.x, q.y, z1};
        b.Triangle(p0, q0, q1, out, np, nq, nq, {u0, 0}, {u1, 0}, {u1, 1});
        b.Triangle(p0, q1, p1, out, np, nq, np, {u0, 0}, {u1, 1}, {u0, 1});
    }
    return b.Build("Coin");
}

std::shared_ptr<Mesh> BuildDiamond() {
    MeshBuilder b;
    const Vec3 top{0, 0.5f, 0};
    const Vec3 bottom{0, -0.5f, 0};
    // The flat top has radius 0.275, narrower than the 0.5 girdle, so the crown slopes inward as
    // it rises.
    const float tableRadius = DIAMOND_RADIUS * 0.55f;
    for (int i = 0; i < DIAMOND_SIDES; ++i) {
        Vec3 g0 = RingPoint(i, DIAMOND_SIDES, DIAMOND_RADIUS, DIAMOND_GIRDLE_Y);
        Vec3 g1 = RingPoint(i + 1, DIAMOND_SIDES, DIAMOND_RADIUS, DIAMOND_GIRDLE_Y);
        Vec3 t0 = RingPoint(i, DIAMOND_SIDES, tableRadius, top.y);
        Vec3 t1 = RingPoint(i + 1, DIAMOND_SIDES, tableRadius, top.y);
        // The solid is convex and contains the origin, so the centre of a face, taken as a vector
        // from the origin, points out of it. The lower facets use the same rule with three
        // corners.
        Vec3 crownOut = (g0 + g1 + t0 + t1) * 0.25f;
        // No uvs are passed for any diamond facet, so all its vertices sit at (0, 0). Each of the
        // 8 sides adds two crown triangles, one top and one bottom, 32 in all.
        b.FlatTriangle(g0, g1, t1, crownOut);
        b.FlatTriangle(g0, t1, t0, crownOut);
        b.FlatTriangle(top, t0, t1, Vec3::up());
        b.FlatTriangle(bottom, g0, g1, (bottom + g0 + g1) * (1.0f / 3.0f));
    }
    return b.Build("Diamond");
}

}  // namespace

const std::shared_ptr<const Mesh>& PrimitiveMeshes::Cube() {
    // A function-local static is initialised once, even if several threads make the first call
    // together. The returned reference stays valid until static destruction at exit.
    static const std::shared_ptr<const Mesh> mesh = BuildCube();
    return mesh;
}
const std::shared_ptr<const Mesh>& PrimitiveMeshes::Quad() {
    static const std::shared_ptr<const Mesh> mesh = BuildQuad();
    return mesh;
}
const std::shared_ptr<const Mesh>& PrimitiveMeshes::Coin() {
    static const std::shared_ptr<const Mesh> mesh = BuildCoin();
    return mesh;
}
const std::shared_ptr<const Mesh>& PrimitiveMeshes::Diamond() {
    static const std::shared_ptr<const Mesh> mesh = BuildDiamond();
    return mesh;
}

}  // namespace prism
