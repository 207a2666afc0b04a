#pragma once
// An animation clip as data: curves of float properties over time, each on
// an object below the animated one (by path, "" for the object itself).
// Values between keys are interpolated linearly; before the first key the
// first value holds, after the last key the last one.
//
// As JSON (AnimationClip::FromJson; "next" and "restart" are optional):
//   {"name": "ShowCombo", "loop": false, "next": "", "restart": true, "curves": [
//     {"path": "", "property": "localScale",
//      "keys": [{"t": 0, "v": [1, 1, 1]}, {"t": 0.2, "v": [1.4, 1.4, 1]}]},
//     {"path": "Label", "property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 0.1, "v": 1}]}]}
// "localPosition", "localScale" and "localEulerAngles" (degrees about x, y
// and z, composed as Quat::Euler does, so a key may turn past 360) take
// [x, y, z] values, "alpha" (the colour alpha of the object's first Text or
// Image) takes a number, and "active" (the object's active flag: on while the
// curve is above 0.5) takes a number, so a clip can show and hide objects.
//
// A set of clips for one animator (AnimationClip::ListFromJson):
//   {"clips": [{"name": "Run", ...}, {"name": "Jump", ...}]}
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace prism {

enum class AnimatedProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    LocalEulerAnglesX, LocalEulerAnglesY, LocalEulerAnglesZ,
    Alpha,
    Active,
};

struct Keyframe {
    float time;
    float value;
};

struct VectorKeyframe {
    float time;
    Vec3 value;
};

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    std::vector<Keyframe> keys;  // in time order

    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    bool loop = false;
    // A clip that is not looping goes on with this one when it ends ("" holds its last frame).
    std::string next;
    // Off: a trigger for this clip while it is the current one (playing, or
    // holding its last frame) is consumed without starting it again.
    bool restartOnTrigger = true;
    std::vector<AnimationCurve> curves;

    // The time of the last key of any curve.
    float Length() const;

    // Builders; keys are sorted by time.
    AnimationClip& AddLocalPosition(std::string path, std::vector<VectorKeyframe> keys);
    AnimationClip& AddLocalScale(std::string path, std::vector<VectorKeyframe> keys);
    AnimationClip& AddLocalEulerAngles(std::string path, std::vector<VectorKeyframe> keys);
    AnimationClip& AddAlpha(std::string path, std::vector<Keyframe> keys);
    // 1 for shown, 0 for hidden.
    AnimationClip& AddActive(std::string path, std::vector<Keyframe> keys);

    // Throws std::runtime_error naming the fault for data not of the form above.
    static AnimationClip FromJson(std::string_view json);
    // The same for a set of clips; throws for a set without a "clips" array too.
    static std::vector<AnimationClip> ListFromJson(std::string_view json);
};

}  // namespace prism
