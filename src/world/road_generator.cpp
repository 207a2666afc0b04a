/*
 * Start lays the first pieces, and Update extends the chain whenever its end, generatedZ, is too
 * close to the player. Update uses the player without a check, so it depends on Start having
 * succeeded; a failed Start disables the component.
 */
#include "world/road_generator.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/core/random.hpp"
#include "world/moving_with_player.hpp"
#include "world/scene_fault.hpp"

namespace prism {

void RoadGenerator::Start() {
    SetUpOrDisable(*this, [this] {
        if (itemTemplates.empty()) throw std::invalid_argument(Describe() + ": there are no road piece templates");
        if (itemSpawnOffset.size() < 2)
            throw std::invalid_argument(Describe() + ": itemSpawnOffset needs a lower and an upper bound");
        InitEvents();
        if (!FindPlayer()) throw NullReferenceError(Describe() + ": its object has no MovingWithPlayer");
        CreateItemPool();
        // The pieces land at z 0, 100 and 200, which leaves generatedZ at 200.
        for (int i = 0; i < FIRST_PIECES; ++i) GenerateItem(0, Vec3::forward() * (float(i) * PIECE_LENGTH));
    });
}

void RoadGenerator::Update() {
    // With the player at 0, 200 is below 300 and a piece goes to 300; the next one waits until the
    // player passes 0.
    if (generatedZ >= player->transform().position().z + AHEAD_DISTANCE) return;
    const int templateIndex = Random::Range(0, int(itemTemplates.size()));
    Vec3 position{0, 0, generatedZ + PIECE_LENGTH};
    if (Random::Range(0, 100) > DISPLACE_ABOVE) {
        const Vec3 low = itemSpawnOffset[0], high = itemSpawnOffset[1];
        position.x = Random::Range(low.x, high.x);
        position.y = Random::Range(low.y, high.y);
        position.z += Random::Range(low.z, high.z);
    }
    GenerateItem(templateIndex, position);
}

void RoadGenerator::GenerateItem(int templateIndex, Vec3 position) {
    PlaceInstance(templateIndex, position).SetActive(true);
    // A displaced z carries on down the chain: a piece at 310 puts the next at 410 before its own
    // displacement.
    generatedZ = position.z;
}

Vec3 RoadGenerator::GetRoadOffset(float positionZ) const {
    if (!itemPool) return Vec3::zero();
    for (const auto& list : itemPool->Items()) {
        for (const Ref<GameObject>& item : list) {
            const GameObject* piece = item.Get();
            if (!piece || !piece->activeSelf()) continue;
            const Vec3 position = piece->transform().position();
            if (std::fabs(position.z - positionZ) < ROAD_OFFSET_REACH) return position;
        }
    }
    return Vec3::zero();
}

}  // namespace prism
