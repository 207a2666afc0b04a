/*
 * Start settles direction and extra angle once; Update then applies the turn each frame.
 */
#include "world/revolution.hpp"

#include <cmath>

#include "platform/core/random.hpp"
#include "platform/core/time.hpp"

namespace prism {

void Revolution::Start() {
    // The upper bound is excluded, so 49 of the 99 possible draws are even and reverse.
    if (randomReverse) reverse = Random::Range(1, 100) % 2 == 0;
    // An addition of 0.5 truncates to 0 and stays unscaled, while 1.5 is scaled.
    if (std::trunc(autoRevolutionDegreeAddtion) != 0) autoRevolutionDegreeAddtion *= Random::value();
}

void Revolution::Update() {
    if (autoDisableAfterTime > 0) {
        autoDisableAfterTime -= Time::deltaTime();
        // This frame's turn still happens.
        if (autoDisableAfterTime <= 0) SetEnabled(false);
    }
    // The addition cannot start a turn alone: a rate of 0.9 plus 5 moves nothing.
    if (std::trunc(autoRevolutionDegree) != 0 && Time::timeScale() > 0)
        MoveAngle(autoRevolutionDegree + autoRevolutionDegreeAddtion);
}

void Revolution::MoveAngle(float degree) {
    const GameObject* pivot = center.Get();
    // A zero axis names no rotation; turning about it would denormalise the object's rotation.
    if (!pivot || axis.Length() <= 1e-8f) return;
    const Quat turn = Quat::AngleAxis(reverse ? -degree : degree, axis);
    Transform& t = transform();
    const Vec3 c = pivot->transform().position();
    t.SetPosition(c + turn * (t.position() - c));
    t.SetRotation(turn * t.rotation());
}

}  // namespace prism
