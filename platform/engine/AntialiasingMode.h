#pragma once

namespace Engine {

// A camera's screen-space anti-aliasing, as the render pipeline offers it.
enum class AntialiasingMode : int {
    None = 0,
    FastApproximateAntialiasing = 1,
    SubpixelMorphologicalAntiAliasing = 2,
};

} // namespace Engine
