/*
 * Holds the screen size in two file-local variables that start at the defaults and change together
 * through SetSize.
 */
#include "platform/core/screen.hpp"

#include <stdexcept>
#include <string>

namespace prism {
namespace {
int g_width = Screen::DEFAULT_WIDTH;
int g_height = Screen::DEFAULT_HEIGHT;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
    // Checked before either is stored, so a refused size changes nothing.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("screen size must be positive: " + std::to_string(width) + "x" +
                                    std::to_string(height));
    g_width = width;
    g_height = height;
}

}  // namespace prism
