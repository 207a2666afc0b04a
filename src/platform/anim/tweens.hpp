#pragma once
// Making tweens. Each runs from the value the property has when the tween
// starts to the given end value over `duration` seconds, with the default
// ease (OutQuad) unless SetEase says otherwise; see TweenSystem for timing.
//
//   TweenScale(lock.transform(), Vec3::zero(), 1).OnComplete([this] { … });
#include <functional>
#include <string>

#include "platform/anim/tween.hpp"
#include "platform/core/math.hpp"

namespace prism {

class Graphic;
class Object;
class Text;
class Transform;

// Characters a text tween shows in the part it has not revealed yet.
enum class ScrambleMode { None, Numerals, Uppercase, Lowercase, All };

Tween TweenPosition(Transform& target, Vec3 to, float duration);
Tween TweenLocalPosition(Transform& target, Vec3 to, float duration);
Tween TweenScale(Transform& target, Vec3 to, float duration);
// The colour of a Text or an Image.
Tween TweenColor(Graphic& target, Color to, float duration);
// Any colour (a material's, say), read and written through the two functions;
// the tween ends with `owner`.
Tween TweenColor(Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 float duration);
// Reveals `to` character by character over the old text. With `richText`,
// markup tags count as no characters and are never cut. While it runs, the
// part not revealed yet shows the rest of the old text, or random characters
// of the scramble mode.
Tween TweenText(Text& target, std::string to, float duration, bool richText = true,
                ScrambleMode scramble = ScrambleMode::None);

}  // namespace prism
