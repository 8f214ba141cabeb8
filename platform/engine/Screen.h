#pragma once

// The screen size in pixels. Headless it is what the app or a test set (default
// 1920 × 1080).

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 are refused (std::invalid_argument).
    static void SetResolution(int width, int height);
};

namespace detail {
void ResetScreen();
}

} // namespace Engine
