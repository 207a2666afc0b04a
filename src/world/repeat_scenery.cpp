#include "world/repeat_scenery.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "player/game_controller_extension.hpp"
#include "world/scene_fault.hpp"

namespace prism {

void RepeatScenery::Start() {
    SetUpOrDisable(*this, [this] {
        boxCollider = gameObject().GetComponent<BoxCollider>();
        if (!boxCollider) throw NullReferenceError(Describe() + ": the tile has no BoxCollider to measure its length");
    });
}

void RepeatScenery::FixedUpdate() {
    const PlayerController* player = nullptr;
    // A scene without a game controller is a fault of the scene: reported once.
    SetUpOrDisable(*this, [&] { player = GameControllerExtension::GetPlayerController(GameController::Instance()); });
    if (!player) return;
    Vec3 position = transform().position();
    position.z -= player->currentSpeed().z * Time::deltaTime();
    // The overshoot past -length is dropped: the tile lands exactly on +length.
    const float length = boxCollider->bounds().size().z;
    if (position.z < -length) position.z = length;
    transform().SetPosition(position);
}

}  // namespace prism
