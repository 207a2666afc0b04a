#pragma once
// Drops a pickup (coin or diamond) in one of the three lanes at its own z
// every `interval` seconds once the player is ready, tinted with the colour
// of its lane. Table entry k gives template k's lowest and highest y (x and
// y, plus spawnOffsetY) and its weight (z). Lane b lies at the generator's
// x + (b − 1) × LANE_SPACING, so the generator sits on the middle lane.
//
// Its object must also carry a MovingWithPlayer, and must be active when the
// scene starts: the generator switches it off itself until the player is ready.
#include "app/player_base.hpp"
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"
#include "world/spawn_table_generator.hpp"

namespace prism {

class Material;

class ItemGenerator : public SpawnTableGenerator {
public:
    // (sender); raised after an item's template is chosen, before its lane
    // and height are drawn.
    using WillGenerateItem = Event<ItemGenerator&>;

    static constexpr int LANES = 3;
    static constexpr float LANE_SPACING = 2;

    WillGenerateItem willGenerateItem;

    // Also subscribes OnPlayerReady.
    void InitEvents() override;
    // Activates the generator's object: placing begins.
    void OnPlayerReady(GameController& sender, PlayerBase* player);
    // Places one item of the template at `position`, tinted with `color`'s
    // colour and marked with the shape of colour index `colorIndex`.
    void GenerateItem(int templateIndex, const Material& color, Vec3 position, int colorIndex);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Seconds since the last item.
    float time = 0;
};

}  // namespace prism
