#pragma once

// Scene layer names: a table of the 32 layers, the engine's built-in ones named from the
// start (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"); a
// project names its own layers with SetLayerName. Main thread.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    // The layer's index, or -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name) {
        if (name.empty())
            return -1;
        const auto& names = Names();
        for (int i = 0; i < 32; ++i)
            if (names[static_cast<size_t>(i)] == name)
                return i;
        return -1;
    }
    // The name of a layer; empty for an unnamed layer or an index outside 0..31.
    static std::string_view LayerToName(int layer) {
        return layer >= 0 && layer < 32 ? std::string_view(Names()[static_cast<size_t>(layer)]) : std::string_view{};
    }
    // Names a layer (an index outside 0..31 is ignored; an empty name unnames it).
    static void SetLayerName(int layer, std::string name) {
        if (layer >= 0 && layer < 32)
            Names()[static_cast<size_t>(layer)] = std::move(name);
    }
    // The mask of the named layers; names that are no layer add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames) {
        unsigned mask = 0;
        for (std::string_view name : layerNames) {
            const int layer = NameToLayer(name);
            if (layer >= 0)
                mask |= 1u << static_cast<unsigned>(layer);
        }
        return static_cast<int>(mask);
    }

private:
    static std::array<std::string, 32>& Names() {
        static std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
        return names;
    }
};

} // namespace Engine
