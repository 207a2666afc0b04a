/*
 * Places coloured pickups in random lanes while a run is on. Start subscribes to the controller
 * and then switches the generator's own object off; OnPlayerReady switches it on again, and from
 * then on Update places an item whenever one is due. Update makes the choices, and GenerateItem
 * applies them to an instance.
 */
#include "world/item_generator.hpp"

#include <string>

#include "platform/core/random.hpp"
#include "platform/render/material.hpp"
#include "player/game_controller_extension.hpp"
#include "world/color_renderer.hpp"
#include "world/color_shape_mesh.hpp"
#include "world/scene_fault.hpp"

namespace prism {

void ItemGenerator::InitEvents() {
    PooledGenerator::InitEvents();
    // subscribedController must be set by this point, so the base call comes first.
    subscribedController->onPlayerReady.Add(this, &ItemGenerator::OnPlayerReady);
}

// Still reached while the object is inactive, because the handler is removed only in OnDestroy.
void ItemGenerator::OnPlayerReady(GameController& sender, PlayerBase* player) { gameObject().SetActive(true); }

void ItemGenerator::OnDestroy() {
    if (GameController* gc = subscribedController.Get()) gc->onPlayerReady.Remove(this, &ItemGenerator::OnPlayerReady);
    PooledGenerator::OnDestroy();
}

void ItemGenerator::Start() {
    SetUpOrDisable(*this, [this] {
        InitEvents();
        // Unlike BlockGenerator, which ignores this result, an item generator cannot do without
        // its carrier.
        if (!SetUpSpawning()) throw NullReferenceError(Describe() + ": its object has no MovingWithPlayer");
    });
    // Nothing is placed, and the carrier does not move, before the run begins.
    gameObject().SetActive(false);
}

void ItemGenerator::Update() {
    if (!PlacementDue(time)) return;
    const int k = itemSpawn->GetTemplate();
    // Raised before spawnOffsetY is read below, so a handler's new value applies to this item.
    if (willGenerateItem.HasSubscribers()) willGenerateItem.Raise(*this);
    const int lane = Random::Range(0, LANES);
    const Vec3 entry = itemSpawnArray.at(std::size_t(k));
    const float height = Random::Range(entry.x, entry.y);
    PlayerController* pc = GameControllerExtension::GetPlayerController(GameController::Instance());
    if (!pc) throw NullReferenceError(Describe() + ": the game controller has no player");
    const auto& color = pc->roadColors.at(std::size_t(lane));
    if (!color) throw NullReferenceError(Describe() + ": the player has no colour for lane " + std::to_string(lane));
    const Vec3 here = transform().position();
    // With the generator at x 0, lanes 0, 1 and 2 lie at x -2, 0 and 2.
    GenerateItem(k, *color, {here.x + float(lane - 1) * LANE_SPACING, height + spawnOffsetY, here.z}, lane);
}

void ItemGenerator::GenerateItem(int templateIndex, const Material& color, Vec3 position, int colorIndex) {
    GameObject& item = PlaceInstance(templateIndex, position);
    if (auto* tint = item.GetComponent<ColorRenderer>()) tint->RenderColor(color.color());
    // If the item has not woken yet, this stores the index while the setting still reads as off;
    // its Awake then shows the right shape.
    if (auto* shapes = item.GetComponent<ColorShapeMesh>()) shapes->ShowColor(colorIndex);
    item.SetActive(true);
}

}  // namespace prism
