#pragma once
// The one shared ad component; the ad networks' adapters live on its object.
// The first instance survives scene loads; a later one removes its object.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class AdManager : public Component {
public:
    // The live manager, or null.
    static AdManager* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<AdManager> instance;
};

}  // namespace prism
