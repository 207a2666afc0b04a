#pragma once
// The process-wide object that carries shared components other parts of the
// game fetch from it. A later instance removes its whole object.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class SingletonHub : public Component {
public:
    static SingletonHub* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<SingletonHub> instance;
};

}  // namespace prism
