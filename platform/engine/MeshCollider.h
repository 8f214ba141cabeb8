#pragma once

// A collider shaped by a mesh (the cushions). Headless nothing collides with it; the
// mesh is the state.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"

namespace Engine {

class MeshCollider : public Component {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other) : Component(other), sharedMesh(other.sharedMesh) {}
    std::shared_ptr<Mesh> sharedMesh;
};

} // namespace Engine
