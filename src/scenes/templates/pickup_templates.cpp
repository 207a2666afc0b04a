/*
 * Turns PickupSettings into the templates that coins and diamonds are created from. Both kinds
 * pass through one function template, which checks the settings and prepares the meshes up front,
 * then captures them in the builder given to MakeTemplate. Objects built from one template
 * therefore share their meshes and clip, while each gets its own components. The kinds differ only
 * in base mesh, emblem placement and item component.
 */
#include "scenes/templates/pickup_templates.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/audio/audio_clip_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "player/coin.hpp"
#include "player/player_pickup.hpp"
#include "platform/render/mesh_filter.hpp"
#include "scenes/templates/blob_shadow_part.hpp"
#include "scenes/templates/color_shape_meshes.hpp"
#include "scenes/templates/mesh_part.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/color_renderer.hpp"
#include "world/color_shape_mesh.hpp"
#include "world/diamond_coin.hpp"
#include "world/rotator.hpp"

namespace prism {
namespace {

// Where each kind's shape sits: on a coin's two faces; on a diamond's front
// and back, level with its widest part, reaching just past the girdle.
constexpr ColorShapeEmblem COIN_EMBLEM{{0, 0, 0}, 0.56f, 0.11f};
constexpr ColorShapeEmblem DIAMOND_EMBLEM{{0, 0.04f, 0}, 0.42f, 1.02f};

using ShapedMeshes = std::array<std::shared_ptr<const Mesh>, ColorShapeMesh::COLOR_COUNT>;

// A pickup carrying the item component C (Coin or DiamondCoin).
template <class C>
TemplateRef PickupTemplate(const PickupSettings& settings, const std::shared_ptr<const Mesh>& mesh,
                           const ColorShapeEmblem& emblem) {
    if (settings.name.empty()) throw std::invalid_argument("a pickup needs a name");
    const Vec3 size = settings.size;
    const Vec3 colliderSize = settings.colliderSize;
    // Checked while the template is being made, so a misspelt clip name fails here and not when
    // the first item is built.
    if (!AudioClipLibrary::Shared().Has(settings.sound))
        throw std::invalid_argument(settings.name + ": there is no sound named '" + settings.sound + "'");
    // Tinted per item: each renderer makes its own instance of this.
    auto material = std::make_shared<Material>(settings.name);
    // Element i is the plain mesh with the emblem of colour index i. Made outside the builder, so
    // a template pays for this once, however many items come from it.
    ShapedMeshes shaped;
    for (std::size_t i = 0; i < shaped.size(); ++i) shaped[i] = MeshWithEmblem(*mesh, int(i), emblem);
    return MakeTemplate(settings.name, [settings, size, colliderSize, mesh, material, shaped](GameObject& o) {
        o.tag = PlayerPickup::PICK_UP_TAG;
        auto& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = colliderSize;
        o.AddComponent<AudioSource>().clip = AudioClipLibrary::Shared().Get(settings.sound);
        o.AddComponent<AutoRecycleBehindTarget>().behindDistance = {0, 0, settings.recycleBehind};
        GameObject& shown = AddMeshPart(o, "Mesh", mesh, Vec3::zero(), size, material);
        // The shadow follows the larger horizontal side: the default size of 0.7 gives 0.7 * 0.9 =
        // 0.63.
        AddBlobShadow(o, std::max(size.x, size.z) * 0.9f);
        // The rotator goes on the mesh part and not on the item, so the trigger box keeps its
        // orientation while the mesh turns.
        shown.AddComponent<Rotator>().rotation = {0, settings.spin, 0};
        o.AddComponent<ColorRenderer>().meshObject = &shown;
        // The item generator tells it its colour as it tints it.
        auto& shapes = o.AddComponent<ColorShapeMesh>();
        shapes.meshFilter = shown.GetComponent<MeshFilter>();
        shapes.plain = mesh;
        shapes.shaped = shaped;
        C& coin = o.AddComponent<C>();
        // Chosen at compile time: the discarded branch is not instantiated, so C needs only the
        // value field of its own kind.
        if constexpr (std::is_same_v<C, DiamondCoin>)
            coin.diamondValue = settings.value;
        else
            coin.coinValue = settings.value;
    });
}

}  // namespace

TemplateRef CoinTemplate(const PickupSettings& settings) {
    return PickupTemplate<Coin>(settings, PrimitiveMeshes::Coin(), COIN_EMBLEM);
}

TemplateRef DiamondTemplate(const PickupSettings& settings) {
    return PickupTemplate<DiamondCoin>(settings, PrimitiveMeshes::Diamond(), DIAMOND_EMBLEM);
}

}  // namespace prism
