#include "scenes/templates/road_piece_template.hpp"

#include <array>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/physics/box_collider.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "player/block_collision_processor.hpp"
#include "player/player_controller.hpp"
#include "scenes/templates/color_shape_meshes.hpp"
#include "scenes/templates/lane_colors.hpp"
#include "scenes/templates/mesh_part.hpp"
#include "scenes/templates/roadside_props.hpp"
#include "platform/render/mesh_filter.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/color_shape_mesh.hpp"

namespace prism {
namespace {

// The front face reaches this far ahead of the slab, so a player running
// into a step touches it no later than the slab.
constexpr float FACE_LEAD = 0.05f;
constexpr float FACE_THICKNESS = 0.3f;
// The three lanes are 2 units apart.
constexpr float LANE_SPACING = 2;
constexpr float PILLAR_HEIGHT = 20;
constexpr float TILE_WIDTH = 40;
constexpr float TILE_DEPTH = 18;
// Each lane's strip: most of the lane's width, so the grey road between
// two strips parts the lanes; its colour a little toned towards a road grey
// so the runner, tinted in full, stands out on it. The grey is the same for
// every kind of piece: a lane shows one colour all along the road, and the
// pieces of one length share their strip meshes, drawn together.
constexpr float STRIP_WIDTH = 1.4f;
constexpr float STRIP_TONE = 0.35f;
constexpr float STRIP_THICKNESS = 0.01f;
constexpr Color STRIP_TONE_GREY{0.55f, 0.56f, 0.59f};

struct StripMeshes {
    std::array<std::shared_ptr<const Mesh>, 3> plain, shaped;
};

// The lane strips of a piece of this length, made once: the meshes are never
// changed, and the lengths are the few the content's pieces have.
const StripMeshes& StripMeshesFor(float length) {
    static std::map<float, StripMeshes> made;
    auto [it, added] = made.try_emplace(length);
    if (added) {
        const Vec3 size{STRIP_WIDTH, STRIP_THICKNESS, length};
        for (std::size_t lane = 0; lane < LANE_COLORS.size(); ++lane) {
            const Color color = Color::Lerp(LANE_COLORS[lane], STRIP_TONE_GREY, STRIP_TONE);
            it->second.plain[lane] = LaneStripMesh(size, color);
            it->second.shaped[lane] = LaneStripMesh(size, color, int(lane), ColorShapeRow{});
        }
    }
    return it->second;
}

struct PieceLook {
    std::shared_ptr<Material> surface, kerb, pillar, tile;
    // The strips' colours are in their meshes, plain and with their lane's
    // shape, so one white material draws them all.
    std::shared_ptr<Material> strip;
    std::array<std::shared_ptr<const Mesh>, 3> plainStrips, shapedStrips;
    RoadsideLook props;
};

std::shared_ptr<Material> MakeMaterial(const RoadPieceSettings& s, const char* part, Color color) {
    return std::make_shared<Material>(s.name + part, color);
}

PieceLook MakeLook(const RoadPieceSettings& s, float length) {
    PieceLook look;
    look.surface = MakeMaterial(s, "Surface", s.surfaceColor);
    look.kerb = MakeMaterial(s, "Kerb", s.kerbColor);
    look.pillar = MakeMaterial(s, "Pillar", s.pillarColor);
    look.tile = MakeMaterial(s, "Tile", s.tileColor);
    look.strip = MakeMaterial(s, "LaneStrip", Color::white());
    const StripMeshes& strips = StripMeshesFor(length);
    look.plainStrips = strips.plain;
    look.shapedStrips = strips.shaped;
    look.props.prop = MakeMaterial(s, "Prop", s.propColor);
    look.props.accent = MakeMaterial(s, "PropAccent", s.propAccentColor);
    if (s.archColors.size() != 3)
        throw std::invalid_argument(s.name + " archColors needs 3 colours, has " + std::to_string(s.archColors.size()));
    for (int band = 0; band < 3; ++band) look.props.arch[band] = MakeMaterial(s, "Arch", s.archColors[band]);
    return look;
}

void Validate(const RoadPieceSettings& s) {
    if (s.name.empty()) throw std::invalid_argument("a road piece needs a name");
    if (s.width <= 0 || s.thickness <= 0)
        throw std::invalid_argument(s.name + ": width and thickness must be positive");
    if (s.faceDrop <= 0 || s.faceDrop >= s.thickness)
        throw std::invalid_argument(s.name + ": faceDrop must lie inside the thickness");
    if (s.faceDepth <= s.faceDrop) throw std::invalid_argument(s.name + ": faceDepth must lie below faceDrop");
}

void BuildPiece(GameObject& o, const RoadPieceSettings& s, float length, RoadsideProps props, const PieceLook& look) {
    auto& recycler = o.AddComponent<AutoRecycleBehindTarget>();
    recycler.behindDistance = {0, 0, s.recycleBehind};

    GameObject& surface = AddMeshPart(o, "Surface", PrimitiveMeshes::Cube(), {0, -s.thickness / 2, 0},
                                      {s.width, s.thickness, length}, look.surface);
    surface.tag = PlayerController::GROUND_TAG;
    surface.AddComponent<BoxCollider>();

    GameObject& face = GameObject::Create("Front", &o);
    face.tag = BlockCollisionProcessor::BLOCK_TAG;
    auto& faceBox = face.AddComponent<BoxCollider>();
    const float faceHeight = s.faceDepth - s.faceDrop;
    faceBox.center = {0, -s.faceDrop - faceHeight / 2, -length / 2 - FACE_LEAD + FACE_THICKNESS / 2};
    faceBox.size = {s.width, faceHeight, FACE_THICKNESS};

    for (float side : {-1.0f, 1.0f}) {
        AddMeshPart(o, "Kerb", PrimitiveMeshes::Cube(), {side * (s.width / 2 - 0.15f), 0.06f, 0},
                    {0.3f, 0.12f, length}, look.kerb);
        AddMeshPart(o, "Tile", PrimitiveMeshes::Cube(), {side * (s.width / 2 + 4 + TILE_WIDTH / 2), -TILE_DEPTH, 0},
                    {TILE_WIDTH, 1, length}, look.tile);
    }
    for (float z : PropRows(length))
        AddMeshPart(o, "Pillar", PrimitiveMeshes::Cube(), {0, -s.thickness - PILLAR_HEIGHT / 2, z},
                    {1.2f, PILLAR_HEIGHT, 1.2f}, look.pillar);
    for (std::size_t lane = 0; lane < LANE_COLORS.size(); ++lane) {
        GameObject& strip = AddMeshPart(o, "LaneStrip", look.plainStrips[lane], {(float(lane) - 1) * LANE_SPACING,
                                        STRIP_THICKNESS / 2, 0}, {1, 1, 1}, look.strip);
        auto& shapes = strip.AddComponent<ColorShapeMesh>();
        shapes.meshFilter = strip.GetComponent<MeshFilter>();
        shapes.plain = look.plainStrips[lane];
        shapes.shaped[lane] = look.shapedStrips[lane];
        shapes.ShowColor(int(lane));
    }
    AddRoadsideProps(o, props, s.width, length, look.props);
}

}  // namespace

TemplateRef RoadPieceTemplate(const RoadPieceSettings& settings, float length) {
    Validate(settings);
    if (!(length > 0)) throw std::invalid_argument(settings.name + ": a piece needs a positive length");
    const RoadsideProps props = ParseRoadsideProps(settings.props);
    auto look = std::make_shared<const PieceLook>(MakeLook(settings, length));
    return MakeTemplate(settings.name,
                        [settings, length, props, look](GameObject& o) { BuildPiece(o, settings, length, props, *look); });
}

}  // namespace prism
