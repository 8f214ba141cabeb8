#pragma once

// Scene layer names: the engine's built-in layers.

#include <string_view>

namespace Engine {

struct LayerMask {
    // The layer's index, or -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name) {
        if (name == "Default")
            return 0;
        if (name == "TransparentFX")
            return 1;
        if (name == "Ignore Raycast")
            return 2;
        if (name == "Water")
            return 4;
        if (name == "UI")
            return 5;
        return -1;
    }
};

} // namespace Engine
