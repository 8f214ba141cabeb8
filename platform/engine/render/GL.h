#pragma once

// Low-level render state the game switches around a render: headless it is recorded.

namespace Engine {

struct GL {
    // Front and back faces swap (mirrored renders); false at start and after a reset.
    static inline bool invertCulling = false;
};

} // namespace Engine
