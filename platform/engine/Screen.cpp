/*
 * Holds the screen's state in plain variables that the setters write and the getters read back; no
 * device is asked. The resolution is the only value checked, and the safe area is worked out from
 * it while none is set.
 */
#include "platform/engine/Screen.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {
int gWidth = 1920;
int gHeight = 1080;
Rect gSafeArea;
int gSleepTimeout = Screen::SystemSetting;
bool gFullScreen = true;
ScreenOrientation gOrientation = ScreenOrientation::LandscapeLeft;
} // namespace

Rect Screen::safeArea() {
    // One side at or below zero is enough to count as unset. The whole screen is computed on each
    // call, so it follows later resolution changes.
    if (gSafeArea.width <= 0.0f || gSafeArea.height <= 0.0f)
        return Rect{0.0f, 0.0f, static_cast<float>(gWidth), static_cast<float>(gHeight)};
    return gSafeArea;
}
void Screen::SetSafeArea(const Rect& area) {
    gSafeArea = area;
}
int Screen::sleepTimeout() {
    return gSleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    gSleepTimeout = value;
}

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("Screen resolution must be at least 1 x 1, got " + std::to_string(width) + " x " +
                                    std::to_string(height));
    gWidth = width;
    gHeight = height;
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Goes first because it throws on a bad size, which then leaves the full-screen flag unchanged
    // too.
    SetResolution(width, height);
    gFullScreen = fullScreen;
}
bool Screen::fullScreen() {
    return gFullScreen;
}
ScreenOrientation Screen::orientation() {
    return gOrientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    gOrientation = orientation;
}

namespace detail {
// Repeats the initial values above, so a changed default must be changed in both places.
void ResetScreen() {
    gWidth = 1920;
    gHeight = 1080;
    gSafeArea = Rect{};
    gSleepTimeout = Screen::SystemSetting;
    gFullScreen = true;
    gOrientation = ScreenOrientation::LandscapeLeft;
}
} // namespace detail

} // namespace Engine
