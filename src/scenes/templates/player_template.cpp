/*
 * Assembles the player object: physics box, animator with its clips, controller, contact handlers,
 * visible parts and effect sounds. The settings are captured by value in the builder, so players
 * made from one template point to the same road materials. The visible parts hang under "Main",
 * apart from the root that carries the collider and the logic.
 */
#include "scenes/templates/player_template.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/content_path.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "player/block_collision_processor.hpp"
#include "player/player_controller.hpp"
#include "player/player_pickup.hpp"
#include "scenes/templates/blob_shadow_part.hpp"

namespace prism {
namespace {

// The character stands on its origin: a box 0.8 wide and 1.6 tall above it.
constexpr Vec3 COLLIDER_CENTER{0, 0.8f, 0};
constexpr Vec3 COLLIDER_SIZE{0.8f, 1.6f, 0.8f};

GameObject& AddPart(const char* name, GameObject& parent, Vec3 position, Vec3 scale) {
    GameObject& part = GameObject::Create(name, &parent);
    part.transform().localPosition = position;
    part.transform().localScale = scale;
    part.AddComponent<MeshFilter>(PrimitiveMeshes::Cube());
    // A new material for each part, so changing the colour of one part's material leaves the
    // others as they are.
    part.AddComponent<MeshRenderer>(std::make_shared<Material>("PlayerSkin"));
    return part;
}

// The name serves both as the child's name and as the clip's key in the library, so the two must
// stay equal.
void AddEffect(const char* name, GameObject& audio) {
    GameObject& effect = GameObject::Create(name, &audio);
    effect.AddComponent<AudioSource>().clip = AudioClipLibrary::Shared().Get(name);
}

}  // namespace

TemplateRef PlayerTemplate(PlayerTemplateSettings settings) {
    return MakeTemplate("Player", [settings](GameObject& o) {
        o.tag = "Player";
        o.AddComponent<Rigidbody>();
        auto& box = o.AddComponent<BoxCollider>();
        box.center = COLLIDER_CENTER;
        box.size = COLLIDER_SIZE;
        auto& animator = o.AddComponent<Animator>();
        // Read and parsed inside the builder, so it happens on each run of it. The clips are moved
        // out of the parsed list, which nothing else uses.
        for (AnimationClip& clip : AnimationClip::ListFromJson(ReadContentFile(PLAYER_ANIMATION_CLIPS)))
            animator.AddClip(std::move(clip));
        auto& player = o.AddComponent<PlayerController>();
        // Only x, the lateral step, comes from the settings; the other components of the speed
        // keep the controller's defaults.
        player.playerSpeed.x = settings.laneWidth;
        player.roadColors = settings.roadColors;
        o.AddComponent<BlockCollisionProcessor>();
        o.AddComponent<PlayerPickup>();

        AddBlobShadow(o, 1.1f);
        GameObject& main = GameObject::Create("Main", &o);
        // Body and head together fill the collider's height: the body spans y 0 to 1.1 and the
        // head 1.1 to 1.6. The cap's centre is at 1.35 + 0.6 * 0.5 = 1.65, so it rises above the
        // box.
        AddPart("Body", main, {0, 0.55f, 0}, {0.8f, 1.1f, 0.6f});
        GameObject& head = AddPart("Head", main, {0, 1.35f, 0}, {0.5f, 0.5f, 0.5f});
        // The cap sits on the head; its scale is relative to the head's.
        AddPart("Cap", head, {0, 0.6f, 0}, {1.1f, 0.3f, 1.1f});

        GameObject& audio = GameObject::Create(PlayerController::AUDIO_CHILD, &o);
        AddEffect("CollisionBlock", audio);
        AddEffect("Finished", audio);
    });
}

}  // namespace prism
