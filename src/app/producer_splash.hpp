#pragma once
// The producer's splash: shown for `splashTime` seconds of game time on the
// first scene that carries it, and removed at once on every later one in the
// same process.
#include "platform/core/component.hpp"

namespace prism {

class ProducerSplash : public Component {
public:
    float splashTime = 0.4f;
    // Set once a splash has been shown in this process.
    static inline bool splashShown = false;

    void Awake() override;
};

}  // namespace prism
