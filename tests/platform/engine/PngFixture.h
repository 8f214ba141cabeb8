#pragma once

// The PNG encoder's description of an RGBA image of the given size (the asset tests
// write their PNG fixtures with libpng).

#include <cstring>

#include <png.h>

namespace EngineTest {

inline png_image RgbaPng(int w, int h) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    return image;
}

} // namespace EngineTest
