#pragma once
// A developer diagnostic: writes its object's position to the log every
// `recordInterval` seconds while one of `recordKeys` is held (or always, with
// `autoStartRecord`). It switches itself off when created and runs only when
// a developer tool enables it.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/input/key_code.hpp"

namespace prism {

class TraceRecorder : public Component {
public:
    static constexpr const char* LOG_PREFIX = "TracePosition:";

    // With exactly two entries: record only while the object's z lies within [first, second].
    std::vector<float> recordRangeZ;
    // Record without a key held.
    bool autoStartRecord = false;
    // Keys that enable recording while held.
    std::vector<KeyCode> recordKeys;
    // Seconds between two records.
    float recordInterval = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool InRange(float z) const;
    bool KeyHeld() const;

    float timer = 0;
};

}  // namespace prism
