#pragma once
// Keeps the DiamondsHUD on its object in step with the timed diamond reward:
// when the reward has been stored, the counter shows it too.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class DiamondTimingRewardProcessor;

class DiamondsHUDUpdate : public Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTickFinished(DiamondTimingRewardProcessor& processor);

    Ref<DiamondTimingRewardProcessor> subscribed;
};

}  // namespace prism
