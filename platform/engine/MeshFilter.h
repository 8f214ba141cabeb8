#pragma once

// The mesh a scene object's mesh renderer draws. A copy (Instantiate) shares the mesh.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"

namespace Engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), mesh(other.mesh) {}
    std::shared_ptr<Mesh> mesh; // none: nothing to draw
};

} // namespace Engine
