#pragma once

// The PNG encoder's description of an RGBA image of the given size (the asset tests
// write their PNG fixtures with libpng).

#include <cstdint>
#include <cstring>
#include <vector>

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

// A real PNG of that size, every byte 99, encoded in memory.
inline std::vector<std::uint8_t> PngBytes(int w, int h) {
    png_image image = RgbaPng(w, h);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 99);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

} // namespace EngineTest
