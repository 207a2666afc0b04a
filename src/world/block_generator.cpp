/*
 * Places a block from the weighted table whenever the timer says one is due. Update picks the
 * template and position, and GenerateItem places the instance, stills it and activates it.
 */
#include "world/block_generator.hpp"

#include "platform/physics/rigidbody.hpp"
#include "world/scene_fault.hpp"

namespace prism {

void BlockGenerator::Start() {
    SetUpOrDisable(*this, [this] {
        InitEvents();
        SetUpSpawning();
    });
}

void BlockGenerator::Update() {
    if (!PlacementDue(timer)) return;
    // Raised before spawnOffsetY is read below, so a handler can still set the height of this
    // block.
    if (willGenerateBlock.HasSubscribers()) willGenerateBlock.Raise(*this);
    const int k = itemSpawn->GetTemplate();
    const Vec3 entry = itemSpawnArray.at(std::size_t(k));
    GenerateItem(k, {entry.x, entry.y + spawnOffsetY, transform().position().z});
}

void BlockGenerator::GenerateItem(int templateIndex, Vec3 position) {
    GameObject& block = PlaceInstance(templateIndex, position);
    // A reused block must not keep the motion it had when it was recycled.
    if (auto* body = block.GetComponent<Rigidbody>()) {
        body->velocity = Vec3::zero();
        body->angularVelocity = Vec3::zero();
    }
    // Activated last, once its position and motion are set.
    block.SetActive(true);
}

}  // namespace prism
