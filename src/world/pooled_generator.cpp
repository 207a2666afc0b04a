/*
 * Gives derived generators their set-up steps and a single way to place an instance, which reuses
 * an inactive one before it instantiates the template. CreateItemPool and FindPlayer both have to
 * run before PlaceInstance: it throws without a pool, and it hands the player found to the
 * instance's recycler. subscribedController ties the subscription made in InitEvents to its
 * removal in OnDestroy.
 */
#include "world/pooled_generator.hpp"

#include <stdexcept>
#include <string>

#include "player/game_controller_extension.hpp"
#include "world/auto_recycle_behind_target.hpp"
#include "world/moving_with_player.hpp"

namespace prism {

void PooledGenerator::InitEvents() {
    subscribedController = GameController::Instance();
    subscribedController->onGameStateChanged.Add(this, &PooledGenerator::OnGameStateChanged);
}

void PooledGenerator::OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                                         GameController::GameState currentState) {
    if (currentState == GameController::GameState::Over) gameObject().SetActive(false);
}

bool PooledGenerator::IsItemAvailable(const Ref<GameObject>& item) {
    const GameObject* o = item.Get();
    return o && !o->activeSelf();
}

void PooledGenerator::OnDestroy() {
    // The controller may be destroyed first; the reference then gives null and nothing is left to
    // unsubscribe from.
    if (GameController* gc = subscribedController.Get())
        gc->onGameStateChanged.Remove(this, &PooledGenerator::OnGameStateChanged);
}

void PooledGenerator::CreateItemPool() {
    // The number of templates is fixed here, so itemTemplates has to be final before this call.
    itemPool.emplace(int(itemTemplates.size()), POOL_INIT_CAPACITY, &PooledGenerator::IsItemAvailable);
}

MovingWithPlayer* PooledGenerator::FindPlayer() {
    PlayerController* pc = GameControllerExtension::GetPlayerController(GameController::Instance());
    if (!pc) throw NullReferenceError(Describe() + ": the game controller has no player");
    player = &pc->gameObject();
    MovingWithPlayer* mover = gameObject().GetComponent<MovingWithPlayer>();
    // A missing mover is not an error here; the caller gets null and decides.
    if (mover) mover->player = pc;
    return mover;
}

GameObject& PooledGenerator::PlaceInstance(int templateIndex, Vec3 position) {
    if (!itemPool) throw std::logic_error(Describe() + ": nothing can be placed before the generator's first frame");
    GameObject* instance = itemPool->GetAvailableItem(templateIndex).Get();
    if (instance) {
        instance->transform().SetPosition(position);
    } else {
        const TemplateRef& itemTemplate = itemTemplates.at(std::size_t(templateIndex));
        if (!itemTemplate) throw NullReferenceError(Describe() + ": template " + std::to_string(templateIndex) + " is missing");
        instance = &Instantiate(*itemTemplate, position, Quat::identity());
        itemPool->PushNewItemInstance(templateIndex, instance);
    }
    // This runs for reused and new instances alike; a template without a recycler is still placed.
    if (auto* recycler = instance->GetComponent<AutoRecycleBehindTarget>()) recycler->theObject = player;
    return *instance;
}

}  // namespace prism
