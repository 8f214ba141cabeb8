#pragma once

// Encoding of textures into image files.

#include <cstdint>
#include <vector>

namespace Engine {

class Texture2D;

struct ImageConversion {
    // The texture as PNG bytes (8-bit RGBA); empty when encoding fails.
    static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
};

} // namespace Engine
