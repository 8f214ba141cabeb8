#pragma once

// One post-processing effect of a volume profile, known by its type name ("Bloom",
// "Vignette", ...). Headless it is state only: whether it takes part.

#include <string>

namespace Engine {

struct VolumeComponent {
    std::string typeName;
    bool active = true;
};

} // namespace Engine
