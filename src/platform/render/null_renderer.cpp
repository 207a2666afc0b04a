/*
 * Takes its size from Screen and answers screen reads with a fresh three-channel bitmap.
 */
#include "platform/render/null_renderer.hpp"

#include "platform/core/screen.hpp"

namespace prism {

int NullRenderer::width() const { return Screen::width(); }
int NullRenderer::height() const { return Screen::height(); }

Bitmap NullRenderer::ReadScreen() { return Bitmap(width(), height(), 3); }

}  // namespace prism
