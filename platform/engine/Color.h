#pragma once

// A colour with red, green, blue and alpha in 0..1, as the engine's colour type.

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const Color&) const = default;
};

} // namespace Engine
