#pragma once

// Scene-wide render switches as the game sets them; recorded, nothing draws.

namespace Engine {

struct RenderSettings {
    // High dynamic range rendering.
    static inline bool hdr = false;
    // Scene fog (reset to off by an engine reset).
    static inline bool fog = false;
};

} // namespace Engine
