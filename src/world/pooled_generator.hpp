#pragma once
// What the road, block and item generators share: their templates, the
// player they place for, one pool of instances per template, and the end of
// their work when the run is over. An instance is back in the pool when its
// own active flag is off; its recyclers switch it off behind the player.
#include <optional>
#include <vector>

#include "app/game_controller.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "world/item_pool.hpp"

namespace prism {

class MovingWithPlayer;

class PooledGenerator : public Component {
public:
    using Pool = ItemPool<Ref<GameObject>>;
    // Every list starts with room for this many instances.
    static constexpr int POOL_INIT_CAPACITY = 6;

    // The templates; the index here is the template index of the pool.
    std::vector<TemplateRef> itemTemplates;
    // The player's object; set on the first frame.
    Ref<GameObject> player;

    // Subscribes OnGameStateChanged to the scene's game controller; a scene
    // without one is a NullReferenceError.
    virtual void InitEvents();
    // At Over the generator's object is deactivated, which stops its work.
    void OnGameStateChanged(GameController& sender, GameController::GameState oldState,
                            GameController::GameState currentState);
    // An instance is available when its own active flag is off (its parents'
    // do not matter); a destroyed one never is.
    static bool IsItemAvailable(const Ref<GameObject>& item);

    void OnDestroy() override;

protected:
    void CreateItemPool();
    // `player` = the game controller's player object. The MovingWithPlayer on
    // this object, if there is one, is handed the player and returned.
    MovingWithPlayer* FindPlayer();
    // An inactive instance of the template moved to `position`, or a new one
    // created there (new instances start active), with its recycler pointed
    // at the player. The caller finishes it and activates it.
    GameObject& PlaceInstance(int templateIndex, Vec3 position);

    std::optional<Pool> itemPool;
    // The controller subscribed to, so that the right one is unsubscribed.
    Ref<GameController> subscribedController;
};

}  // namespace prism
