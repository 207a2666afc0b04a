#pragma once
// The size of the screen (or window) the game draws to, in pixels. The window
// and input backends set it as the window changes; tests and the sim set it
// directly. Layout (canvas scaling) and touch areas read it.
namespace prism {

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    static int width();
    static int height();
    // Throws std::invalid_argument unless both sizes are positive.
    static void SetSize(int width, int height);
};

}  // namespace prism
