/*
 * Keeps the fill amount within 0..1, so 1.5 is stored as 1.
 */
#include "platform/ui/image.hpp"

namespace prism {

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

}  // namespace prism
