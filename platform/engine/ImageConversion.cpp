/*
 * Encodes a texture's pixels as PNG through libpng's simplified API, running the encoder twice and
 * turning each failure it detects into an empty vector.
 */
#include "platform/engine/ImageConversion.h"

#include <cstring>
#include <png.h>

#include "platform/engine/Texture2D.h"

namespace Engine {

std::vector<std::uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture) {
    // Four values per pixel must be present, so a 2 by 3 texture needs 24; libpng is given no
    // length to check.
    if (texture.width() <= 0 || texture.height() <= 0 ||
        texture.pixels().size() < static_cast<std::size_t>(texture.width()) * texture.height() * 4)
        return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, texture.pixels().data(), 0, nullptr))
        return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, texture.pixels().data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

} // namespace Engine
