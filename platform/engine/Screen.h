#pragma once

// The screen size in pixels, its safe area (the part not covered by notches or
// system bars) and the sleep policy. Headless they are what the app or a test set
// (default 1920 × 1080, the whole screen safe, sleep after the system's time-out).

#include "platform/engine/GUI.h"
#include "platform/engine/ScreenOrientation.h"

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 are refused (std::invalid_argument).
    static void SetResolution(int width, int height);
    // The same, also setting the full-screen flag (default on).
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen();
    // Default LandscapeLeft (the game is played held sideways).
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // Empty (zero size): the whole screen.
    static Rect safeArea();
    static void SetSafeArea(const Rect& area);
    // Seconds before the screen dims; the two policies below, or a positive time.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
};

namespace detail {
void ResetScreen();
}

} // namespace Engine
