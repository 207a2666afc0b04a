/*
 * Turns a checkpoint level's settings into a template in two stages. Plan runs once: it resolves
 * looks, item templates, music and materials and works out the positions of pieces, blocks and
 * coins. BuildRoad then creates the objects from that constant plan, ending with BuildFinish and
 * BuildDeadlyZone. The settings must already be consistent: the road needs at least one piece, and
 * every look must be known to the world.
 */
#include "scenes/templates/check_point_road_template.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "modes/scene_check_point8.hpp"
#include "modes/scene_check_point_base.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "player/block_collision_processor.hpp"
#include "modes/check_point_collision_processor.hpp"
#include "scenes/templates/mesh_part.hpp"
#include "scenes/world_templates.hpp"
#include "world/color_renderer.hpp"
#include "world/color_shape_mesh.hpp"
#include "world/moving_game_item.hpp"

namespace prism {
namespace {

// A piece is recycled once its centre lies this much more than half its length behind the player.
constexpr float PIECE_RECYCLE_MARGIN = 30;
// The gate is wider than the road and higher than any jump reaches, so no run passes the finish.
constexpr Vec3 GATE_SIZE{12, 44, 1};
// Relative to the road at the finish, the gate reaches from -2 up to 42.
constexpr float GATE_BOTTOM = -2;
constexpr float POST_X = 4.1f;
constexpr float POST_HEIGHT = 6.5f;
// Ten squares of 0.9 make a banner 9 wide, reaching just past the posts at 4.1 on either side.
constexpr int BANNER_SQUARES = 10;
constexpr float BANNER_SQUARE = 0.9f;
constexpr int LINE_SQUARES = 8;
constexpr float LINE_SQUARE = 0.875f;
// The deadly zone's top lies this far below the lowest piece, beyond its deadly front face.
constexpr float ZONE_BELOW_ROAD = 9;
constexpr float ZONE_WIDTH = 80;
constexpr float ZONE_THICKNESS = 2;
constexpr float ZONE_MARGIN = 60;

struct PlacedTemplate {
    TemplateRef made;
    Vec3 position;
};

struct PlacedBlock {
    TemplateRef made;
    Vec3 position;
    // Speed towards the start of the level; a block with 0 stands still.
    float oncoming;
};

struct PlacedCoin {
    TemplateRef made;
    // Index into both COIN_GROUPS and laneColors, so the two must keep the same order.
    std::size_t group;
    Vec3 position;
};

struct FinishLook {
    std::shared_ptr<Material> post, light, dark;
};

// Everything BuildRoad needs, held by value or shared pointer. Levels built from one template
// share it, so building must not change it.
struct RoadPlan {
    std::string name;
    bool fixedTask = false;
    ClipRef music;
    float length = 0;
    std::vector<PlacedTemplate> pieces;
    std::vector<PlacedBlock> blocks;
    std::vector<PlacedCoin> coins;
    std::array<Color, 3> laneColors{};
    float zoneTop = 0;
    float zoneFrom = 0;
    FinishLook finish;
};

// Lanes are numbered 0 to 2 from low x to high x, with lane 1 on the centre line: a lane width of
// 2 gives -2, 0 and 2.
float LaneX(const CheckPointLevelParts& parts, int lane) { return float(lane - 1) * parts.laneWidth; }

// The look must be one of the world's road pieces. The result refers into parts, so Plan takes a
// copy before changing it.
const RoadPieceSettings& LookOf(const CheckPointLevelParts& parts, const std::string& look) {
    return *std::find_if(parts.world.roadPieces.begin(), parts.world.roadPieces.end(),
                         [&](const RoadPieceSettings& r) { return r.name == look; });
}

// A name that is not among the coin groups counts as the first group.
std::size_t GroupIndex(const std::string& group) {
    for (std::size_t i = 0; i < SceneCheckPointBase::COIN_GROUPS.size(); ++i)
        if (group == SceneCheckPointBase::COIN_GROUPS[i]) return i;
    return 0;
}

RoadPlan Plan(const CheckPointLevelSettings& s, const CheckPointLevelParts& parts) {
    RoadPlan plan;
    plan.name = s.name;
    plan.fixedTask = s.runtime == CHECK_POINT_RUNTIME_FIXED_TASK;
    plan.music = AudioClipLibrary::Shared().Get(s.music);
    plan.length = s.length;
    plan.laneColors = parts.laneColors;
    // Both values start from a real piece so that the minimums below are right even for a road
    // lying wholly above or beyond 0.
    plan.zoneTop = s.road.front().height;
    plan.zoneFrom = s.road.front().from;
    for (const LevelPieceSettings& piece : s.road) {
        RoadPieceSettings look = LookOf(parts, piece.look);
        const float length = piece.to - piece.from;
        // The distance is measured from the piece's centre, so half the length is added: a piece
        // 40 long is kept until 50 behind. This replaces the look's own value.
        look.recycleBehind = length / 2 + PIECE_RECYCLE_MARGIN;
        // Pieces are placed by their centre: one from 40 to 100 stands at z 70.
        plan.pieces.push_back({RoadPieceTemplate(look, length), {0, piece.height, (piece.from + piece.to) / 2}});
        plan.zoneTop = std::min(plan.zoneTop, piece.height);
        plan.zoneFrom = std::min(plan.zoneFrom, piece.from);
    }
    // Lowered only after the loop, when the lowest piece is known: a lowest height of -3 puts the
    // zone's top at -12.
    plan.zoneTop -= ZONE_BELOW_ROAD;
    for (const LevelBlockSettings& block : s.blocks)
        plan.blocks.push_back({parts.templates.Find(block.block),
                               {LaneX(parts, block.lane), LevelRoadHeight(s.road, block.z), block.z},
                               block.oncoming});
    for (const LevelCoinSettings& row : s.coins) {
        const TemplateRef item = parts.templates.Find(row.item);
        const float takeOff = LevelRoadHeight(s.road, row.z);
        for (int i = 0; i < row.count; ++i) {
            const float along = row.spacing * float(i);
            const float z = row.z + along;
            // A jump row follows the arc from its take-off; a plain row the road under each coin.
            float y = row.height;
            if (row.jump) {
                // The time a runner needs to reach this coin. With run speed 10, jump speed 8 and
                // gravity 20, a coin 2 along has t 0.2 and lies 1.6 - 0.4 = 1.2 above the row's
                // first coin.
                const float t = along / parts.runSpeed;
                y += takeOff + parts.jumpSpeed * t - parts.gravity * t * t / 2;
            } else {
                // Sampled at each coin's own z, so a plain row follows changes of height in the
                // road.
                y += LevelRoadHeight(s.road, z);
            }
            plan.coins.push_back({item, GroupIndex(row.group), {LaneX(parts, row.lane), y, z}});
        }
    }
    plan.finish.post = std::make_shared<Material>("FinishPost", Color(0.95f, 0.95f, 0.98f));
    plan.finish.light = std::make_shared<Material>("FinishLight", Color(0.97f, 0.97f, 0.97f));
    plan.finish.dark = std::make_shared<Material>("FinishDark", Color(0.08f, 0.08f, 0.1f));
    return plan;
}

// The finish object stands at the level's length, at road height. Gate, posts, banner and line are
// its children, so their positions are relative to that point.
void BuildFinish(GameObject& level, const RoadPlan& plan, float base) {
    GameObject& finish = GameObject::Create(LEVEL_FINISH_CHILD, &level);
    finish.tag = CheckPointCollisionProcessor::CHECK_POINT_TAG;
    finish.transform().localPosition = {0, base, plan.length};
    GameObject& gate = GameObject::Create(LEVEL_GATE_CHILD, &finish);
    auto& box = gate.AddComponent<BoxCollider>();
    box.size = GATE_SIZE;
    // Its front face stands at the finish.
    box.center = {0, GATE_BOTTOM + GATE_SIZE.y / 2, GATE_SIZE.z / 2};

    const FinishLook& look = plan.finish;
    for (float side : {-1.0f, 1.0f})
        AddMeshPart(finish, "Post", PrimitiveMeshes::Cube(), {side * POST_X, POST_HEIGHT / 2, 0},
                    {0.4f, POST_HEIGHT, 0.4f}, look.post);
    // Centre of the first square, chosen so that the row is symmetrical about x 0: here -4.05,
    // with the last at 4.05.
    const float bannerStart = -BANNER_SQUARE * float(BANNER_SQUARES - 1) / 2;
    // The parity of column plus row alternates light and dark. The two rows hang down from the top
    // of the posts.
    for (int i = 0; i < BANNER_SQUARES; ++i)
        for (int row = 0; row < 2; ++row)
            AddMeshPart(finish, "Banner", PrimitiveMeshes::Cube(),
                        {bannerStart + BANNER_SQUARE * float(i), POST_HEIGHT - BANNER_SQUARE * (float(row) + 0.5f), 0},
                        {BANNER_SQUARE, BANNER_SQUARE, 0.2f}, (i + row) % 2 ? look.dark : look.light);
    const float lineStart = -LINE_SQUARE * float(LINE_SQUARES - 1) / 2;
    // Both rows lie on the near side of the finish, their centres at z -0.4375 and -1.3125. Half
    // the thickness, 0.015, lifts them so that they rest on the road.
    for (int i = 0; i < LINE_SQUARES; ++i)
        for (int row = 0; row < 2; ++row)
            AddMeshPart(finish, "Line", PrimitiveMeshes::Cube(),
                        {lineStart + LINE_SQUARE * float(i), 0.015f, -LINE_SQUARE * (float(row) + 0.5f)},
                        {LINE_SQUARE, 0.03f, LINE_SQUARE}, (i + row) % 2 ? look.dark : look.light);
}

void BuildDeadlyZone(GameObject& level, const RoadPlan& plan) {
    GameObject& zone = GameObject::Create(LEVEL_DEADLY_ZONE_CHILD, &level);
    zone.tag = BlockCollisionProcessor::ROAD_BLOCK_TAG;
    // The zone runs past both ends of the road. A road from 0 with length 300 gives -60 to 360:
    // centre 150, depth 420.
    const float to = plan.length + ZONE_MARGIN, from = plan.zoneFrom - ZONE_MARGIN;
    zone.transform().localPosition = {0, plan.zoneTop - ZONE_THICKNESS / 2, (from + to) / 2};
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {ZONE_WIDTH, ZONE_THICKNESS, to - from};
}

void BuildRoad(GameObject& level, const RoadPlan& plan, float finishBase) {
    level.AddComponent<AudioSource>().clip = plan.music;
    // Exactly one level script is added, chosen by the runtime named in the settings.
    if (plan.fixedTask)
        level.AddComponent<SceneCheckPoint8>();
    else
        level.AddComponent<SceneCheckPointBase>();

    GameObject& road = GameObject::Create(LEVEL_ROAD_CHILD, &level);
    for (const PlacedTemplate& piece : plan.pieces)
        Instantiate(*piece.made, &road).transform().localPosition = piece.position;
    GameObject& blocks = GameObject::Create(LEVEL_BLOCKS_CHILD, &level);
    for (const PlacedBlock& block : plan.blocks) {
        GameObject& made = Instantiate(*block.made, &blocks);
        made.transform().localPosition = block.position;
        // The speed is negated because the run goes towards higher z, so the block comes to meet
        // the player.
        if (block.oncoming > 0) made.AddComponent<MovingGameItem>().speed = {0, 0, -block.oncoming};
    }
    // A group's object is created when its first coin is placed, so a group without coins gets no
    // child at all.
    std::array<GameObject*, 3> groups{};
    for (const PlacedCoin& coin : plan.coins) {
        GameObject*& group = groups[coin.group];
        if (!group) group = &GameObject::Create(SceneCheckPointBase::COIN_GROUPS[coin.group], &level);
        GameObject& made = Instantiate(*coin.made, group);
        made.transform().localPosition = coin.position;
        // An item may have either component, both or neither; each one present is set to the
        // colour of the coin's group.
        if (ColorRenderer* tint = made.GetComponent<ColorRenderer>()) tint->RenderColor(plan.laneColors[coin.group]);
        if (auto* shapes = made.GetComponent<ColorShapeMesh>()) shapes->ShowColor(int(coin.group));
    }
    BuildFinish(level, plan, finishBase);
    BuildDeadlyZone(level, plan);
}

}  // namespace

// The builder captures only the plan and the finish height, not settings or parts, so it holds no
// reference to the caller's objects.
TemplateRef CheckPointRoadTemplate(const CheckPointLevelSettings& settings, const CheckPointLevelParts& parts) {
    auto plan = std::make_shared<const RoadPlan>(Plan(settings, parts));
    const float finishBase = LevelRoadHeight(settings.road, settings.length);
    return MakeTemplate(settings.name, [plan, finishBase](GameObject& o) { BuildRoad(o, *plan, finishBase); });
}

}  // namespace prism
