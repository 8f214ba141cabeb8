#pragma once

// An integer screen rectangle (pixels), as the engine's integer rectangle type.

namespace Engine {

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RectInt&) const = default;
};

} // namespace Engine
