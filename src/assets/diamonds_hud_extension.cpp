/*
 * Spends the player's diamonds as an animated purchase: the stored counts are checked against the
 * price, one diamond per colour is sent flying, and the landings do the rest. Each landing lowers
 * the displayed count of its colour, while the stored counts stay untouched until the last landing
 * charges all colours in one transaction. The landing handlers run after the call has returned, so
 * they hold their own copy of the price and references to the objects they touch.
 */
#include "assets/diamonds_hud_extension.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "assets/diamonds_hud.hpp"
#include "audio/audio_manager.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_transaction.hpp"

namespace prism {
namespace {

// Runs before any diamond is made, so a missing part cannot leave some colours flying and others
// not. The size tests come first because the HUD's vectors may be shorter than the number of
// colours.
void RequireParts(const DiamondsHUD& hud, const DiamondsHUDExtension::EndPoints& endPoints) {
    for (std::size_t i = 0; i < endPoints.size(); ++i) {
        const std::string colour = " for colour " + std::to_string(i);
        if (!endPoints[i]) throw std::invalid_argument("TryComsumeDiamonds: no end point" + colour);
        if (i >= hud.animDiamondsDefaultPos.size() || !hud.animDiamondsDefaultPos[i])
            throw std::invalid_argument("TryComsumeDiamonds: " + hud.gameObject().Path() + " has no counter position" +
                                        colour);
        if (i >= hud.animDiamonds.size() || !hud.animDiamonds[i])
            throw std::invalid_argument("TryComsumeDiamonds: " + hud.gameObject().Path() + " has no flying diamond" +
                                        colour);
    }
}

// The whole price in one commit: a game killed at any moment has paid all of
// it or none.
bool StorePayment(const DiamondsHUDExtension::Cost& cost) {
    StoreTransaction transaction(Prefs::Current());
    // The price goes in as negative additions: 10 held and a price of 4 stores 6.
    for (int i = 0; i < PlayerAssetsCenter::COLOR_COUNT; ++i) PlayerAssetsCenter::AddDiamonds(i, -cost[std::size_t(i)]);
    if (transaction.Commit()) return true;
    Log::Error("TryComsumeDiamonds: the store refused the payment; nothing is charged and nothing bought");
    return false;
}

}  // namespace

bool DiamondsHUDExtension::TryComsumeDiamonds(DiamondsHUD& diamondHud, const Cost& cost,
                                              const EndPoints& animationEndPoint,
                                              ConsumeSuccessCallback consumeSuccessCallback) {
    // Compares with the store, not with the counts on screen; holding exactly the price is enough.
    if (!PlayerAssetsCenter::ItemsGreaterThan(PlayerAssetsCenter::DiamondKeys(), cost)) return false;
    RequireParts(diamondHud, animationEndPoint);

    // Shared by the three landings.
    auto callback = std::make_shared<ConsumeSuccessCallback>(std::move(consumeSuccessCallback));
    const int count = int(diamondHud.diamonds.size());
    for (int i = 0; i < count; ++i) {
        const std::size_t c = std::size_t(i);
        GameObject& flying = diamondHud.CreateAnimDiamond(i, diamondHud.DefaultPosition(i));
        const float duration = FLIGHT_SECONDS + FLIGHT_SECONDS_PER_COLOUR * float(i);
        TweenScale(flying.transform(), Vec3::one() * FLIGHT_END_SCALE, duration);
        const int charge = cost[c];
        // Durations grow with the index (1, 1.5 and 2 seconds), so the highest colour lands last;
        // charging at the end depends on that order.
        const bool last = i == count - 1;
        TweenPosition(flying.transform(), animationEndPoint[c]->transform().position(), duration)
            .OnComplete([hud = Ref<DiamondsHUD>(&diamondHud), flyingRef = Ref<GameObject>(&flying), i, charge, last,
                         count, cost, callback] {
                // Destruction waits for the end of the frame, so asking first
                // removes the diamond even when a step below fails.
                if (GameObject* done = flyingRef.Get()) Destroy(*done);
                DiamondsHUD* shown = hud.Get();
                if (shown) shown->AddDiamonds(i, -charge);
                if (*callback) (*callback)(i);
                if (shown && std::size_t(i) < shown->diamondAudioEffects.size())
                    AudioManager::PlayEffect(shown->diamondAudioEffects[std::size_t(i)].Get());
                // StorePayment stands before the callback test, so the price is charged even when
                // no callback was given.
                if (last && StorePayment(cost) && *callback) (*callback)(count);
            });
    }
    return true;
}

}  // namespace prism
