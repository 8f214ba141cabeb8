#include "platform/engine/Screen.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {
int gWidth = 1920;
int gHeight = 1080;
} // namespace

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

namespace detail {
void ResetScreen() {
    gWidth = 1920;
    gHeight = 1080;
}
} // namespace detail

} // namespace Engine
