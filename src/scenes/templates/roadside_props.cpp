/*
 * Builds the props of a road piece as its children, so every position here is local to the piece
 * and z 0 is its middle. ParseRoadsideProps turns the setting's text into a kind, and
 * AddRoadsideProps hands that kind to one builder. Lamps and crystals walk PropRows and set each
 * row on both sides; arches step along z at a spacing of their own. The materials come from the
 * look the caller passes in.
 */
#include "scenes/templates/roadside_props.hpp"

#include <stdexcept>

#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "scenes/templates/mesh_part.hpp"
#include "world/revolution.hpp"
#include "world/rotator.hpp"
#include "world/sector.hpp"

namespace prism {
namespace {

// An arch stands over the middle of every stretch of this length.
constexpr float ARCH_SPACING = 100;

// A piece 100 long has rows at z -25 and 25, so it gets four lamps. With a width of 7 they stand
// at x -4.1 and 4.1, just outside the road's edge at 3.5.
void AddLamps(GameObject& piece, float width, float length, const RoadsideLook& look) {
    for (float z : PropRows(length)) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject& lamp = GameObject::Create("Lamp", &piece);
            lamp.transform().localPosition = {side * (width / 2 + 0.6f), 0, z};
            AddMeshPart(lamp, "Post", PrimitiveMeshes::Cube(), {0, 1.6f, 0}, {0.15f, 3.2f, 0.15f}, look.prop);
            GameObject& lantern = AddMeshPart(lamp, "Lantern", PrimitiveMeshes::Diamond(), {0, 3.3f, 0},
                                              {0.5f, 0.6f, 0.5f}, look.accent);
            lantern.AddComponent<Rotator>().rotation = {0, 90, 0};
        }
    }
}

void AddCrystals(GameObject& piece, float width, float length, const RoadsideLook& look) {
    for (float z : PropRows(length)) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 at{side * (width / 2 + 6), 1.5f, z};
            GameObject& crystal = AddMeshPart(piece, "Crystal", PrimitiveMeshes::Diamond(), at, {1.4f, 4, 1.4f},
                                              look.accent);
            crystal.AddComponent<Rotator>().rotation = {0, 25, 0};
            // The moon is a sibling of the crystal, not its child, so the crystal's spin does not
            // carry it round. It starts 2.5 towards +x on both sides: at width 7 the left crystal
            // is at x -9.5 and its moon at -7, still clear of the road's edge at -3.5.
            GameObject& moon = AddMeshPart(piece, "Moon", PrimitiveMeshes::Cube(), at + Vec3{2.5f, 1, 0},
                                           {0.5f, 0.5f, 0.5f}, look.prop);
            auto& orbit = moon.AddComponent<Revolution>();
            orbit.center = &crystal;
            orbit.axis = Vec3::up();
            orbit.autoRevolutionDegree = 2;
            orbit.randomReverse = true;
        }
    }
}

// Outer to inner: the lane colours from red to blue, standing over the road.
void AddArch(GameObject& piece, float width, float z, const RoadsideLook& look) {
    // Three bands of 0.5 use up the 1.5 added to the half width, so the innermost radius is
    // exactly half the road. At width 7 the bands run 5 to 4.5, 4.5 to 4 and 4 to 3.5. Changing
    // one of these numbers alone narrows or widens the opening.
    constexpr float BAND = 0.5f;
    const float outer = width / 2 + 1.5f;
    for (int band = 0; band < 3; ++band) {
        GameObject& ring = GameObject::Create("ArchBand", &piece);
        ring.transform().localPosition = {0, 0, z};
        // The sector lies in the x-z plane; turned about x it stands in x-y.
        ring.transform().localRotation = Quat::Euler(-90, 0, 0);
        ring.AddComponent<MeshFilter>();
        ring.AddComponent<MeshRenderer>(look.arch[band]);
        auto& sector = ring.AddComponent<Sector>();
        sector.Radius = outer - float(band) * BAND;
        sector.innerRadius = sector.Radius - BAND;
        sector.angleDegree = 180;
        sector.Segments = 24;
    }
}

}  // namespace

// The match is exact, including case: "lamps" throws.
RoadsideProps ParseRoadsideProps(const std::string& kind) {
    if (kind == "Lamps") return RoadsideProps::Lamps;
    if (kind == "Crystals") return RoadsideProps::Crystals;
    if (kind == "Arches") return RoadsideProps::Arches;
    throw std::invalid_argument("no kind of roadside props named '" + kind + "' (Lamps, Crystals, Arches)");
}

void AddRoadsideProps(GameObject& piece, RoadsideProps kind, float width, float length, const RoadsideLook& look) {
    switch (kind) {
        case RoadsideProps::Lamps: AddLamps(piece, width, length, look); break;
        case RoadsideProps::Crystals: AddCrystals(piece, width, length, look); break;
        case RoadsideProps::Arches:
            // z runs from the piece's start and is shifted to its centre in the call. Length 100
            // gives one arch at local z 0, length 200 gives two at -50 and 50, and a piece of 50
            // or less gets none.
            for (float z = ARCH_SPACING / 2; z < length; z += ARCH_SPACING) AddArch(piece, width, z - length / 2, look);
            break;
    }
}

}  // namespace prism
