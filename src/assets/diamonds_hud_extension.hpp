#pragma once
// The one way the game spends diamonds. The player must hold at least the
// price of every colour; then one diamond per colour flies from its counter
// to the thing being bought, shrinking to half its size, colour i taking
// 1 + 0.5 i seconds. The counter takes each colour off as its flight lands;
// the store is charged for all colours together, in one commit, when the
// last flight lands, so a payment is whole or not made: leaving the scene
// (or the game being killed) before the last landing charges nothing. The
// callback receives 0, 1 and 2 as the colours land and then 3 (the number
// of colours) once the whole price is stored; a store that refuses it
// (logged) gets no 3, and what was bought does not start.
#include <array>
#include <functional>

#include "assets/player_assets_center.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace prism {

class DiamondsHUD;

class DiamondsHUDExtension {
public:
    using Cost = std::array<int, PlayerAssetsCenter::COLOR_COUNT>;
    using EndPoints = std::array<Ref<GameObject>, PlayerAssetsCenter::COLOR_COUNT>;
    using ConsumeSuccessCallback = std::function<void(int index)>;

    static constexpr float FLIGHT_SECONDS = 1.0f;
    static constexpr float FLIGHT_SECONDS_PER_COLOUR = 0.5f;
    static constexpr float FLIGHT_END_SCALE = 0.5f;

    // False, with nothing else done, when some colour is short; true once the
    // flights have started. A HUD or end point missing a part for a colour is
    // std::invalid_argument, before anything moves.
    static bool TryComsumeDiamonds(DiamondsHUD& diamondHud, const Cost& cost, const EndPoints& animationEndPoint,
                                   ConsumeSuccessCallback consumeSuccessCallback);
};

}  // namespace prism
