#pragma once
// An object that circles around a centre object about a world axis, by a
// number of degrees per frame (not per second), optionally switching itself
// off after a while.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace prism {

class Revolution : public Component {
public:
    // Without a centre nothing moves.
    Ref<GameObject> center;
    Vec3 axis = Vec3::forward();
    // Degrees per frame; a rate between -1 and 1 exclusive moves nothing.
    float autoRevolutionDegree = 0;
    // Extra degrees per frame, scaled by a random factor on the first frame.
    float autoRevolutionDegreeAddtion = 0;
    bool reverse = false;
    bool randomReverse = false;
    // Seconds until the component switches itself off; 0 or less means never.
    float autoDisableAfterTime = 0;

    // Circles `degree` degrees around the centre (the other way when `reverse`).
    void MoveAngle(float degree);

    void Start() override;
    void Update() override;
};

}  // namespace prism
