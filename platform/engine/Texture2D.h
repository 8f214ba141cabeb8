#pragma once

// A decoded image: 8-bit RGBA pixels, rows top to bottom. Decoded from PNG or
// JPEG bytes; the form is told by the bytes' signature, never by a file name.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace Engine {

class Texture2D : public Asset {
public:
    // Larger images are refused before their pixels are allocated.
    static constexpr int kMaxSide = 8192;

    Texture2D(std::string name_, int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }

    std::unique_ptr<Asset> Clone() const override { return std::make_unique<Texture2D>(*this); }

    // The image in bytes (PNG or JPEG), or null with the reason in error: an
    // unknown form, damaged data, or a side of 0 or over kMaxSide.
    static std::unique_ptr<Texture2D> Decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

} // namespace Engine
