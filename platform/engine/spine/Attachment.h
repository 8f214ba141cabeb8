#pragma once

// What a slot shows: a region of an atlas, named, drawn with a material.

#include <memory>
#include <string>

#include "platform/engine/Material.h"

namespace Engine::Spine {

struct Attachment {
    std::string name;
    std::string region; // the atlas region or sprite it shows
    std::shared_ptr<Material> material;

    // A copy that shows the sprite instead, drawn with the material.
    Attachment GetRemappedClone(const std::string& sprite, std::shared_ptr<Material> with) const {
        return {name, sprite, std::move(with)};
    }
};

} // namespace Engine::Spine
